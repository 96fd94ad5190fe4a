// The missions played headless through the menu, as a player goes: the briefing,
// the mission won by autoplay, and every way back to the menu.
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/missions/GameController.h"
#include "game/missions/MissionTables.h"
#include "game/weapons/WeaponData.h"
#include "kit/Autoplay.h"
#include "kit/MissionPlayer.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

// Fixture for whole journeys between menu and mission. Progress lives in the store, so a test
// arranges its past by writing star flags and LevelCount there, then presses handlers by name and
// waits for scenes and panels to change.
class MissionPlay : public HuntingPlay {
  protected:
    // Autoplay is switched by a free function, outside the fixture's runtime, so it could outlast
    // the test. Turning it off here also covers a test that an ASSERT ended early.
    ~MissionPlay() override { kit::SetAutoplay(false); }

    // The start scene is loaded and left to reach the menu by itself; the extra step gives the
    // menu a frame before anything is clicked. A failed ASSERT in here leaves only this helper,
    // not the calling test.
    void OpenMenu() {
        runtime.LoadSceneNow(scenes::kStartScene);
        ASSERT_TRUE(RunUntil(10.0, [&] { return InMenu(); }));
        runtime.Step(kFrame);
    }
    bool InMenu() const { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }
    bool InMission() const { return runtime.ActiveSceneIndex() == scenes::kMissionScene; }
    game::GameController& mission() { return *runtime.FindComponents<game::GameController>().front(); }
    // Back from a mission through the start screen to the menu's first frame.
    void BackToMenu() {
        ASSERT_TRUE(RunUntil(10.0, [&] { return InMenu(); }));
        Run(0.1);
    }
    // Counts the kills instead of shooting. The enemy total is read at the moment of the call, so
    // the mission must already have been loaded and run briefly, as the callers do.
    void WinNow() {
        CountKills(store().GetInt("TotalEnemies", 0));
        ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    }
    std::string Text(const std::string& name) { return TextNamed(name).text; }
    // Every mission before this one won with all its stars, so the briefing opens it.
    void OpenUpTo(int mission) {
        // OpenUpTo(5) writes twelve flags, L1S1 to L4S3, and leaves mission 5 itself unwon.
        for (int won = 1; won < mission; ++won)
            for (int star = 1; star <= 3; ++star)
                store().SetInt("L" + std::to_string(won) + "S" + std::to_string(star), 1);
    }
};

TEST_F(MissionPlay, FromTheBriefingToTheWinPanelByAutoplayAndOnToTheNextBriefing) {
    OpenMenu();
    ASSERT_TRUE(Click("OnMissions"));
    EXPECT_TRUE(Shown("missionPanel"));
    EXPECT_EQ(Text("missionNumber"), "Mission 1");
    EXPECT_EQ(Text("objective"), "Kill 2 poachers");
    EXPECT_EQ(Text("goldReward"), "150 cash + 5 gold");
    // The armoury's first rifle and shotgun are the ones equipped on a first run.
    EXPECT_TRUE(Shown("PrimaryWeapon1"));
    EXPECT_FALSE(Shown("PrimaryWeapon2"));
    EXPECT_TRUE(Shown("SecondaryWeapon1"));

    ASSERT_TRUE(Click("OnStart"));
    EXPECT_TRUE(Shown("loadingPanel"));
    ASSERT_TRUE(RunUntil(6.0, [&] { return InMission(); }));
    ASSERT_TRUE(RunUntil(1.0, [&] { return Shown("tapStart"); }));
    ASSERT_TRUE(Click("TapClick"));
    // Switched on only after the tap, so the briefing, the loading and the tap are driven by the
    // test's own clicks.
    kit::SetAutoplay(true);
    ASSERT_TRUE(RunUntil(170.0, [&] { return Shown("winPanel"); })) << Text("numberEnemies");
    EXPECT_EQ(store().GetInt("L1S1", 0), 1);
    // The purse holds exactly what the briefing promised, 150 cash and 5 gold, so a reward paid
    // twice or not at all would show here.
    EXPECT_EQ(store().GetInt("cash", 0), 150);
    EXPECT_EQ(store().GetInt("gold", 0), 5);
    EXPECT_GE(store().GetInt("EnemyKilled", 0), 2);
    EXPECT_GT(store().GetFloat("PlayerMax", 0.0f), 0.0f);
    kit::SetAutoplay(false);

    ASSERT_TRUE(Click("OnWinNext"));
    // The saved number moves on with the click itself, before the menu has loaded; the briefing
    // opened there must then name mission 2.
    EXPECT_EQ(store().GetInt("LevelCount", 0), 2);
    BackToMenu();
    EXPECT_TRUE(Shown("missionPanel"));
    EXPECT_EQ(Text("missionNumber"), "Mission 2");
    EXPECT_EQ(Text("goldReward"), "170 cash + 7 gold");
    EXPECT_FALSE(Shown("MissionNotice"));
}

TEST_F(MissionPlay, TheArmouryOpenedFromTheBriefingReturnsToItWithTheWeaponEquippedThere) {
    OpenMenu();
    ASSERT_TRUE(Click("OnMissions"));
    ASSERT_TRUE(Click("OnWeaponSelectionP"));
    // The flag reads 1 while the armoury is visited from the briefing and must be back at 0 after
    // leaving, or a later visit would start from a stale value.
    EXPECT_EQ(store().GetInt("WeaponStore", 0), 1);
    EXPECT_TRUE(Shown("shopPanel"));
    EXPECT_FALSE(Shown("missionPanel"));
    game::WeaponData& armoury = *game::WeaponData::instance;
    // Unlocking first takes the price of the third rifle out of the test. The rifle is chosen
    // before OnEquip, which takes no argument and so relies on that choice.
    armoury.UnlockAllWeapons();
    armoury.OnRifle3();
    armoury.OnEquip();
    ASSERT_TRUE(Click("OnBackGunshop"));
    EXPECT_EQ(store().GetInt("WeaponStore", 0), 0);
    EXPECT_TRUE(Shown("missionPanel"));
    EXPECT_TRUE(Shown("PrimaryWeapon3"));
    EXPECT_FALSE(Shown("PrimaryWeapon1"));
    ASSERT_TRUE(Click("OnBack"));
    EXPECT_FALSE(Shown("missionPanel"));
    EXPECT_TRUE(Shown("MainPanel1"));
}

TEST_F(MissionPlay, ARefusedChapterGateLandsOnTheBriefingSayingWhatIsMissing) {
    // Nine missions at two stars make 18, L1S3 makes 19, and the win below lifts the sum to 21,
    // one short of the 22 the gate asks for.
    for (int mission = 1; mission <= 9; ++mission) {
        store().SetInt("L" + std::to_string(mission) + "S1", 1);
        store().SetInt("L" + std::to_string(mission) + "S2", 1);
    }
    store().SetInt("L1S3", 1);  // 19 stars; mission 10 won healthy brings two more
    store().SetInt("LevelCount", 10);
    runtime.LoadSceneNow(scenes::kMissionScene);
    Run(0.1);
    WinNow();
    ASSERT_TRUE(Click("OnWinNext"));
    BackToMenu();
    // A refused gate leaves the number at 10, so the briefing returns to the mission just won.
    EXPECT_EQ(store().GetInt("LevelCount", 0), 10);
    EXPECT_TRUE(Shown("missionPanel"));
    EXPECT_EQ(Text("missionNumber"), "Mission 10");
    ASSERT_TRUE(Shown("MissionNotice"));
    EXPECT_NE(Text("MissionNotice").find("needs 22 stars from missions 1 to 10. You have 21"),
              std::string::npos)
        << Text("MissionNotice");

    // The arrows lead back to a mission of the chapter to collect the missing star.
    ASSERT_TRUE(Click("OnPreviousMission"));
    EXPECT_EQ(Text("missionNumber"), "Mission 9");
    EXPECT_EQ(Text("MissionStars"), "STARS 2 / 3");
    EXPECT_FALSE(Shown("MissionNotice"));
    // The first click goes from 9 back to 10; the second tries for 11, is refused at 21 stars, and
    // so stays on 10 with the notice showing.
    ASSERT_TRUE(Click("OnNextMission"));
    ASSERT_TRUE(Click("OnNextMission"));
    EXPECT_EQ(Text("missionNumber"), "Mission 10");
    EXPECT_TRUE(Shown("MissionNotice"));
    // The 22nd star is written while the briefing is open, and the next click passes the gate, so
    // the stars must be counted afresh by then.
    store().SetInt("L10S3", 1);
    ASSERT_TRUE(Click("OnNextMission"));
    EXPECT_EQ(Text("missionNumber"), "Mission 11");
    EXPECT_EQ(store().GetInt("LevelCount", 0), 11);
    // This refusal has another reason: the stars suffice for mission 11, but 11 has not been won.
    ASSERT_TRUE(Click("OnNextMission"));
    EXPECT_EQ(Text("missionNumber"), "Mission 11");
    EXPECT_EQ(Text("MissionNotice"), "Win mission 11 to open the next one.");
}

TEST_F(MissionPlay, RestartPlaysTheSameMissionAgainAndQuitLandsOnTheMainPanels) {
    OpenUpTo(5);
    store().SetInt("LevelCount", 5);
    runtime.LoadSceneNow(scenes::kMissionScene);
    Run(0.1);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(Click("OnPauseRestart"));
    BackToMenu();
    // Restart passes through the menu, which must go on loading by itself; stopping at the
    // briefing would fail here and in the wait for the mission.
    EXPECT_TRUE(Shown("loadingPanel"));
    ASSERT_TRUE(RunUntil(6.0, [&] { return InMission(); }));
    EXPECT_EQ(store().GetInt("LevelCount", 0), 5);
    Run(0.1);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(Click("OnPauseQuit"));
    BackToMenu();
    EXPECT_FALSE(Shown("missionPanel"));
    EXPECT_TRUE(Shown("MainPanel1"));
}

// The hunting levels share the saved number: a fresh player who cleared hunting
// levels 1 and 2 holds a 3 there, and is offered mission 1, told why.
TEST_F(MissionPlay, AHuntingLevelNumberOpensTheFirstOpenMissionNotYetWon) {
    // levelCount is the saved number on arrival, won says how many missions from the first have
    // one star, and opens is the mission the briefing must offer. An empty notice means none may
    // be shown.
    struct Case {
        int levelCount, won, opens;
        const char* notice;
    };
    const int last = game::missions::LastMission();
    // With 9 saved and four won, mission 5 is the first open one, so 9 is turned down with a
    // notice. With 7 saved and everything won, 7 is kept, though already won. In the fourth case
    // missions 1 to 10 hold ten stars against the 22 needed, so 10 is offered.
    const Case cases[] = {{3, 0, 1, "Mission 3 is not open yet. Win mission 1 first."},
                          {45, 3, 4, ""},
                          {0, 0, 1, ""},
                          {last + 1, last, 10, ""},  // one star each: the first gate holds
                          {7, last, 7, ""},
                          {9, 4, 5, "Mission 9 is not open yet. Win mission 5 first."}};
    for (const Case& c : cases) {
        // The cases share one store, so flags are written as 0 as well as 1; otherwise the wins of
        // an earlier case would carry into the next.
        for (int mission = 1; mission <= last; ++mission)
            store().SetInt("L" + std::to_string(mission) + "S1", mission <= c.won ? 1 : 0);
        store().SetInt("LevelCount", c.levelCount);
        OpenMenu();
        ASSERT_TRUE(Click("OnMissions"));
        EXPECT_EQ(store().GetInt("LevelCount", 0), c.opens) << c.levelCount;
        EXPECT_EQ(Text("missionNumber"), "Mission " + std::to_string(c.opens)) << c.levelCount;
        EXPECT_EQ(Shown("MissionNotice"), *c.notice != 0) << c.levelCount;
        if (*c.notice) {
            EXPECT_EQ(Text("MissionNotice"), c.notice);
        }
        // START plays what the briefing names.
        ASSERT_TRUE(Click("OnStart"));
        // The case ends while loading. The next one reloads the start scene, so the mission need
        // not be reached.
        EXPECT_TRUE(Shown("loadingPanel")) << c.levelCount;
    }
}

TEST_F(MissionPlay, TheLastMissionWonGoesBackToItsBriefingWithTheNews) {
    const int last = game::missions::LastMission();
    // Full stars before the last mission keep the star gates out of this test; the last one itself
    // is still unwon until WinNow.
    OpenUpTo(last);
    store().SetInt("LevelCount", last);
    runtime.LoadSceneNow(scenes::kMissionScene);
    Run(0.1);
    WinNow();
    ASSERT_TRUE(Click("OnWinNext"));
    BackToMenu();
    // The number must not run on to last + 1, which names no mission.
    EXPECT_EQ(store().GetInt("LevelCount", 0), last);
    EXPECT_TRUE(Shown("missionPanel"));
    EXPECT_EQ(Text("MissionNotice"), "Every mission is won. Replay any of them for more stars.");
}

TEST_F(MissionPlay, AKeyActsOnceOnTheRealRigAndTheAmmoCounterFollowsTheWeapon) {
    // Loading the scene directly skips the briefing, so mission 3 can be played without earlier
    // wins.
    store().SetInt("LevelCount", 3);
    runtime.LoadSceneNow(scenes::kMissionScene);
    Run(0.2);
    ASSERT_TRUE(Click("TapClick"));
    kit::MissionPlayer& player = *kit::MissionPlayer::instance;
    runtime.Input().FeedKeyDown("C");
    Run(0.1);
    runtime.Input().FeedKeyUp("C");
    Run(0.1);
    // The player's own key reading is off, leaving the press to one path. If both acted, a single
    // C would crouch and stand up again, and the next check would find the player standing.
    EXPECT_FALSE(player.readKeys);
    EXPECT_TRUE(player.IsCrouched()) << "toggled twice, once by each path";
    EXPECT_FALSE(Shown("reloader"));
    const kit::Weapon& weapon = *player.weapon;
    // The expected text is built from the live weapon, so a change to the magazine size does not
    // break the test.
    EXPECT_EQ(Text("BulletsLeftText"),
              std::to_string(weapon.BulletsLeft()) + " / " + std::to_string(weapon.stats.magazineSize));
}

}  // namespace
}  // namespace ws::play
