// The shot report of a hunting level, played headless: the tally of the shots a
// player fires, the win panel's figures and stars, the best stars the level lists
// show, and the trophy board that the kills fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "game/hunting/HuntStats.h"
#include "game/hunting/ShotReport.h"
#include "game/hunting/Trophies.h"
#include "game/menus/TrophyBoard.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

using game::HuntStats;

// Checks how shots and kills become figures: in the tally that HuntStats keeps during a level, on
// the win panel, in the stored stars and on the trophy board. One test aims and fires the real
// weapon at an animal held still; others write shots straight into HuntStats and let the counted
// kills end the level. ArmLevel comes first in these, since the tally belongs to the running
// level. The store carries results over to the main menu, whose tests fill it directly and play no
// level.
class ShotReportPlay : public HuntingPlay {
  protected:
    // Time mode 0 is the classic mode and 1 the timed one, which keeps its stars under other keys.
    void ArmLevel(int level, int timeMode = 0) {
        StartLevel(level, timeMode);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    }
    const game::ShotTally& Tally() const { return HuntStats::instance->Tally(); }
    kit::Weapon& Weapon() const { return *runtime.FindComponents<kit::Weapon>().front(); }
    // Returns null while no grazer exists, so it can serve as the condition of a wait.
    kit::NpcAi* FirstGrazer() const {
        for (kit::NpcAi* ai : runtime.FindComponents<kit::NpcAi>())
            if (ai->temper == kit::NpcTemper::Grazer) return ai;
        return nullptr;
    }
    // The animal stands still `distance` ahead of the player.
    void StandAhead(kit::NpcAi& animal, float distance) {
        const Transform& player = kit::PlayerBody::instance->transform();
        animal.transform().SetPosition(player.Position() + player.Forward() * distance);
        // Side on, so a shot into the haunch crosses no heart.
        animal.transform().SetRotation(player.Rotation() * EulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
        // Switching the animal's AI off keeps it from walking away between the aiming and the
        // shot.
        animal.SetEnabled(false);
    }
    void Look(const Vec3& point) {
        kit::MouseLook& look = *kit::PlayerController::instance->look;
        const Vec2 angles = look.AnglesTowards(point);
        look.SetAngles(angles.x, angles.y);
        runtime.Step(kFrame);
    }
    Collider& Part(kit::NpcAi& animal, const std::string& name) {
        GameObject* part = animal.gameObject().FindChild(name);
        EXPECT_NE(part, nullptr) << name;
        return *part->GetComponent<Collider>();
    }
    void FireWhenReady() {
        ASSERT_TRUE(RunUntil(2.0, [&] { return Weapon().CanFire(); }));
        ASSERT_TRUE(Weapon().Fire());
    }
    // Clears the level as if the player had made these shots, then waits for the win panel.
    void ClearWith(int shots, int hits, int vital, float longest) {
        // Shots and hits go in before the kills, because the tally takes nothing more once the
        // target is met. The first hit carries the longest distance and the others 10 m, and hits
        // are vital up to the number asked for: 4 hits with vital 1 and longest 182.4 give one
        // vital hit at 182.4 m and three plain ones at 10 m.
        for (int i = 0; i < shots; ++i) HuntStats::instance->RecordShot();
        for (int i = 0; i < hits; ++i) HuntStats::instance->RecordHit(i == 0 ? longest : 10.0f, i < vital);
        CountKills(control().totalEnemies);
        ASSERT_TRUE(RunUntil(8.0, [&] { return Shown("winPanel"); }));
    }
    std::string Figure(const std::string& name) { return TextNamed(name).text; }
    int LitStars() {
        const auto& report = *runtime.FindComponents<game::ShotReport>().front();
        int lit = 0;
        // Lit and unlit stars are told apart by alpha alone, so the two colours must differ in it.
        for (const auto& star : report.stars) lit += star->color.a == report.litColor.a ? 1 : 0;
        return lit;
    }
};

TEST_F(ShotReportPlay, TheTallyCountsAMissABodyHitAHeadShotAndTheLongestHit) {
    ArmLevel(2);
    kit::NpcAi* deer = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (deer = FirstGrazer()) != nullptr; }));
    auto& receiver = *deer->GetComponent<kit::DamageReceiver>();

    // Into the sky: a shot, no hit.
    const Transform& eye = kit::PlayerController::instance->playerCamera->transform();
    Look(eye.Position() + Vec3(0.0f, 50.0f, 5.0f));
    FireWhenReady();
    EXPECT_EQ(Tally().shots, 1);
    EXPECT_EQ(Tally().hits, 0);

    StandAhead(*deer, 30.0f);
    // The haunch: the middle of the body would cross the heart and kill.
    Look(deer->transform().TransformPoint(Vec3(0.0f, 1.08f, -0.45f)));
    FireWhenReady();
    ASSERT_TRUE(receiver.IsAlive());
    EXPECT_EQ(Tally().shots, 2);
    EXPECT_EQ(Tally().hits, 1);
    EXPECT_EQ(Tally().vitalHits, 0);
    // The 30 runs from the player's origin to the animal's, while the shot goes from the eye to a
    // point on the body; 1.5 m allow for the difference.
    EXPECT_NEAR(Tally().longestHitMetres, 30.0f, 1.5f);

    StandAhead(*deer, 45.0f);
    Look(Part(*deer, "Head").BoundsCenter());
    FireWhenReady();
    EXPECT_FALSE(receiver.IsAlive());
    EXPECT_EQ(Tally().shots, 3);
    EXPECT_EQ(Tally().hits, 2);
    EXPECT_EQ(Tally().vitalHits, 1);
    EXPECT_NEAR(Tally().longestHitMetres, 45.0f, 1.5f);

    // The kill goes to the trophy board: one deer, a head shot from 45 m.
    EXPECT_EQ(store().GetInt("TrophyTakendeer", 0), 1);
    EXPECT_NEAR(store().GetFloat("TrophyBestShotdeer", 0.0f), 45.0f, 1.5f);
    // The species name ends each trophy key, and the defaults used here match no expected value,
    // so a missing key fails.
    EXPECT_EQ(store().GetInt("TrophyBestZonedeer", 0), 4);
    EXPECT_GT(Tally().seconds, 0.5);
}

// Meets the kill target with one shot recorded, then offers another shot and a 300 m vital hit.
// Both must be refused, and the seconds are compared exactly because a stopped clock leaves the
// very same value.
TEST_F(ShotReportPlay, TheTallyStopsWithTheKillThatMeetsTheTarget) {
    ArmLevel(2);
    HuntStats::instance->RecordShot();
    CountKills(control().totalEnemies);
    Run(0.2);
    const double seconds = Tally().seconds;
    HuntStats::instance->RecordShot();
    HuntStats::instance->RecordHit(300.0f, true);
    Run(1.0);
    EXPECT_EQ(Tally().shots, 1);
    EXPECT_EQ(Tally().hits, 0);
    EXPECT_EQ(Tally().seconds, seconds);
}

TEST_F(ShotReportPlay, TheWinPanelShowsTheFiguresAndTheStarsAndKeepsTheBest) {
    const int goldBefore = store().GetInt("gold", 0);
    ArmLevel(2);
    // 4 hits from 5 shots make 80 %, and 182.4 m is shown as 182; this run earns three stars.
    ClearWith(5, 4, 1, 182.4f);
    EXPECT_EQ(Figure("ShotsText"), "5");
    EXPECT_EQ(Figure("HitsText"), "4");
    EXPECT_EQ(Figure("AccuracyText"), "80 %");
    EXPECT_EQ(Figure("VitalShotsText"), "1");
    EXPECT_EQ(Figure("LongestShotText"), "182 m");
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(store().GetInt("LevelStars2", 0), 3);
    EXPECT_EQ(store().GetInt("level2", 0), 1);
    // Gold is paid as ever: the stars pay nothing.
    EXPECT_EQ(store().GetInt("gold", 0), goldBefore + 200);

    // A worse run of the same level shows its own stars and keeps the best.
    ArmLevel(2);
    // 1 hit from 4 shots is 25 % and one star. The stored 3 must survive, while the gold grows by
    // another 200, to 400 in all.
    ClearWith(4, 1, 0, 20.0f);
    EXPECT_EQ(Figure("AccuracyText"), "25 %");
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(store().GetInt("LevelStars2", 0), 3);
    EXPECT_NE(Figure("BestStarsNote").find("BEST"), std::string::npos);
    EXPECT_EQ(store().GetInt("gold", 0), goldBefore + 400);
}

// 3 hits from 5 shots, 60 %, earn two stars here. They go under TimeLevelStars2, and the classic
// key must not even be created.
TEST_F(ShotReportPlay, TimeModeStarsAreKeptForTheTimeList) {
    ArmLevel(2, 1);
    ClearWith(5, 3, 0, 50.0f);
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(store().GetInt("TimeLevelStars2", 0), 2);
    EXPECT_FALSE(store().HasKey("LevelStars2"));
}

// Reaches the board and the level lists through the main menu's own buttons. Tests that need kills
// or stars store them before the menu scene is loaded, so that the menu finds them there.
class TrophyBoardPlay : public HuntingPlay {
  protected:
    void OpenBoard() {
        runtime.LoadSceneNow(scenes::kMainMenuScene);
        runtime.Step(kFrame);
        GameObject* button = runtime.FindIncludingInactive("TrophiesButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetComponent<Button>()->Press());
        runtime.Step(kFrame);
        ASSERT_TRUE(Shown("TrophyBoard"));
    }
    game::TrophyBoard& Board() { return *runtime.FindComponents<game::TrophyBoard>().front(); }
    // The rows share their cell names, so the search starts from the row and not from the whole
    // scene.
    std::string Cell(const std::string& row, const std::string& cell) {
        return runtime.FindIncludingInactive(row)->FindChild(cell)->GetComponent<Text>()->text;
    }
};

// The best shot is the longest, whatever its zone or order: of the deer's 120 m body, 182.4 m
// heart and 90 m head shots the second wins. A kill without a distance still gets its row and
// shows a dash.
TEST_F(TrophyBoardPlay, TheBoardShowsEachSpeciesTakenWithItsBestShotAndItsModel) {
    game::Trophies::RecordKill(store(), "lion", 64.0f, game::ShotZone::Head);
    game::Trophies::RecordKill(store(), "deer", 120.0f, game::ShotZone::Body);
    game::Trophies::RecordKill(store(), "deer", 182.4f, game::ShotZone::Heart);
    game::Trophies::RecordKill(store(), "deer", 90.0f, game::ShotZone::Head);
    game::Trophies::RecordKill(store(), "elephant", std::nullopt, game::ShotZone::Unknown);
    OpenBoard();

    EXPECT_FALSE(Shown("MainPanel1"));
    EXPECT_FALSE(Shown("TrophyEmptyNote"));
    EXPECT_TRUE(Shown("TrophyRowDeer"));
    EXPECT_TRUE(Shown("TrophyRowLion"));
    EXPECT_TRUE(Shown("TrophyRowElephant"));
    EXPECT_FALSE(Shown("TrophyRowZebra"));
    EXPECT_EQ(Cell("TrophyRowDeer", "TrophyTaken"), "3");
    EXPECT_EQ(Cell("TrophyRowDeer", "TrophyBestShot"), "182 m  HEART");
    EXPECT_EQ(Cell("TrophyRowLion", "TrophyBestShot"), "64 m  HEAD");
    EXPECT_EQ(Cell("TrophyRowElephant", "TrophyBestShot"), "-");
    // The first row's animal stands on the stage, alone.
    EXPECT_TRUE(Shown("TrophyDeer"));
    EXPECT_FALSE(Shown("TrophyLion"));
    EXPECT_EQ(TextNamed("TrophyChosenBestShot").text, "BEST SHOT  182 m  HEART");

    // Choosing a row swaps both the animal on the stage and the details; the deer must go as the
    // lion comes.
    ASSERT_TRUE(runtime.Find("TrophyRowLion")->GetComponent<Button>()->Press());
    runtime.Step(kFrame);
    EXPECT_TRUE(Shown("TrophyLion"));
    EXPECT_FALSE(Shown("TrophyDeer"));
    EXPECT_EQ(TextNamed("TrophyChosenName").text, "Lion");
    EXPECT_EQ(TextNamed("TrophyChosenTaken").text, "TAKEN  1");

    ASSERT_TRUE(runtime.Find("OnBackTrophiesButton")->GetComponent<Button>()->Press());
    runtime.Step(kFrame);
    EXPECT_FALSE(Shown("TrophyBoard"));
    EXPECT_TRUE(Shown("MainPanel1"));
}

TEST_F(TrophyBoardPlay, ANewPlayerIsToldHowTheBoardFills) {
    OpenBoard();
    EXPECT_TRUE(Shown("TrophyEmptyNote"));
    EXPECT_FALSE(Shown("TrophyDetail"));
    EXPECT_TRUE(Board().ShownRows().empty());
}

TEST_F(TrophyBoardPlay, TheLevelListsShowTheBestStarsBesideTheDoneMark) {
    store().SetInt("level1", 1);
    store().SetInt("LevelStars1", 2);
    store().SetInt("TimeLevel1", 1);
    store().SetInt("TimeLevelStars1", 3);
    runtime.LoadSceneNow(scenes::kMainMenuScene);
    runtime.Step(kFrame);
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    runtime.Step(kFrame);
    // Two stored stars give two filled ones and one hollow; three, in the time list below, leave
    // the second colour tag empty.
    EXPECT_EQ(TextNamed("ClassicLevelBestStars1").text,
              "<color=#ffc83c>\u2605\u2605</color><color=#ffffff59>\u2606</color>");
    // No stars are stored for level 2, so it shows nothing rather than three hollow ones.
    EXPECT_EQ(TextNamed("ClassicLevelBestStars2").text, "");
    ASSERT_TRUE(Click("OnBackLevels"));
    ASSERT_TRUE(Click("OnMode2"));
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("TimeLevelBestStars1").text,
              "<color=#ffc83c>\u2605\u2605\u2605</color><color=#ffffff59></color>");
}

}  // namespace
}  // namespace ws::play
