// What helps a player read a mission's fight, on the real rig: the mark round the
// sights that points to the last shooter, and mission 1's card of combat keys and its
// hint at the first hit; and the lose panel reached by dying, headless.
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "game/missions/HitDirectionMark.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"
#include "kit/SoldierAi.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

TEST(HitDirectionMark, PointsToTheShooterAsTheViewIsTurned) {
    const struct {
        Vec3 forward, attacker;
        int mark;
    } cases[] = {{{0, 0, 1}, {0, 0, 30}, 0},  {{0, 0, 1}, {30, 0, 0}, 2},   {{0, 0, 1}, {0, 0, -30}, 4},
                 {{0, 0, 1}, {-30, 0, 0}, 6}, {{0, 0, 1}, {20, 5, 20}, 1},  {{1, 0, 0}, {0, 0, 30}, 6},
                 {{1, 0, 0}, {30, 0, 1}, 0},  {{0, -1, 1}, {-20, 0, 20}, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(game::HitDirectionMark::MarkFor(Vec3(0.0f), c.forward, c.attacker), c.mark)
            << c.attacker.x << "," << c.attacker.z;
}

class MissionAids : public HuntingPlay {
  protected:
    // Mission `mission` with its camp frozen, the player tapped in.
    void StartMission(int mission) {
        store().SetInt("LevelCount", mission);
        runtime.LoadSceneNow(scenes::kMissionScene);
        Run(0.1);
        for (kit::SoldierAi* soldier : runtime.FindComponents<kit::SoldierAi>()) soldier->SetEnabled(false);
    }
    kit::PlayerBody& body() { return *kit::MissionPlayer::instance->body; }
    // A hit from a point straight behind the player's view.
    void HitFromBehind(float damage) {
        const kit::MissionPlayer& player = *kit::MissionPlayer::instance;
        const Vec3 at = player.transform().Position() - player.camera->transform().Forward() * 30.0f;
        body().ApplyDamage(damage, at, nullptr);
    }
};

TEST_F(MissionAids, AHitLightsTheMarkTowardsTheShooterForASecond) {
    StartMission(4);
    ASSERT_TRUE(Click("TapClick"));
    Run(0.1);
    HitFromBehind(5.0f);
    Run(0.1);
    EXPECT_TRUE(Shown("HitMark5"));
    for (const char* other : {"HitMark1", "HitMark3", "HitMark7"}) EXPECT_FALSE(Shown(other)) << other;
    Run(1.0);
    EXPECT_FALSE(Shown("HitMark5"));
}

// At the window the C key crouches and stands, and the mouse fires: neither presses
// the on-screen buttons, so the buttons hidden by crouching must come back by them too.
TEST_F(MissionAids, StandingUpOrAQuickClickBringsTheButtonsBackButNoLoneGrenadeCounter) {
    store().SetInt("gernade", 0);
    StartMission(2);
    ASSERT_TRUE(Click("TapClick"));
    Run(0.1);
    InputState& input = runtime.Input();
    const auto tapKey = [&](const char* key) {
        input.FeedKeyDown(key);
        Run(0.05);
        input.FeedKeyUp(key);
        Run(0.05);
    };
    tapKey("C");
    ASSERT_TRUE(kit::MissionPlayer::instance->IsCrouched());
    EXPECT_FALSE(Shown("zoom"));
    tapKey("C");
    ASSERT_FALSE(kit::MissionPlayer::instance->IsCrouched());
    for (const char* name : {"sit", "reloader", "zoom", "gunChange", "bulleteCount"})
        EXPECT_TRUE(Shown(name)) << name << " after standing up";
    EXPECT_FALSE(Shown("gernadeCount"));

    tapKey("C");
    EXPECT_FALSE(Shown("zoom"));
    // Down and up between two frames, as a quick click or a driven mouse is.
    input.FeedMouseButton(0, true);
    input.FeedMouseButton(0, false);
    Run(0.05);
    EXPECT_TRUE(Shown("zoom")) << "a click quicker than a frame";
    EXPECT_FALSE(Shown("gernadeCount"));
}

TEST_F(MissionAids, MissionOneShowsTheCombatKeysOnceTappedAndAHintAtTheFirstHit) {
    StartMission(1);
    EXPECT_FALSE(Shown("CombatKeysCard"));
    ASSERT_TRUE(Click("TapClick"));
    Run(0.1);
    ASSERT_TRUE(Shown("CombatKeysCard"));
    EXPECT_EQ(TextNamed("CombatKeysText").text,
              "C crouch   Q switch   V scope   G grenade   H health   R reload");
    Run(3.0);
    HitFromBehind(5.0f);
    Run(0.1);
    EXPECT_FALSE(Shown("CombatKeysCard"));
    EXPECT_TRUE(Shown("FirstHitHint"));
    Run(6.0);
    EXPECT_FALSE(Shown("FirstHitHint"));
    // Only the first hit.
    HitFromBehind(5.0f);
    Run(0.2);
    EXPECT_FALSE(Shown("FirstHitHint"));
    EXPECT_FALSE(Shown("CombatKeysCard"));
}

TEST_F(MissionAids, LaterMissionsTeachNothing) {
    StartMission(2);
    ASSERT_TRUE(Click("TapClick"));
    Run(0.5);
    HitFromBehind(5.0f);
    Run(0.5);
    EXPECT_FALSE(Shown("CombatKeysCard"));
    EXPECT_FALSE(Shown("FirstHitHint"));
}

TEST_F(MissionAids, DyingOnTheRealRigStopsTheGunAndTheFeetAndShowsTheLosePanel) {
    store().SetInt("L1S1", 1);
    store().SetInt("L2S1", 1);
    StartMission(3);
    ASSERT_TRUE(Click("TapClick"));
    Run(0.2);
    kit::MissionPlayer& player = *kit::MissionPlayer::instance;
    const Vec3 where = player.transform().Position();
    HitFromBehind(500.0f);
    Run(2.0);
    EXPECT_TRUE(Shown("losePanel"));
    EXPECT_EQ(TextNamed("loseCause").text, "Killed by a poacher");
    EXPECT_FALSE(player.Shoot());
    runtime.Input().FeedKeyDown("W");
    Run(0.5);
    runtime.Input().FeedKeyUp("W");
    EXPECT_EQ(player.transform().Position(), where);
    ASSERT_TRUE(Click("OnLoseRestart"));
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
    // The restart goes straight back into the same mission, as the win panel's does.
    ASSERT_TRUE(RunUntil(8.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMissionScene; }));
    EXPECT_EQ(store().GetInt("LevelCount", 0), 3);
}

}  // namespace
}  // namespace ws::play
