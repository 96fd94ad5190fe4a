// Kill targets, failure by death and by time, the clear and its rewards, skip
// and next level, each through the whole hunting scene.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Audio.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/ads/RewardIndex.h"
#include "game/hunting/TimeModeManager.h"
#include "game/menus/GameplayLoading.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"
#include "game/progress/LevelProgress.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/WaveManager.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/HuntingLevels.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::play {
namespace {

using services::AdKind;
using services::AdReadiness;
using services::AdViewer;

// Shared steps for reaching a result: arm a level, then clear it or die in it, then set up the
// advertisements. The helpers return void because the ASSERT macros return from the function they
// stand in.
class HuntingResults : public HuntingPlay {
  protected:
    // Loads the level and steps until the controller counts. Kills and deaths have to be written
    // after this, because the level's first frame resets those keys.
    void ArmLevel(int level, int timeMode = 0) {
        StartLevel(level, timeMode);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    }
    // Adds just the missing kills, so the counter lands exactly on the target: with a target of 10
    // and 4 counted it adds 6. One kill too many would not clear the level.
    void ClearByCount() {
        CountKills(control().totalEnemies - store().GetInt("EnemyKilled", 0));
        ASSERT_TRUE(RunUntil(5.0, [&] { return Shown("winPanel"); }));
    }
    // Writes the death flag instead of having an animal do it. On return the lose panel is up and
    // the time scale is 0, so whatever follows has to work in a frozen game.
    void Die() {
        store().SetInt("PlayerKill", 1);
        ASSERT_TRUE(RunUntil(7.0, [&] { return Shown("losePanel"); }));
    }
    // The advertising simulator with every kind loaded and a viewer who watches to the end.
    // A player cannot press anything under an interstitial (the clear and the fail ask for one).
    void AdsReady() {
        // Lets an advertisement that is already showing end first, so the test's next press is not
        // made underneath it.
        ASSERT_TRUE(RunUntil(6.0, [&] { return !sim.CurrentShowing().active; }));
        sim.SetReadiness(AdReadiness::Ready);
        sim.SetViewer(AdViewer::Watch);
        sim.MakeReady(AdKind::Rewarded);
        sim.MakeReady(AdKind::Interstitial);
    }
    void AdsUnready() { sim.SetReadiness(AdReadiness::Unready); }
    // Reads the object's own flag, not its state in the hierarchy, so hiding a parent does not
    // count as hiding the object.
    bool SelfActive(const char* name) const { return runtime.FindIncludingInactive(name)->activeSelf(); }
    // Each object is up while the level is played and down once the step has run.
    void ExpectHiddenBy(const std::function<void()>& step, std::initializer_list<const char*> names) {
        // Without this check an object that was never switched on would pass as hidden by the
        // step.
        for (const char* name : names) ASSERT_TRUE(SelfActive(name)) << name << " was never shown";
        step();
        for (const char* name : names) EXPECT_FALSE(SelfActive(name)) << name;
    }
    bool NoAdNoticeShown() const { return Shown("NoAdpanel"); }
};

// --- kill targets ----------------------------------------------------------------

struct TargetCase {
    int level;
    int target;  // 0: the spawner count of the level's wave manager
    // Empty means the usual counter text, built from the target the test works out.
    const char* firstText;
    bool minimapAfterArming;
    const char* setupLog;
    const char* mission;
};

class KillTargets : public HuntingResults, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(KillTargets, FirstFrameWritesTheTargetAndArmingCopiesIt) {
    const TargetCase& c = GetParam();
    ArmLevel(c.level);
    runtime.Step(kFrame);  // the text follows the frame after arming
    // A fixed number in the table pins the target; a 0 takes it from the level's plan, which is
    // then compared with the wave manager below.
    const int target = c.target > 0 ? c.target : scenes::HuntingLevel(c.level).KillTarget();
    ASSERT_GT(target, 0);
    // The target lives in two places, the store and the controller, and both must agree.
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), target);
    EXPECT_EQ(control().totalEnemies, target);
    EXPECT_TRUE(control().winOnce);
    EXPECT_EQ(Shown("minimap"), c.minimapAfterArming);
    EXPECT_TRUE(log.Contains(c.setupLog));
    EXPECT_EQ(TextNamed("levelNoText").text, "Level No : " + std::to_string(c.level));
    EXPECT_EQ(TextNamed("targetMission").text, c.mission);
    // For level 7 the text is empty, so a target of N is expected to read "Target: 0 / N".
    const std::string text =
        c.firstText[0] ? std::string(c.firstText) : "Target: 0 / " + std::to_string(target);
    EXPECT_EQ(TextNamed("numberEnemies").text, text);
    // A wave level's target is its own manager's spawner count.
    if (c.target == 0) {
        // Levels count from 1 and the list from 0, so level 7 reads entry 6. The at() call throws
        // on a list that is too short instead of reading past its end.
        EXPECT_EQ(
            control().Levels().LevelWaveManagers.at(static_cast<std::size_t>(c.level - 1))->SpawnerCount(),
            target);
    }
}

// The last argument names each case after its level, for example Level7. GoogleTest needs unique
// names, so a level can stand in this table only once.
INSTANTIATE_TEST_SUITE_P(
    HerdAndWaveLevels, KillTargets,
    ::testing::Values(
        TargetCase{1, 5, "Kill 5 Animals ", false, "CASE A Level Number: 1", "Kill : Deer"},
        TargetCase{5, 10, "Target: 0 / 10", true, "CASE A Level Number: 5", "Kill : Wild Boar"},
        TargetCase{7, 0, "", true, "CASE B", "Kill : Wild Boar"},
        TargetCase{10, 15, "Target: 0 / 15", true, "CASE A Level Number: 10", "Kill : Zebra"},
        TargetCase{15, 25, "Target: 0 / 25", true, "CASE A Level Number: 15", "Kill : Deer"},
        TargetCase{20, 26, "Target: 0 / 26", true, "CASE A Level Number: 20", "Kill : Wild Boar"},
        TargetCase{25, 27, "Target: 0 / 27", true, "CASE A Level Number: 25", "Kill : Zebra"},
        TargetCase{30, 28, "Target: 0 / 28", true, "CASE A Level Number: 30", "Kill : Deer"},
        TargetCase{35, 28, "Target: 0 / 28", true, "CASE A Level Number: 35", "Kill : Wild Boar"},
        TargetCase{40, 32, "Target: 0 / 32", true, "CASE A Level Number: 40", "Kill : Zebra"},
        TargetCase{45, 34, "Target: 0 / 34", true, "CASE A Level Number: 45", "Kill : Deer"},
        TargetCase{50, 36, "Target: 0 / 36", true, "CASE A Level Number: 50", "Kill : Wild Boar"},
        TargetCase{55, 38, "Target: 0 / 38", true, "CASE A Level Number: 55", "Kill : Zebra"},
        TargetCase{60, 40, "Target: 0 / 40", true, "CASE A Level Number: 60", "Kill : Deer"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(HuntingResults, TheKillBarClosesASixthOfTheGapEachFrameTowardsKillsOverTarget) {
    ArmLevel(5);  // target 10
    // Held by reference, so each check reads the live fill and not a copy from before the kills.
    const Image& bar = *control().Hud().TargetFillBar;
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    CountKills(4);
    runtime.Step(kFrame);
    // The goal is 4 / 10 = 0.4 and the bar starts at 0, so the first frame adds a sixth of 0.4,
    // about 0.067.
    EXPECT_NEAR(bar.fillAmount, 0.4f / 6.0f, 1e-5f);
    runtime.Step(kFrame);
    // Each frame leaves 5/6 of the gap, so after two frames 25/36 is left and the bar stands at
    // 0.4 * 11/36, about 0.122.
    EXPECT_NEAR(bar.fillAmount, 0.4f * (1.0f - 25.0f / 36.0f), 1e-5f);
    // About 120 more frames shrink the gap far below the tolerance, so the bar has settled at 0.4.
    Run(2.0);
    EXPECT_NEAR(bar.fillAmount, 0.4f, 1e-4f);
    EXPECT_EQ(TextNamed("numberEnemies").text, "Target: 4 / 10");
}

TEST_F(HuntingResults, ACounterThatPassesTheTargetWithoutMeetingItDoesNotClear) {
    ArmLevel(2);
    // The clear needs the counter to equal the target. Jumping from 0 to one past it skips that
    // value, so nothing is paid, marked or shown.
    CountKills(control().totalEnemies + 1);
    Run(4.0);
    EXPECT_FALSE(Shown("CongrtulationsPanel"));
    EXPECT_FALSE(Shown("winPanel"));
    EXPECT_FALSE(store().HasKey("Fail"));
    EXPECT_EQ(store().GetInt("gold", 0), 0);
    EXPECT_FALSE(store().HasKey("level2"));
}

// A component of the level that reads the blackboard when it starts.
class BlackboardProbe : public Component {
  public:
    // The fallback of 99 is a value the level does not write here, so a missing key, or a Start
    // that did not run, shows up as 99 in the checks.
    void Start() override {
        const ProgressStore& store = Runtime::Current().Store();
        totalEnemies = store.GetInt("TotalEnemies", 99);
        enemyKilled = store.GetInt("EnemyKilled", 99);
        playerKill = store.GetInt("PlayerKill", 99);
    }
    int totalEnemies = 99, enemyKilled = 99, playerKill = 99;
};

TEST_F(HuntingResults, TheStartClearsWhatThePreviousLevelLeftOnTheBlackboard) {
    // Left by a level where the player died after seven of seven kills.
    store().SetInt("TotalEnemies", 7);
    // Seven of seven kills would count as a clear and the flag below as a death, so either
    // leftover could end the new level at once.
    store().SetInt("EnemyKilled", 7);
    store().SetInt("PlayerKill", 1);
    StartLevel(2);
    // Added after the scene is loaded but before its first frame, so its Start reads the store
    // during that frame, when the old values must already be gone.
    BlackboardProbe& probe = runtime.CreateObject("Probe").AddComponent<BlackboardProbe>();
    runtime.Step(kFrame);
    // Zero kills cannot equal a target of -1, so the level cannot clear before its real target is
    // written.
    EXPECT_EQ(probe.totalEnemies, -1);
    EXPECT_EQ(probe.enemyKilled, 0);
    EXPECT_EQ(probe.playerKill, 0);
    // Longer than both sequences: the win panel comes within four seconds of a clear and the lose
    // panel five seconds after a death.
    Run(6.0);
    EXPECT_FALSE(Shown("losePanel"));
    EXPECT_FALSE(Shown("CongrtulationsPanel"));
    EXPECT_FALSE(Shown("winPanel"));
    EXPECT_TRUE(Shown("HudSystem"));
}

TEST_F(HuntingResults, EveryPerLevelTableHasAnEntryPerLevelAndTheLastLevelHidesNext) {
    const auto levels = static_cast<std::size_t>(game::LastLevel());
    ArmLevel(game::LastLevel());
    // These lists run parallel, one entry per level. Adding a level means extending each of them,
    // and the timer amounts as well.
    EXPECT_EQ(control().Levels().AnimalNames.size(), levels);
    EXPECT_EQ(control().Levels().playerMain.size(), levels);
    EXPECT_EQ(control().Levels().levelSpawn.size(), levels);
    EXPECT_EQ(control().Levels().LevelWaveManagers.size(), levels);
    EXPECT_EQ(control().Hud().TimeModeManager->LevelTimerAmount.size(), levels);
    EXPECT_FALSE(Shown("NextButton"));
    // The check above would also pass because the win panel around the button is hidden. The
    // button's own flag shows that the last level switched it off.
    EXPECT_FALSE(runtime.FindIncludingInactive("NextButton")->activeSelf());
    EXPECT_FALSE(runtime.FindIncludingInactive("TapToContinue_Next")->activeSelf());
}

TEST_F(HuntingResults, LaterLevelsBringMoreAnimalsMorePredatorsAndLongerShots) {
    // Only the two ends of the campaign are compared, so a single level in between may be easier
    // than the one before it.
    const auto& early = scenes::HuntingLevel(2);
    const auto& late = scenes::HuntingLevel(59);
    EXPECT_GT(late.KillTarget(), early.KillTarget());
    EXPECT_GT(late.PredatorCount(), early.PredatorCount());
    EXPECT_GT(late.FarthestShot(), early.FarthestShot());
    EXPECT_GT(scenes::HuntingLevel(60).herdPlan.scrollSpeed, scenes::HuntingLevel(1).herdPlan.scrollSpeed);
    for (int level = 1; level <= game::LastLevel(); ++level) {
        const auto& plan = scenes::HuntingLevel(level);
        if (plan.herd) {  // the herd and its extra herd hold at least the kill target
            EXPECT_GE(plan.herdPlan.runners + plan.herdPlan.extraRunners, plan.KillTarget()) << level;
        }
        // Asked of wave levels as well as herd levels, because time mode can be played on both.
        EXPECT_GT(plan.timeLimit, 0) << level;
    }
}

// --- failing ------------------------------------------------------------------------

TEST_F(HuntingResults, APredatorKillsThePlayerAndTheLosePanelShowsFiveSecondsLaterFrozen) {
    ArmLevel(6);
    kit::NpcAi* predator = nullptr;
    // No predator has to be there when the level arms, so the search is repeated each frame for up
    // to three seconds. If there are several, the last one found is used.
    ASSERT_TRUE(RunUntil(3.0, [&] {
        for (kit::NpcAi* ai : runtime.FindComponents<kit::NpcAi>())
            if (ai->temper == kit::NpcTemper::Predator) predator = ai;
        return predator != nullptr;
    }));
    // Bring the lion within its notice of the player, who stands still.
    const Transform& player = kit::PlayerBody::instance->transform();
    predator->transform().SetPosition(player.Position() + player.Forward() * 12.0f);
    // Here the test does not write the death flag. The animal has to reach the player and kill him
    // through its own behaviour, which may take up to 30 seconds.
    ASSERT_TRUE(RunUntil(30.0, [&] { return store().GetInt("PlayerKill", 0) == 1; }));
    ASSERT_TRUE(RunUntil(0.1, [&] { return store().GetInt("Fail", 0) == 2; }));
    // Taken on the frame the failure is recorded, so the five seconds are measured from the
    // failure and not from the moment the animal was moved.
    const double failedAt = runtime.Clock().time;
    EXPECT_FALSE(Shown("HudSystem"));
    EXPECT_FALSE(Shown("switchControls"));
    EXPECT_FALSE(kit::PlayerBody::instance->gameObject().activeInHierarchy());

    // Stops just short of five seconds to show that the panel is not early; the short wait after
    // it shows that it is not late.
    Run(4.9);
    EXPECT_FALSE(Shown("losePanel"));
    ASSERT_TRUE(RunUntil(0.3, [&] { return Shown("losePanel"); }));
    // Two and a half frames of tolerance, about 0.04 seconds, since the panel can only appear on a
    // whole frame.
    EXPECT_NEAR(runtime.Clock().time - failedAt, 5.0, 2.5 / 60.0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("All_Animals"));
    EXPECT_EQ(store().GetInt("gold", 0), 0);
}

TEST_F(HuntingResults, TheFailHidesThePlayingInterfaceAtOnceAndTheAnimalsWithTheLosePanel) {
    ArmLevel(5);
    ExpectHiddenBy(
        [&] {
            store().SetInt("PlayerKill", 1);
            runtime.Step(kFrame);
        },
        {"HudSystem", "GallopSound", "VehicleCanvas", "minimap", "gameplayPanel", "switchControls"});
    EXPECT_FALSE(control().Hud().targetMarkers->IsEnabled());
    EXPECT_FALSE(kit::PlayerBody::instance->gameObject().activeInHierarchy());
    // The animals outlast the interface: they stay up through the whole delay and go down together
    // with the arrival of the panel.
    Run(4.9);
    EXPECT_TRUE(Shown("All_Animals"));
    ASSERT_TRUE(RunUntil(0.2, [&] { return Shown("losePanel"); }));
    EXPECT_FALSE(Shown("All_Animals"));
}

TEST_F(HuntingResults, TimeModeCountsDownPausesAndFailsOnceWhenTimeIsUp) {
    ArmLevel(2, 1);
    // Written out rather than read from the level's plan, so a changed limit has to be changed
    // here too.
    const int limit = 25;  // level 2's limit
    auto& timer = *control().Hud().TimeModeManager;
    ASSERT_TRUE(RunUntil(4.0, [&] { return !Shown("StartLoadingPanel"); }));  // playable from here
    ASSERT_TRUE(Shown("Timer"));
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("Timer").text, "00:00:24");  // the first counted frame drops the fraction

    Run(1.0);
    ASSERT_TRUE(Click("OnPause"));
    // Compared for exact equality below, because a paused countdown must not lose even one frame
    // in these two seconds.
    const float paused = timer.timeLeft;
    Run(2.0);
    EXPECT_EQ(timer.timeLeft, paused);
    ASSERT_TRUE(Click("OnResume"));
    Run(1.0);
    EXPECT_LT(timer.timeLeft, paused);

    // More than two seconds of the limit are already used, so limit + 1 leaves room to spare.
    ASSERT_TRUE(RunUntil(limit + 1.0, [&] { return timer.hasCalledfailed; }));
    EXPECT_LE(timer.timeLeft, 0.0f);
    // Each frame takes off 1/60 second, so the time ends at most about one frame below zero. The
    // bound of two frames leaves room for rounding and still catches a countdown that runs on.
    EXPECT_GT(timer.timeLeft, -1.0f / 30.0f);
    ASSERT_TRUE(RunUntil(5.5, [&] { return Shown("losePanel"); }));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Running out of time leaves no code in the store, unlike death, which writes 2, and a clear,
    // which writes 3.
    EXPECT_FALSE(store().HasKey("Fail"));
}

TEST_F(HuntingResults, ClassicModeKeepsTheCountdownHidden) {
    ArmLevel(2, 0);
    Run(1.0);
    EXPECT_FALSE(Shown("Timer"));
    EXPECT_FALSE(control().Hud().TimeModeManager->decreaseTimer);
}

TEST_F(HuntingResults, DeathAndLastKillInOneFrameStartBothSequences) {
    ArmLevel(2);
    CountKills(control().totalEnemies);
    store().SetInt("PlayerKill", 1);
    // Both results are written before this one step, so the controller meets the death and the
    // finished count in the same frame. The code 3 then overwrites the 2.
    runtime.Step(kFrame);
    EXPECT_EQ(store().GetInt("Fail", 0), 3);  // the clear is tested after the death
    EXPECT_EQ(store().GetInt("gold", 0), 200);
    EXPECT_TRUE(Shown("CongrtulationsPanel"));
    ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("level2", 0), 1);
    // Neither sequence cancels the other. The win panel comes first, the lose panel about a second
    // later over it, and the lose panel's freeze is what holds at the end.
    ASSERT_TRUE(RunUntil(2.0, [&] { return Shown("losePanel"); }));
    EXPECT_TRUE(Shown("winPanel"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(HuntingResults, MainMenuFromTheFrozenLosePanelLoadsSceneOneSevenSecondsLater) {
    ArmLevel(2);
    Die();
    ASSERT_TRUE(Click("OnMainMenu"));
    EXPECT_TRUE(Shown("loadingPanel"));
    // Die left the time scale at 0, and the button sets it back to 1 at once, before the scene
    // changes.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Run(6.9);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kHuntingScene);
    ASSERT_TRUE(RunUntil(0.3, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
}

// --- skip ---------------------------------------------------------------------------

class SkipLevel : public HuntingResults, public ::testing::WithParamInterface<int> {};

TEST_P(SkipLevel, AWatchedAdvertisementSkipsTheFailedLevelAndMarksTheClassicKey) {
    const int timeMode = GetParam();
    // Set to 1 beforehand so that the 0 checked below must have been written by the level or the
    // skip. The fallback of -1 there tells a missing key from a stored 0.
    store().SetInt("Tutorial", 1);
    ArmLevel(4, timeMode);
    Die();
    // Comes after the death, because failing may bring up an advertisement of its own that has to
    // end first.
    AdsReady();
    ASSERT_TRUE(Click("SkipLevel"));
    // The level number moves on only when the advertisement has been watched, so this wait covers
    // its whole showing.
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("LevelCount", 0) == 5; }));
    EXPECT_EQ(store().GetInt("level4", 0), 1);
    // Even in time mode the skip marks "level4", whereas a time mode clear marks the "TimeLevel"
    // key.
    EXPECT_FALSE(store().HasKey("TimeLevel4"));
    EXPECT_EQ(store().GetInt("Chapter", 0), 1);
    EXPECT_EQ(store().GetInt("Tutorial", -1), 0);
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_FALSE(Shown("losePanel"));
    EXPECT_FALSE(runtime.FindIncludingInactive("SkipLevelButton")->GetComponent<Button>()->interactable);
    // The skip waits its seven real seconds even under the frozen lose panel.
    const auto loads = runtime.SceneLoadCount();
    Run(6.9);
    EXPECT_EQ(runtime.SceneLoadCount(), loads);
    // The load count is watched because the skip loads the hunting scene again, and the scene
    // index would look the same before and after.
    ASSERT_TRUE(RunUntil(0.3, [&] { return runtime.SceneLoadCount() > loads; }));
    runtime.Step(kFrame);
    EXPECT_EQ(control().levelNumber, 5);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndTimeMode, SkipLevel, ::testing::Values(0, 1));

// The skip's chapter comes from the multiplier of a clear in this scene, not from the level.
struct SkipChapterCase {
    int level;
    bool clearedFirst;  // the player died after clearing the level
    int chapter;
};

class SkipChapter : public HuntingResults, public ::testing::WithParamInterface<SkipChapterCase> {};

TEST_P(SkipChapter, ComesFromTheGoldMultiplierOfTheScene) {
    const SkipChapterCase& c = GetParam();
    ArmLevel(c.level);
    // Clear and death happen in the same loaded scene, so what the clear worked out is still there
    // when the skip reads it.
    if (c.clearedFirst) ClearByCount();
    Die();
    // The clear has already stored a chapter. The 9 replaces it, so the value read at the end can
    // only come from the skip.
    store().SetInt("Chapter", 9);
    AdsReady();
    ASSERT_TRUE(Click("SkipLevel"));
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("LevelCount", 0) == c.level + 1; }));
    EXPECT_EQ(store().GetInt("Chapter", 0), c.chapter);
}

// Level 12 without a clear gives chapter 1 although it is past the first ten, and level 52 gives 3
// only because it was cleared first.
INSTANTIATE_TEST_SUITE_P(FailedAndClearedThenFailed, SkipChapter,
                         ::testing::Values(SkipChapterCase{12, false, 1}, SkipChapterCase{31, true, 1},
                                           SkipChapterCase{52, true, 3}));

TEST_F(HuntingResults, SkippingTheLastLevelLeavesForTheMenuInsteadOfALevelThatIsNotThere) {
    ArmLevel(60);
    Die();
    AdsReady();
    ASSERT_TRUE(Click("SkipLevel"));
    // The counter still moves on to 61, a level that does not exist, and level 60 is still marked.
    // Only the scene that follows differs.
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("LevelCount", 0) == 61; }));
    EXPECT_EQ(store().GetInt("level60", 0), 1);
    ASSERT_TRUE(RunUntil(7.5, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
}

TEST_F(HuntingResults, SkipWithoutAReadyAdvertisementIsGreyedAndKeepsTheLevel) {
    ArmLevel(4);
    Die();
    AdsUnready();
    const auto loads = runtime.SceneLoadCount();
    Button& skip = *runtime.FindIncludingInactive("SkipLevelButton")->GetComponent<Button>();
    // The button is greyed through the state of the advertisements. Its own interactable flag
    // stays true, as the last check shows, whereas a used skip turns that flag off.
    EXPECT_FALSE(skip.IsInteractable());
    EXPECT_FALSE(Click("SkipLevel"));
    // Longer than the seven seconds a real skip takes, so a load that was started by mistake would
    // show.
    Run(10.0);
    EXPECT_FALSE(NoAdNoticeShown());
    EXPECT_EQ(store().GetInt("LevelCount", 0), 4);
    EXPECT_FALSE(store().HasKey("level4"));
    EXPECT_TRUE(Shown("losePanel"));
    EXPECT_EQ(runtime.SceneLoadCount(), loads);
    EXPECT_TRUE(runtime.FindIncludingInactive("SkipLevelButton")->GetComponent<Button>()->interactable);
}

// --- clear and rewards -------------------------------------------------------------

TEST_F(HuntingResults, ClearPaysByTheTensOfTheLevelAndSetsTheChapter) {
    struct Case {
        int level, gold, chapter;
    };
    // The rows fit 200 gold plus 50 for each full ten of the level: 9 pays 200, 10 pays 250 and 60
    // pays 200 + 6 * 50 = 500. Levels 9 and 10 sit on either side of a step.
    for (const Case c : {Case{9, 200, 1}, Case{10, 250, 2}, Case{60, 500, 1}}) {
        SCOPED_TRACE(c.level);
        // The store keeps its values when a level is loaded, so without this the second case would
        // read 200 + 250 = 450.
        store().SetInt("gold", 0);
        ArmLevel(c.level);
        ClearByCount();
        EXPECT_EQ(store().GetInt("gold", 0), c.gold);
        EXPECT_EQ(store().GetInt("Chapter", 0), c.chapter);
        EXPECT_EQ(TextNamed("scoreText").text, std::to_string(c.gold));
        EXPECT_EQ(store().GetInt("level" + std::to_string(c.level), 0), 1);
    }
}

TEST_F(HuntingResults, TheClearHidesThePlayingInterfaceAtOnceAndTheControlsFourSecondsLater) {
    ArmLevel(5);
    ExpectHiddenBy(
        [&] {
            // Only the count is written, and a single frame has to take the interface down.
            // ClearByCount would step on to the win panel and hide the order of events.
            CountKills(control().totalEnemies);
            runtime.Step(kFrame);
        },
        {"HudSystem", "minimap", "GallopSound", "gameplayPanel", "VehicleCanvas", "FirstTimeNextTutorial"});
    EXPECT_TRUE(Shown("CongrtulationsPanel"));
    EXPECT_FALSE(control().Hud().targetMarkers->IsEnabled());
    // First stage: the animals and the congratulations go down together about three seconds after
    // the clear.
    Run(2.9);
    EXPECT_TRUE(Shown("All_Animals"));
    ASSERT_TRUE(RunUntil(0.2, [&] { return !Shown("All_Animals"); }));
    EXPECT_FALSE(Shown("CongrtulationsPanel"));
    // Second stage: the player's controls stay up for about one second more, so they outlast the
    // animals.
    Run(0.9);
    EXPECT_TRUE(Shown("playerControls"));
    ASSERT_TRUE(RunUntil(0.3, [&] { return !Shown("playerControls"); }));
}

TEST_F(HuntingResults, AClearResetsTheHuntingTutorialFlag) {
    store().SetInt("Tutorial", 1);
    ArmLevel(3);
    CountKills(control().totalEnemies);
    // One frame is enough, so the flag is reset with the clear itself and not when the win panel
    // comes.
    runtime.Step(kFrame);
    EXPECT_EQ(store().GetInt("Tutorial", -1), 0);
}

TEST_F(HuntingResults, AHerdClearedBeforeItArrivedRunsOffAndTheGroundStops) {
    ArmLevel(5);
    ClearByCount();
    EXPECT_TRUE(log.Contains("Level1Clear CALLED"));
    EXPECT_FALSE(control().World().Level1LeftRightMove->IsEnabled());
    const Transform& herd = control().World().Level1Animals->transform;
    // The herd is still on its way when the win panel is already up, so its live position is
    // followed for up to six more seconds. The ground is checked last, once the herd is far off.
    ASSERT_TRUE(RunUntil(6.0, [&] { return herd.localPosition.z > 99.9f; }));
    EXPECT_EQ(control().World().Level1MoveTexture->scrollSpeedY, 0.0f);
}

TEST_F(HuntingResults, ClearingAWaveLevelRemovesItsSpawnersAndAnimals) {
    ArmLevel(8);
    CountKills(control().totalEnemies);
    runtime.Step(kFrame);
    EXPECT_TRUE(log.Contains("Level1Clear CALLED: 8"));
    // The clear's own frame writes the log line; the spawners and their animals are checked as
    // gone one frame later.
    runtime.Step(kFrame);
    EXPECT_FALSE(control().World().LevelSpawnParent);
    // Inactive animals are searched as well, so hiding them instead of removing them would not
    // pass.
    EXPECT_TRUE(runtime.FindComponents<kit::NpcAi>(true).empty());
}

TEST_F(HuntingResults, AnInterstitialFollowsTheClearFromLevelThreeOn) {
    for (const auto& [level, asked] : {std::pair{2, 0}, std::pair{3, 1}}) {
        SCOPED_TRACE(level);
        ArmLevel(level);
        // Loading a level or an earlier round may have left an advertisement showing, and it must
        // not be counted in this round.
        ASSERT_TRUE(RunUntil(6.0, [&] { return !sim.CurrentShowing().active; }));
        // One is loaded for level 2 too, so its zero comes from the level and not from an empty
        // stock.
        sim.MakeReady(AdKind::Interstitial);
        // The simulator's counter runs on over both rounds, so only the difference is compared.
        const int before = sim.Counters().interstitialPresents;
        CountKills(control().totalEnemies);
        Run(2.9);
        EXPECT_EQ(sim.Counters().interstitialPresents, before);
        EXPECT_TRUE(Shown("CongrtulationsPanel"));
        Run(0.2);
        EXPECT_EQ(sim.Counters().interstitialPresents, before + asked);
        EXPECT_FALSE(Shown("CongrtulationsPanel"));
        // Level 2 logs this as well, although nothing is presented there.
        EXPECT_TRUE(log.Contains("ShowLevelClearAds"));
    }
}

TEST_F(HuntingResults, ClearInTimeModeMarksTheTimeLevelKey) {
    ArmLevel(7, 1);
    ClearByCount();
    // The two modes keep separate progress, so clearing level 7 against the clock leaves its
    // classic key unset.
    EXPECT_EQ(store().GetInt("TimeLevel7", 0), 1);
    EXPECT_FALSE(store().HasKey("level7"));
}

TEST_F(HuntingResults, ADoubledRewardPaysTheLevelGoldOnceMore) {
    ArmLevel(12);
    ClearByCount();
    ASSERT_EQ(store().GetInt("gold", 0), 250);
    AdsReady();
    ASSERT_TRUE(Click("Get2XCoins"));
    // Level 12 pays 250 on the clear and the same again after the advertisement, 500 in all.
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("gold", 0) == 500; }));
    EXPECT_TRUE(Shown("DoubleRewardRecievedPanel"));
    EXPECT_EQ(TextNamed("totalGoldText").text, "500");
    // The button cannot pay twice.
    EXPECT_FALSE(Click("Get2XCoins"));
    Run(8.0);
    EXPECT_EQ(store().GetInt("gold", 0), 500);
}

TEST_F(HuntingResults, ADoubledRewardWithoutAdvertisementIsGreyedAndPaysNothing) {
    ArmLevel(12);
    ClearByCount();
    AdsUnready();
    EXPECT_FALSE(
        runtime.FindIncludingInactive("Get2xRewardButton")->GetComponent<Button>()->IsInteractable());
    // The press itself is refused, so no advertisement is asked for and the gold stays at what the
    // clear paid.
    EXPECT_FALSE(Click("Get2XCoins"));
    Run(8.0);
    EXPECT_FALSE(NoAdNoticeShown());
    EXPECT_EQ(store().GetInt("gold", 0), 250);
    EXPECT_TRUE(runtime.FindIncludingInactive("Get2xRewardButton")->GetComponent<Button>()->interactable);
}

TEST_F(HuntingResults, TheBonusGrantRaisesTheLevelRewardAndAFollowingDoubleUsesIt) {
    ArmLevel(12);
    ClearByCount();
    game::RewardIndex* multiplier = nullptr;
    // The multiplier is built by hand on a new object, so the test can choose the bonus without
    // playing the panel that normally offers it.
    runtime.Instantiate([&](GameObject& panel) { multiplier = &panel.AddComponent<game::RewardIndex>(); });
    multiplier->Index3();
    control()._Get2XCoinsPanel();
    // The clear paid 250. The grant then pays the level's 250 plus a bonus of 600, which makes
    // 1100.
    EXPECT_EQ(store().GetInt("gold", 0), 250 + 250 + 600);
    control()._Get2XCoins();
    // The grant raised the level's reward to 850, so doubling pays 850 and not 250: 250 + 850 +
    // 850 = 1950. Both calls pay at once, without a frame in between.
    EXPECT_EQ(store().GetInt("gold", 0), 250 + 850 + 850);
}

// --- next level ---------------------------------------------------------------------

struct NextCase {
    int level;
    const char* operation;
    bool adsReady;
};

class NextLevel : public HuntingResults, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, GoesThroughTheLoadingScreensToTheNextLevel) {
    const NextCase& c = GetParam();
    // Set before the level is entered, so the clear already meets this state of the
    // advertisements.
    c.adsReady ? AdsReady() : AdsUnready();
    ArmLevel(c.level);
    // The screen that covered the first entry is down by now.
    ASSERT_TRUE(RunUntil(4.0, [&] { return !Shown("OtherCanvas"); }));
    ClearByCount();
    ASSERT_TRUE(Click(c.operation));
    // The level number moves on with the press itself; the scenes loaded later read it from the
    // store.
    EXPECT_EQ(store().GetInt("LevelCount", 0), c.level + 1);
    EXPECT_FALSE(game::GameplayControl::loadingGameplay);
    EXPECT_TRUE(Shown("OtherCanvas"));
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_EQ(store().GetInt("DirectLevelSelection", 0), 1);
    EXPECT_EQ(store().GetInt("InGame", 0), 1);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);

    // A next level below 3 is loaded directly and later ones pass through the intermediate scene:
    // 1 + 1 = 2 goes straight in, 3 + 1 = 4 does not.
    const int expectedScene = c.level + 1 < 3 ? scenes::kHuntingScene : scenes::kIntermediateLoadingScene;
    // ArmLevel made the first load, so a count above 1 is the one the button caused.
    ASSERT_TRUE(RunUntil(2.5, [&] { return runtime.SceneLoadCount() > 1; }));
    EXPECT_EQ(runtime.ActiveSceneIndex(), expectedScene);
    ASSERT_TRUE(RunUntil(
        8.0, [&] { return runtime.ActiveSceneIndex() == scenes::kHuntingScene && ArmedAndCounting(); }));
    EXPECT_EQ(control().levelNumber, c.level + 1);
    // A later entry has no entering screen: the level's interface is on at once.
    EXPECT_FALSE(Shown("OtherCanvas"));
    EXPECT_TRUE(control().Hud().GameplayCanvas->IsEnabled());
}

// Each level is left once by either button, with advertisements ready for one and not for the
// other.
INSTANTIATE_TEST_SUITE_P(NextAndTapToContinue, NextLevel,
                         ::testing::Values(NextCase{1, "OnWinNext", true},
                                           NextCase{1, "TAPTOCONTINUE_NEXT", false},
                                           NextCase{3, "OnWinNext", false},
                                           NextCase{3, "TAPTOCONTINUE_NEXT", true}));

// A loading screen that never loads: NEXT still gets the player on after seven real
// seconds, not before; tap-to-continue has no such fallback.
struct FallbackCase {
    const char* operation;
    bool loads;
};

class NextFallback : public HuntingResults, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(NextFallback, LoadsTheLevelAfterSevenRealSecondsOnlyFromNext) {
    const FallbackCase& c = GetParam();
    ArmLevel(2);
    ClearByCount();
    // Removes the component that would load the next scene, so any load seen from here on comes
    // from the button's own fallback.
    runtime.Destroy(*runtime.FindIncludingInactive("OtherCanvas")->GetComponent<game::GameplayLoading>());
    runtime.Step(kFrame);
    const auto loads = runtime.SceneLoadCount();
    ASSERT_TRUE(Click(c.operation));
    // Freezes game time, so a fallback that waited in game seconds would not fire.
    Time::SetTimeScale(0.0f);
    Run(6.9);
    EXPECT_EQ(runtime.SceneLoadCount(), loads);
    // The result of the wait is compared instead of asserted, because for tap-to-continue the
    // right outcome is that no load happens.
    EXPECT_EQ(RunUntil(0.3, [&] { return runtime.SceneLoadCount() > loads; }), c.loads);
    if (!c.loads) return;
    // The fallback goes straight to the hunting scene, although by the rule in NextLevel level 3
    // would pass through the intermediate one.
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kHuntingScene);
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    EXPECT_EQ(control().levelNumber, 3);
}

INSTANTIATE_TEST_SUITE_P(NextAndTapToContinue, NextFallback,
                         ::testing::Values(FallbackCase{"OnWinNext", true},
                                           FallbackCase{"TAPTOCONTINUE_NEXT", false}));

// --- pause ----------------------------------------------------------------------------

TEST_F(HuntingResults, PauseFreezesAndResumeBringsTheMapBackExceptOnLevelOne) {
    // Level 1 has no minimap after arming, so resuming must not switch one on. Level 2 has one,
    // which has to come back.
    for (const auto& [level, mapBack] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(level);
        // The sound setting is on, so a volume of 1 after resuming means the pause's silence was
        // undone.
        store().SetInt("Sound", 1);
        ArmLevel(level);
        ASSERT_TRUE(Click("OnPause"));
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_EQ(AudioListener::Volume(), 0.0f);
        EXPECT_TRUE(Shown("pausePanel"));
        EXPECT_FALSE(Shown("minimap"));
        ASSERT_TRUE(Click("OnResume"));
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(AudioListener::Volume(), 1.0f);
        EXPECT_FALSE(Shown("pausePanel"));
        EXPECT_EQ(Shown("minimap"), mapBack);
    }
}

}  // namespace
}  // namespace ws::play
