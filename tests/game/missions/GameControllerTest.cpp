// The mission controller in the real mission scene: its start, the combat and
// consumable buttons, the pause panel, and the win with its rewards, stars, rate
// prompt and chapter gates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Time.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionFixture.h"
#include "game/missions/MissionTables.h"
#include "kit/PlayerBody.h"
#include "kit/SoldierAi.h"
#include "services/minimap/MiniMap.h"
#include "services/touch/TouchInputPanel.h"

namespace ws::game {
namespace {

using testing::MissionFixture;

// The tests start a mission through the fixture, drive the controller by its methods, its named
// operations or button clicks, and read the result from the store and from which scene objects are
// shown. The helpers here bring about a win under chosen conditions and set up or count the stars
// that the chapter gates look at. Clock, time scale and volume are static, so they are set and
// read without going through the controller.
class GameControllerTest : public MissionFixture {
  protected:
    // Wins the mission with the clock and the player body as given, and waits for the panel.
    void Win(float timeUsed, float health, float maximum, int headShots) {
        store().SetFloat("PlayerHealth", health);
        store().SetFloat("PlayerMax", maximum);
        store().SetInt("HeadShots", headShots);
        // The clock runs downwards, so the time used is turned into the time left: with a limit of
        // 230 and 1 second used, 229 remain.
        CountDown::timeLeft = static_cast<float>(store().GetInt("Time", 0)) - timeUsed;
        Kill(store().GetInt("TotalEnemies", 0));
        // One frame is enough for the controller to see the kills, record the stars and pay. The
        // win panel comes about two seconds later, so tests that look at it have to run on.
        Frames(1);
    }
    int StarsOver(int first, int last) {
        int total = 0;
        for (int mission = first; mission <= last; ++mission)
            for (int star = 1; star <= 3; ++star)
                total += store().GetInt("L" + std::to_string(mission) + "S" + std::to_string(star), 0);
        return total;
    }
    // Marks `count` stars over the missions, first stars first.
    int ShownButtons(const std::string& operation) {
        // Bindings are counted, not buttons, so a button bound twice to the operation counts
        // twice. A button under a hidden parent does not count even if it is active itself.
        int count = 0;
        for (Button* button : runtime.FindComponents<Button>())
            for (const auto& binding : button->onClick.bindings)
                if (binding.operation == operation && button->gameObject().activeInHierarchy()) ++count;
        return count;
    }
    void GiveStars(int first, int last, int count) {
        // The outer loop goes over the stars, so every mission gets its first star before any gets
        // a second. For 21 stars over missions 1 to 10 that means ten first stars, ten second
        // stars and the third star of mission 1.
        for (int star = 1; star <= 3 && count > 0; ++star)
            for (int mission = first; mission <= last && count > 0; ++mission, --count)
                store().SetInt("L" + std::to_string(mission) + "S" + std::to_string(star), 1);
    }
};

// The name of the scene object a handle of the view stands for; "<none>" for none.
template <typename T>
std::string NameOf(const Handle<T>& handle) {
    const T* live = handle.TryGet();
    if (!live) return "<none>";
    // A GameObject carries its own name, while a component takes that of the object it sits on.
    // The branch is chosen at compile time because each expression compiles for its own kind of T
    // alone.
    if constexpr (std::is_same_v<T, GameObject>)
        return live->name;
    else
        return live->gameObject().name;
}

TEST_F(GameControllerTest, MissionSevenStartsAtItsPoseWithItsTargetObjectivesAndClock) {
    // The last mission's stars and head shots do not carry over into this one.
    store().SetInt("star2", 1);
    store().SetInt("star3", 1);
    store().SetInt("HeadShots", 4);
    StartMissionUntapped(7);
    // The fallback of -1 shows that the start wrote a 0 and did not just leave the key out.
    EXPECT_EQ(store().GetInt("star2", -1), 0);
    EXPECT_EQ(store().GetInt("star3", -1), 0);
    EXPECT_EQ(store().GetInt("HeadShots", -1), 0);
    GameController& c = control();
    ASSERT_TRUE(c.player);
    // Missions count from 1 and the list from 0, so mission 7 stands at index 6. The height is
    // left out of the comparison below.
    const Vec3 pose = c.World().Players.at(6)->transform.Position();
    EXPECT_FLOAT_EQ(c.player->transform.Position().x, pose.x);
    EXPECT_FLOAT_EQ(c.player->transform.Position().z, pose.z);
    EXPECT_EQ(services::MiniMap::instance->FollowTarget(), c.player.TryGet());
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), 5);
    EXPECT_EQ(TextOf("mission1"), "Mission Complete");
    // The lines say what earns stars 2 and 3 here, not the catalogue's "Target Time->2:30".
    EXPECT_EQ(TextOf("mission2"), "Over 60% HP");
    EXPECT_EQ(TextOf("mission3"), "3 HeadShots");
    EXPECT_EQ(store().GetInt("Time", 0), 230);
    // The first frame has already been taken off the limit.
    EXPECT_FLOAT_EQ(CountDown::timeLeft, 230.0f - 1.0f / 60.0f);
    EXPECT_EQ(c.World().UICamera->tag, "UICam");
    // The spawner and the tap-to-start overlay come at the end of the first frame; the
    // spawner shows its group on its own first frame.
    EXPECT_TRUE(Shown("spawner"));
    EXPECT_TRUE(Shown("tapStart"));
    EXPECT_FALSE(Shown("Targets7"));
    EXPECT_EQ(runtime.Audio().speakerMode, SpeakerMode::Surround);
    // The spawner becomes active at the end of the first frame, so its own first frame is this
    // one.
    Frames(1);
    EXPECT_TRUE(Shown("Targets7"));
    EXPECT_FALSE(Shown("Targets6"));
    EXPECT_EQ(TextOf("numberEnemies"), "0 / 5");
}

// Each object of the view is the scene's object of that name: a builder that hands over
// the wrong one, or none, shows here rather than as a button hiding the wrong thing.
TEST_F(GameControllerTest, TheSceneHandsOverEachObjectOfItsViewByName) {
    StartMissionUntapped(2);
    const GameController& c = control();
    const MissionWorld& world = c.World();
    const MissionHud& hud = c.Hud();
    const MissionCombatButtons& buttons = c.Buttons();
    const MissionPanels& panels = c.Panels();
    // The table below takes the first and the seventh entry, so a shorter list has to end the test
    // here.
    ASSERT_GE(world.Players.size(), 7u);
    // The names are matched letter by letter, odd spellings included: gernadeCount and
    // grenadeCount are two different objects, and correcting one of them would break the match.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Player1", NameOf(world.Players.front())},
        {"Player7", NameOf(world.Players.at(6))},
        {"spawner", NameOf(world.spawner)},
        {"UICamera", NameOf(world.UICamera)},
        {"winSound", NameOf(world.winSound)},
        {"InGameUI", NameOf(hud.InGameUI)},
        {"ingame", NameOf(hud.ingame)},
        {"numberEnemies", NameOf(hud.numberEnemies)},
        {"mipmap", NameOf(hud.mipmap)},
        {"playerControl", NameOf(hud.playerControl)},
        {"inspectorVar", NameOf(hud.inspectorVar)},
        {"burstFire", NameOf(buttons.burstFire)},
        {"simpleFire", NameOf(buttons.simpleFire)},
        {"sit", NameOf(buttons.sit)},
        {"zoom", NameOf(buttons.zoom)},
        {"reloader", NameOf(buttons.reloader)},
        {"gunChange", NameOf(buttons.gunChange)},
        {"gernader", NameOf(buttons.gernader)},
        {"gernadeCount", NameOf(buttons.gernadeCount)},
        {"bulleteCount", NameOf(buttons.bulleteCount)},
        {"gernadeButton", NameOf(buttons.gernadeButton)},
        {"grenadeCount", NameOf(buttons.grenadeCount)},
        {"healthCount", NameOf(buttons.healthCount)},
        {"tapStart", NameOf(panels.tapStart)},
        {"sensPanel", NameOf(panels.sensPanel)},
        {"mouseSlider", NameOf(panels.mouseSlider)},
        {"pausePanell", NameOf(panels.pausePanell)},
        {"web", NameOf(panels.web)},
        {"winPanel", NameOf(panels.winPanel)},
        {"star1", NameOf(panels.star1)},
        {"star2", NameOf(panels.star2)},
        {"star3", NameOf(panels.star3)},
        {"mission1", NameOf(panels.mission1)},
        {"mission2", NameOf(panels.mission2)},
        {"mission3", NameOf(panels.mission3)},
        {"cash", NameOf(panels.cash)},
        {"gold", NameOf(panels.gold)},
        {"rateU", NameOf(panels.rateU)},
        {"loadingText", NameOf(panels.loadingText)},
        {"losePanel", NameOf(panels.losePanel)},
        {"loseCause", NameOf(panels.loseCause)},
        {"PauseKeyButton", NameOf(panels.pauseKey)},
    };
    for (const auto& [expected, actual] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(GameControllerTest, TheCampWaitsBehindTheTapToStartOverlay) {
    StartMissionUntapped(3);
    const float startLeft = CountDown::timeLeft;
    const float startHealth = store().GetFloat("PlayerHealth", -1.0f);
    // The time scale is 0 behind the overlay, so twenty seconds of frames must cost neither clock
    // nor health.
    Run(20.0);
    EXPECT_TRUE(Shown("tapStart"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(CountDown::timeLeft, startLeft);
    EXPECT_FLOAT_EQ(store().GetFloat("PlayerHealth", -1.0f), startHealth);
    ASSERT_TRUE(Click("TapClick"));
    EXPECT_FALSE(Shown("tapStart"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Run(1.0);
    // The margin of a tenth leaves room for the frames around the tap.
    EXPECT_LT(CountDown::timeLeft, startLeft - 0.9f);
}

TEST_F(GameControllerTest, ANumberOutsideTheMissionsMakesNoPlayerNorEnemies) {
    for (int mission : {0, missions::LastMission() + 1}) {
        // The 9 is a marker: a number outside the missions must leave the stored target as it was
        // and not clear it.
        store().SetInt("TotalEnemies", 9);
        StartMission(mission);
        EXPECT_FALSE(control().player) << mission;
        EXPECT_FALSE(Shown("spawner")) << mission;
        EXPECT_EQ(store().GetInt("TotalEnemies", 0), 9) << mission;
        EXPECT_EQ(TextOf("mission2"), "") << mission;
    }
}

struct FireCase {
    int primary, burstLevel;
    bool burstShown, simpleShown;
};

TEST_F(GameControllerTest, TheFireButtonFollowsTheBurstUpgradeOfTheCarriedRifle) {
    // The scene shows the single-shot button; a weapon number outside 1 to 5 leaves it so.
    const FireCase cases[] = {
        {3, 1, true, false}, {3, 0, false, true}, {5, 1, true, false}, {7, 1, false, true}};
    for (const FireCase& f : cases) {
        store().SetInt("PrimaryWeapon", f.primary);
        // For weapon 7 this sets R7B, a key that belongs to no rifle. The single-shot button must
        // stay all the same, which shows that the weapon number is checked and not just the key.
        store().SetInt("R" + std::to_string(f.primary) + "B", f.burstLevel);
        StartMission(4);
        EXPECT_EQ(Shown("burstFire"), f.burstShown) << f.primary << "/" << f.burstLevel;
        EXPECT_EQ(Shown("simpleFire"), f.simpleShown) << f.primary << "/" << f.burstLevel;
    }
}

TEST_F(GameControllerTest, NoGrenadesHidesTheGrenadeButtonAndItsCounter) {
    store().SetInt("gernade", 0);
    StartMission(2);
    EXPECT_FALSE(Shown("gernadeButton"));
    EXPECT_FALSE(Shown("gernadeCount"));
    store().SetInt("gernade", 2);
    // The stock is set before the start, and the mission is started anew for the buttons to follow
    // the new number.
    StartMission(2);
    EXPECT_TRUE(Shown("gernadeButton"));
    EXPECT_EQ(TextOf("grenadeCount"), "2");
}

struct ConsumableCase {
    const char* key;
    const char* operation;
    const char* counter;
    // A pointer to member lets one loop check the flag that belongs to each consumable.
    bool GameController::*flag;
};

TEST_F(GameControllerTest, ConsumablesCoolDownForTwoSecondsAndStopAtNone) {
    const ConsumableCase cases[] = {{"gernade", "OnGernade", "grenadeCount", &GameController::gernade},
                                    {"health", "OnHealth", "healthCount", &GameController::healthInc}};
    for (const ConsumableCase& k : cases) {
        store().SetInt(k.key, 5);
        StartMission(3);
        GameController& c = control();
        c.GetOperations().Invoke(k.operation);
        EXPECT_EQ(store().GetInt(k.key, 0), 4) << k.key;
        EXPECT_TRUE(c.*k.flag) << k.key;
        EXPECT_EQ(TextOf(k.counter), "4") << k.key;
        Run(1.0);
        c.GetOperations().Invoke(k.operation);
        EXPECT_EQ(store().GetInt(k.key, 0), 4) << k.key << ": pressed during the cool-down";
        // Together with the second before it this makes 2.05 seconds since the first press, just
        // past the cool-down. The refused press in between must not have restarted it, or this one
        // would be refused as well.
        Run(1.05);
        c.GetOperations().Invoke(k.operation);
        EXPECT_EQ(store().GetInt(k.key, 0), 3) << k.key << ": two seconds after the first";
        // The cool-down runs on scaled time: paused, it does not end.
        Time::SetTimeScale(0.0f);
        Run(3.0);
        c.GetOperations().Invoke(k.operation);
        EXPECT_EQ(store().GetInt(k.key, 0), 3) << k.key;
        Time::SetTimeScale(1.0f);

        store().SetInt(k.key, 0);
        // The last cool-down is run out first, so that the empty stock is what refuses the next
        // press.
        Run(2.1);
        // Cleared by hand, so that a flag set afterwards can come from the press alone.
        c.*k.flag = false;
        c.GetOperations().Invoke(k.operation);
        EXPECT_EQ(store().GetInt(k.key, 0), 0) << k.key;
        EXPECT_FALSE(c.*k.flag) << k.key << ": none left does nothing";
        EXPECT_EQ(c.healther, 0);
    }
}

TEST_F(GameControllerTest, CrouchHidesTheSecondaryButtonsAndFiringShowsThemAgain) {
    store().SetInt("gernade", 1);
    StartMission(2);
    GameController& c = control();
    c.OnCrouch();
    EXPECT_TRUE(c.crouch);
    for (const char* name :
         {"sit", "reloader", "zoom", "gunChange", "gernader", "gernadeCount", "bulleteCount"})
        EXPECT_FALSE(Shown(name)) << name;
    // Firing is what brings the buttons back here; no second crouch is needed.
    c.OnPointerDown();
    EXPECT_TRUE(c.fire);
    for (const char* name :
         {"sit", "reloader", "zoom", "gunChange", "gernader", "gernadeCount", "bulleteCount"})
        EXPECT_TRUE(Shown(name)) << name;
    c.OnPointerUp();
    EXPECT_FALSE(c.fire);
}

TEST_F(GameControllerTest, PauseParksTheWorldCameraAndResumeBringsItBack) {
    store().SetInt("ADSUNLOCK", 0);
    StartMission(2);
    GameController& c = control();
    // The pointer is taken before the pause, because the pause gives this tag to the UI camera and
    // a later search would find that one.
    GameObject* worldCamera = runtime.FindWithTag("MainCamera");
    ASSERT_NE(worldCamera, nullptr);
    auto* touch = c.Hud().inspectorVar->GetComponent<services::TouchInputPanel>();
    c.OnPause();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(worldCamera->tag, "Stone");
    EXPECT_EQ(c.World().UICamera->tag, "MainCamera");
    // The touch panel is switched off as a component, apart from the hidden controls, and the
    // resume has to switch it on again.
    EXPECT_FALSE(touch->IsEnabled());
    EXPECT_TRUE(Shown("web"));
    EXPECT_TRUE(Shown("pausePanell"));
    EXPECT_FALSE(Shown("playerControl"));
    EXPECT_FALSE(Shown("ingame"));
    EXPECT_FALSE(Shown("mipmap"));
    c.OnPauseResume();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(worldCamera->tag, "MainCamera");
    EXPECT_EQ(c.World().UICamera->tag, "UICam");
    EXPECT_TRUE(touch->IsEnabled());
    EXPECT_FALSE(Shown("web"));
    EXPECT_FALSE(Shown("pausePanell"));
    EXPECT_TRUE(Shown("playerControl"));
    EXPECT_TRUE(Shown("mipmap"));
}

TEST_F(GameControllerTest, EveryPauseExitLoadsTheStartScene) {
    for (const char* exit : {"OnPauseQuit", "OnPauseRestart"}) {
        // Reset for each exit, so the 1 expected after a restart cannot be left over from an
        // earlier round.
        store().SetInt("InGame", 0);
        StartMission(5);
        control().OnPause();
        control().GetOperations().Invoke(exit);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << exit;
        EXPECT_EQ(AudioListener::Volume(), 0.0f) << exit;
        EXPECT_TRUE(Shown("loadingText")) << exit;
        EXPECT_EQ(store().GetInt("InGame", 0), std::string(exit) == "OnPauseRestart" ? 1 : 0) << exit;
        // The exit asks for the start scene, and the change shows after the next frame; the
        // loading text is therefore checked before it.
        Frames(1);
        EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kStartScene) << exit;
    }
}

TEST_F(GameControllerTest, MissionOneWinPaysRecordsStarsAndShowsThemInTurn) {
    store().SetInt("cash", 1000);
    store().SetInt("gold", 10);
    StartMission(1);
    Win(200.0f, 70.0f, 100.0f, 0);
    EXPECT_EQ(store().GetInt("L1S1", 0), 1);
    EXPECT_EQ(store().GetInt("L1S2", 0), 1);
    EXPECT_EQ(store().GetInt("L1S3", 0), 1);
    EXPECT_EQ(store().GetInt("level1", 0), 1);
    // The store holds the running total, 1000 + 150 and 10 + 5, while the panel texts below show
    // the reward alone.
    EXPECT_EQ(store().GetInt("cash", 0), 1150);
    EXPECT_EQ(store().GetInt("gold", 0), 15);
    EXPECT_EQ(TextOf("cash"), "150");
    EXPECT_EQ(TextOf("gold"), "5");
    EXPECT_FLOAT_EQ(control().timeUsed, 200.0f);
    EXPECT_FLOAT_EQ(control().healthP, 70.0f);
    EXPECT_FALSE(Shown("playerControl"));
    EXPECT_TRUE(Shown("winSound"));
    EXPECT_FALSE(Shown("winPanel"));

    // The panel comes with the first star by 2 seconds. The second star follows between 2.35 and
    // 2.45 seconds and the third by 3.05; the short runs on each side of a step pin down its
    // moment.
    Run(2.0);
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_TRUE(Shown("star1"));
    EXPECT_FALSE(Shown("star2"));
    EXPECT_FALSE(Shown("InGameUI"));
    Run(0.35);
    EXPECT_FALSE(Shown("star2"));
    Run(0.1);
    EXPECT_TRUE(Shown("star2"));
    EXPECT_FALSE(Shown("star3"));
    Run(0.6);
    EXPECT_TRUE(Shown("star3"));
    // Turned up by hand, so that the silence checked below has to come from the end of the win
    // sequence.
    AudioListener::SetVolume(1.0f);
    Run(1.05);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

struct WinCase {
    int mission;
    float timeUsed, health, maximum;
    int headShots;
    bool two, three;
};

// Takes its helpers from the controller fixture and its cases from the parameter interface, so
// each win is reported as a test of its own.
class MissionWins : public GameControllerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(MissionWins, RecordTheStarsTheFixedTestsEarn) {
    const WinCase& w = GetParam();
    StartMission(w.mission);
    Win(w.timeUsed, w.health, w.maximum, w.headShots);
    const std::string prefix = "L" + std::to_string(w.mission) + "S";
    EXPECT_EQ(store().GetInt(prefix + "1", 0), 1);
    EXPECT_EQ(store().GetInt(prefix + "2", 0), w.two ? 1 : 0);
    EXPECT_EQ(store().GetInt(prefix + "3", 0), w.three ? 1 : 0);
    // Two records are kept: the keys with the mission number hold what was ever earned, while
    // star2 and star3 describe this win. In a fresh store they agree.
    EXPECT_EQ(store().GetInt("star2", 0), w.two ? 1 : 0);
    EXPECT_EQ(store().GetInt("star3", 0), w.three ? 1 : 0);
    // Long enough for the stars to have appeared one after another.
    Run(3.5);
    EXPECT_EQ(Shown("star2"), w.two);
    EXPECT_EQ(Shown("star3"), w.three);
}

INSTANTIATE_TEST_SUITE_P(
    Stars, MissionWins,
    ::testing::Values(WinCase{1, 280.0f, 100.0f, 100.0f, 9, false, true},   // too slow for star 2
                      WinCase{1, 100.0f, 50.0f, 0.0f, 0, true, false},      // no maximum: health undefined
                      WinCase{3, 60.0f, 50.0f, 100.0f, 4, false, true},     // 60 per cent needed
                      WinCase{17, 60.0f, 75.0f, 100.0f, 2, true, false},    // 3 head shots needed
                      WinCase{2, 60.0f, 100.0f, 0.0f, 3, false, true},      // undefined per cent again
                      WinCase{30, 590.0f, 60.0f, 100.0f, 3, true, true}));  // the last mission, at the limits

TEST_F(GameControllerTest, ReplayingAddsStarsButNeverTakesThemAndPaysAgain) {
    store().SetInt("L4S3", 1);
    StartMission(4);
    Win(10.0f, 10.0f, 100.0f, 0);
    // Here the two records part: the star from an earlier win stays, while this win did not earn
    // it.
    EXPECT_EQ(store().GetInt("L4S3", 0), 1);
    EXPECT_EQ(store().GetInt("star3", 0), 0);
    EXPECT_EQ(store().GetInt("cash", 0), 170);
    StartMission(4);
    Win(10.0f, 10.0f, 100.0f, 0);
    // The second win pays its 170 in full again, which makes 340.
    EXPECT_EQ(store().GetInt("cash", 0), 340);
}

TEST_F(GameControllerTest, AMissionOutsideTheTablesWinsWithTheFirstStarOnly) {
    // A mission outside the tables does not set a target of its own, so the stored 0 stands and
    // counts as reached without a kill.
    store().SetInt("TotalEnemies", 0);
    const std::string outside = std::to_string(missions::LastMission() + 1);
    StartMission(missions::LastMission() + 1);
    Frames(1);
    Run(2.5);
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_TRUE(Shown("star1"));
    EXPECT_EQ(store().GetInt("cash", 0), 0);
    // The star is shown on the panel but not recorded, and neither is the level.
    EXPECT_EQ(store().GetInt("L" + outside + "S1", 0), 0);
    EXPECT_EQ(store().GetInt("level" + outside, 0), 0);
}

TEST_F(GameControllerTest, TheWinStartsOnceAlsoWhenTwoKillsPassTheTarget) {
    store().SetInt("cash", 0);
    StartMission(2);
    Kill(2);
    Frames(1);
    Kill(1);
    Frames(2);
    // A single reward. If the later kill started the win again, this would read 340.
    EXPECT_EQ(store().GetInt("cash", 0), 170);

    StartMission(2);
    Kill(1);
    Frames(1);
    // The win must also start when the count rises by two between frames.
    Kill(2);  // a grenade dropping the last two at once
    Frames(1);
    Run(2.1);
    EXPECT_TRUE(Shown("winPanel"));
}

TEST_F(GameControllerTest, TheLastMissionsFirstTwentyNineMarkTheirLevel) {
    const std::string last = std::to_string(missions::LastMission());
    StartMission(missions::LastMission());
    Win(1.0f, 1.0f, 100.0f, 0);
    // The last mission records its star but no level flag, unlike the first, which sets level1.
    EXPECT_EQ(store().GetInt("level" + last, 0), 0);
    EXPECT_EQ(store().GetInt("L" + last + "S1", 0), 1);
}

struct RateCase {
    int mission, rated;
    bool asked;
};

TEST_F(GameControllerTest, TheRatePromptAsksAfterChosenMissionsUntilRated) {
    const RateCase cases[] = {{8, 0, true}, {8, 1, false}, {7, 0, false}, {3, 0, true}, {28, 0, true}};
    for (const RateCase& r : cases) {
        // Mission 8 appears with both values, so the flag is the one difference between being
        // asked and not.
        store().SetInt("rated", r.rated);
        StartMission(r.mission);
        Win(1.0f, 1.0f, 100.0f, 0);
        // The prompt is due at about 2 seconds, together with the win panel: not yet at 1.9 but
        // there at 2.1.
        Run(1.9);
        EXPECT_FALSE(Shown("rateU")) << r.mission;
        Run(0.2);
        EXPECT_EQ(Shown("rateU"), r.asked) << r.mission << " rated " << r.rated;
        if (r.asked) {
            Click("Later");
            EXPECT_FALSE(Shown("rateU"));
        }
    }
}

struct GateCase {
    int mission;
    int stars;  // over the chapter the gate counts
    bool passes;
};

class ChapterGates : public GameControllerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChapterGates, HoldThePlayerUntilTheChapterHasItsStars) {
    const GateCase& g = GetParam();
    // The later missions are counted against the stars of 11 to 20, the earlier ones against those
    // of 1 to 10. By the cases below, mission 12 is let through with 22 stars but not with 21, and
    // mission 22 with 23 but not with 22.
    const bool second = g.mission >= 20;
    GiveStars(second ? 11 : 1, second ? 20 : 10, g.stars);
    StartMission(g.mission);
    const int countedBefore = second ? StarsOver(11, 20) : StarsOver(1, 10);
    // The gate reads the stars as they stand at "next", after this win's own stars.
    Win(1.0f, 1.0f, 100.0f, 0);
    // Cleared after the win, so that the 1 expected for a held player comes from the call below.
    store().SetInt("InGameL", 0);
    control().OnWinNext();
    // The same field carries the count for whichever chapter the gate looked at.
    EXPECT_EQ(control().totalStarsC1, countedBefore);
    // Passing moves on to the next mission and asks to go straight into it through InGame. A held
    // player keeps the mission and gets InGameL instead.
    EXPECT_EQ(store().GetInt("LevelCount", 0), g.passes ? g.mission + 1 : g.mission);
    EXPECT_EQ(store().GetInt("InGameL", 0), g.passes ? 0 : 1);
    EXPECT_EQ(store().GetInt("InGame", 0), g.passes ? 1 : 0);
    int endingLines = 0;
    for (const LogCapture::Line& line : log.Lines()) endingLines += line.text == "ending level" ? 1 : 0;
    // The log line belongs to the later gate alone: being held at mission 12 is silent.
    EXPECT_EQ(endingLines, second && !g.passes ? 1 : 0);
    EXPECT_TRUE(Shown("loadingText"));
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kStartScene);
}

// Missions 12 and 22 are counted by gates whose chapters they are not in, so their
// own first star does not move the total.
INSTANTIATE_TEST_SUITE_P(Stars, ChapterGates,
                         ::testing::Values(GateCase{12, 21, false}, GateCase{12, 22, true},
                                           GateCase{22, 22, false}, GateCase{22, 23, true},
                                           GateCase{15, 30, true}, GateCase{25, 0, false}));

TEST_F(GameControllerTest, NextGoesOnBeforeTheGatesAndStopsAfterTheLastMission) {
    StartMission(9);
    Win(1.0f, 1.0f, 100.0f, 0);
    control().OnWinNext();
    // The store has no stars before this win, yet the player moves on, so no gate is asked at
    // mission 9.
    EXPECT_EQ(store().GetInt("LevelCount", 0), 10);
    EXPECT_EQ(store().GetInt("InGame", 0), 1);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    // Lets the requested scene change happen before the next mission is started.
    Frames(1);

    // The first half left this at 1, which would hide a wrong write by the last mission.
    store().SetInt("InGame", 0);
    StartMission(missions::LastMission());
    Win(1.0f, 1.0f, 100.0f, 0);
    control().OnWinNext();
    EXPECT_EQ(store().GetInt("LevelCount", 0), missions::LastMission());
    EXPECT_EQ(store().GetInt("InGame", 0), 0);
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kStartScene);
}

TEST_F(GameControllerTest, RestartKeepsTheMission) {
    StartMission(6);
    Win(1.0f, 1.0f, 100.0f, 0);
    // The button sits on the win panel, so the panel has to be up before it can be clicked.
    Run(2.1);
    ASSERT_TRUE(Click("OnWinRestart"));
    EXPECT_EQ(store().GetInt("InGame", 0), 1);
    EXPECT_EQ(store().GetInt("LevelCount", 0), 6);
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kStartScene);
}

TEST_F(GameControllerTest, TheSensitivityPanelFreezesTheGameAndTheSliderIsSaved) {
    store().SetFloat("MouseS", 0.7f);
    StartMission(2);
    GameController& c = control();
    EXPECT_FLOAT_EQ(c.Panels().mouseSlider->Value(), 0.7f);
    c.OnSensClick();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("sensPanel"));
    c.Panels().mouseSlider->SetValue(0.3f);
    // The slider is saved in the course of a frame, and that has to work while the time scale is
    // 0.
    Frames(1);
    EXPECT_FLOAT_EQ(store().GetFloat("MouseS", 0.0f), 0.3f);
    c.OnContinue();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("sensPanel"));
    c.TapClick();
    EXPECT_FALSE(Shown("tapStart"));
}

// The stand-in player gets a body for these: the controller watches it die.
kit::PlayerBody& GiveBody(GameController& c) {
    // Precondition: the mission has been started and has a player. For a number outside the
    // missions the handle is empty and must not be followed.
    return c.player->AddComponent<kit::PlayerBody>();
}

TEST_F(GameControllerTest, DeathEndsTheMissionWithTheLosePanelNamingTheKillerAndPaysNothing) {
    struct Case {
        bool poacher;
        const char* cause;
    };
    for (const Case& k : {Case{true, "Killed by a poacher"}, Case{false, "Killed by a wild animal"}}) {
        store().SetInt("cash", 100);
        store().SetInt("gold", 10);
        store().SetInt("gernade", 2);
        store().SetInt("health", 3);
        StartMission(4);
        GameController& c = control();
        kit::PlayerBody& body = GiveBody(c);
        GameObject& killer = runtime.CreateObject("Killer");
        // The SoldierAi component is what makes the killer a poacher; a killer without it is
        // reported as a wild animal. It is disabled so that it takes no part in the scene itself.
        if (k.poacher) killer.AddComponent<kit::SoldierAi>().SetEnabled(false);
        // Set after the start, because starting a mission clears the head shots.
        store().SetInt("HeadShots", 2);
        Kill(1);
        Frames(1);
        body.ApplyDamage(150.0f, Vec3(0.0f), &killer);
        Frames(1);
        EXPECT_TRUE(c.IsLost()) << k.cause;
        EXPECT_FALSE(c.TakesInput());
        EXPECT_FALSE(Shown("playerControl"));
        // The fall is seen first; then the panel, over a frozen camp.
        EXPECT_FALSE(Shown("losePanel"));
        // Runs just past the delay, so the check follows the constant if it is changed.
        Run(GameController::kDeathPanelDelay + 0.1);
        EXPECT_TRUE(Shown("losePanel")) << k.cause;
        EXPECT_EQ(TextOf("loseCause"), k.cause);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_TRUE(CountDown::stop);
        // The rest of the kills can no longer win it.
        Kill(5);
        Frames(2);
        EXPECT_FALSE(Shown("winPanel"));
        // Money, stars and level stay as they were before the mission, and the supplies and head
        // shots are not touched by the loss either.
        EXPECT_EQ(store().GetInt("cash", 0), 100);
        EXPECT_EQ(store().GetInt("gold", 0), 10);
        EXPECT_EQ(store().GetInt("L4S1", 0), 0);
        EXPECT_EQ(store().GetInt("level4", 0), 0);
        EXPECT_EQ(store().GetInt("HeadShots", 0), 2);
        EXPECT_EQ(store().GetInt("gernade", 0), 2);
        EXPECT_EQ(store().GetInt("health", 0), 3);
        // Grenade and health buttons stay dead with the player.
        c.OnGernade();
        Frames(1);
        // There were grenades in stock and no cool-down was running, so it is the death that
        // refuses the press.
        EXPECT_FALSE(c.gernade);
    }
}

TEST_F(GameControllerTest, RunningOutOfTimeLosesAtOnceAndAWinLaterChangesNothing) {
    StartMission(3);
    GameController& c = control();
    // Three frames' worth of time, so it has run out within the four frames below. Unlike a death,
    // this loss shows its panel without a delay.
    CountDown::timeLeft = 0.05f;
    Frames(4);
    EXPECT_TRUE(Shown("losePanel"));
    EXPECT_EQ(TextOf("loseCause"), "Out of time");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("playerControl"));
    Kill(3);
    Frames(1);
    // This flag would show that the win sequence had begun; a lost mission must not start it.
    EXPECT_FALSE(c.once);
    EXPECT_FALSE(Shown("winPanel"));
    EXPECT_EQ(store().GetInt("L3S1", 0), 0);
}

TEST_F(GameControllerTest, AWonMissionIsNotLostWhenTheClockRunsOutBehindThePanel) {
    StartMission(2);
    Win(30.0f, 80.0f, 100.0f, 0);
    // The clock stops at the win. Had it kept running, three seconds would be missing in the
    // comparison below.
    const float judged = CountDown::timeLeft;
    Run(3.0);
    EXPECT_FLOAT_EQ(CountDown::timeLeft, judged);
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_FALSE(Shown("losePanel"));
}

TEST_F(GameControllerTest, TheLosePanelRestartsTheSameMissionAsTheWinPanelDoesOrGoesToTheMenu) {
    struct Case {
        const char* button;
        int inGame;
        GameController::MenuReturn back;
    };
    for (const Case& k : {Case{"OnLoseRestart", 1, GameController::MenuReturn::Replay},
                          Case{"OnLoseMenu", 0, GameController::MenuReturn::Menu}}) {
        store().SetInt("InGame", 0);
        StartMission(9);
        CountDown::timeLeft = 0.0f;
        Frames(2);
        ASSERT_TRUE(Shown("losePanel"));
        ASSERT_TRUE(Click(k.button)) << k.button;
        EXPECT_EQ(store().GetInt("InGame", 0), k.inGame) << k.button;
        EXPECT_EQ(store().GetInt("LevelCount", 0), 9);
        EXPECT_EQ(GameController::menuReturn, k.back) << k.button;
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        Frames(1);
        EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kStartScene) << k.button;
        // The field is static and would carry over into the next case and into later tests.
        GameController::menuReturn = GameController::MenuReturn::None;
    }
}

// Esc presses the one shown pause button; whatever the moment, there is exactly one,
// and resuming puts back what the pause covered.
TEST_F(GameControllerTest, APauseButtonIsShownAtEveryMomentAndResumeRestoresThatMoment) {
    StartMissionUntapped(5);
    Frames(1);
    GameController& c = control();
    struct Moment {
        const char* name;
        std::function<void()> reach;
        const char* panel;  // shown again after the resume
        float timeScale;
    };
    // The order matters: each moment is reached from the state that the last resume left behind,
    // so the rows cannot be moved or run alone.
    const Moment moments[] = {
        {"behind the tap overlay", [] {}, "tapStart", 0.0f},
        {"playing", [&] { c.TapClick(); }, "ingame", 1.0f},
        {"sensitivity panel", [&] { c.OnSensClick(); }, "sensPanel", 0.0f},
        {"lose panel",
         [&] {
             // The sensitivity panel is still open from the moment before; closing it sets time
             // running again, so the clock can end the mission.
             c.OnContinue();
             CountDown::timeLeft = 0.0f;
             Frames(2);
         },
         "losePanel", 0.0f},
    };
    for (const Moment& m : moments) {
        m.reach();
        ASSERT_EQ(ShownButtons("OnPause"), 1) << m.name;
        ASSERT_TRUE(Click("OnPause")) << m.name;
        EXPECT_TRUE(Shown("pausePanell")) << m.name;
        // The pause hides its own button, so a second press cannot pause again on top of the
        // pause.
        EXPECT_EQ(ShownButtons("OnPause"), 0) << m.name;
        // This matters for the last moment, where the lose panel was up and has to give way while
        // the pause is shown.
        EXPECT_FALSE(Shown("losePanel")) << m.name;
        // Closing the panel is resuming; both give the moment back.
        ASSERT_TRUE(Click(std::string(m.name) == "playing" ? "OnPauseCross" : "OnPauseResume")) << m.name;
        EXPECT_FALSE(Shown("pausePanell")) << m.name;
        EXPECT_TRUE(Shown(m.panel)) << m.name;
        EXPECT_EQ(Time::TimeScale(), m.timeScale) << m.name;
        EXPECT_EQ(ShownButtons("OnPause"), 1) << m.name;
    }
    EXPECT_TRUE(Shown("losePanel"));
    EXPECT_FALSE(Shown("playerControl"));
}

TEST_F(GameControllerTest, ThePauseOverTheWinPanelGivesTheWinPanelBack) {
    StartMission(2);
    Win(30.0f, 80.0f, 100.0f, 0);
    Run(2.1);
    ASSERT_TRUE(Shown("winPanel"));
    // The win has already parked the world camera under this tag, so it cannot be found as the
    // main camera here.
    GameObject* world = runtime.FindWithTag("Stone");
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(ShownButtons("OnPause"), 1);
    ASSERT_TRUE(Click("OnPause"));
    EXPECT_FALSE(Shown("winPanel"));
    ASSERT_TRUE(Click("OnPauseResume"));
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_FALSE(Shown("ingame"));
    // The world camera stays parked behind the panel, as the win left it.
    EXPECT_EQ(world->tag, "Stone");
    // Time goes on behind the win panel, unlike the lose panel, so resuming has to give back 1 and
    // not 0.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(ShownButtons("OnPause"), 1);
}

}  // namespace
}  // namespace ws::game
