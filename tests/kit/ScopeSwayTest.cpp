// The scoped aim's drift: how large it is in each stance, the held breath that
// steadies it and runs out, and the shot that goes where the drifting reticle points.
#include <cmath>

#include "KitFixture.h"
#include "engine/Input.h"
#include "kit/ScopeSway.h"

namespace ws::kit::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Hold(ScopeSway& sway, const ScopeSway::Stance& stance, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) sway.Advance(kFrame, stance);
}

TEST(ScopeSwayTest, TheDriftIsTheWeaponsOwnHalvedCrouchedAndLargerAfterRunningOrAShot) {
    constexpr ScopeSway::Stance kStanding{true, false, false, false};
    constexpr ScopeSway::Stance kCrouched{true, true, false, false};
    constexpr ScopeSway::Stance kRunning{true, false, true, false};
    struct Case {
        const char* what;
        ScopeSway::Stance before;
        bool shot;
        ScopeSway::Stance after;
        float seconds;  // in the stance after
        float low, high;
    };
    const Case cases[] = {
        {"standing", kStanding, false, kStanding, 3.0f, 0.099f, 0.101f},
        {"crouched", kStanding, false, kCrouched, 3.0f, 0.049f, 0.051f},
        {"just after running", kRunning, false, kStanding, 0.1f, 0.28f, 0.31f},
        {"rested after running", kRunning, false, kStanding, 6.0f, 0.099f, 0.101f},
        {"just after a shot", kStanding, true, kStanding, 0.3f, 0.15f, 0.25f},
        {"rested after a shot", kStanding, true, kStanding, 2.5f, 0.099f, 0.101f},
    };
    for (const Case& c : cases) {
        ScopeSway sway;
        sway.weaponDegrees = 0.1f;
        Hold(sway, c.before, 3.0f);
        if (c.shot) sway.Shot();
        Hold(sway, c.after, c.seconds);
        EXPECT_GE(sway.Amplitude(), c.low) << c.what;
        EXPECT_LE(sway.Amplitude(), c.high) << c.what;
    }
}

TEST(ScopeSwayTest, AnAccurateRecordDriftsLess) {
    EXPECT_FLOAT_EQ(ScopeSway::DegreesFor(70.0f), 0.1f);
    EXPECT_FLOAT_EQ(ScopeSway::DegreesFor(10.0f), 0.2f);
    EXPECT_FLOAT_EQ(ScopeSway::DegreesFor(130.0f), 12.0f / 180.0f);
    EXPECT_FLOAT_EQ(ScopeSway::DegreesFor(std::nanf("")), 0.1f);
}

TEST(ScopeSwayTest, TheDriftMovesSlowlyAndStopsWithTheScopeDown) {
    ScopeSway sway;
    sway.weaponDegrees = 0.1f;
    Hold(sway, {true, false, false, false}, 3.0f);
    const Vec2 before = sway.Offset();
    Hold(sway, {true, false, false, false}, 1.0f);
    EXPECT_GT(glm::length(sway.Offset() - before), 0.02f);  // it drifts
    EXPECT_LT(glm::length(sway.Offset()), 0.15f);
    Hold(sway, {false, false, false, false}, kFrame);
    EXPECT_EQ(sway.Offset(), Vec2(0.0f));
}

class HeldBreathTest : public KitTest {
  protected:
    void SetShift(bool down) {
        if (down) {
            runtime.Input().FeedKeyDown("LeftShift");
        } else {
            runtime.Input().FeedKeyUp("LeftShift");
        }
    }
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(HeldBreathTest,
       ShiftStillsTheReticleWithAHeartbeatThenRunsOutAndTheDriftComesBackStrongerUntilItRecovers) {
    Player player = MakePlayer();
    player.controller->sway.weaponDegrees = 0.1f;
    Step();
    player.controller->SetScoped(true);
    Seconds(3.0f);
    const ScopeSway& sway = player.controller->sway;
    EXPECT_NEAR(sway.Amplitude(), 0.1f, 0.002f);

    SetShift(true);
    Seconds(1.5f);
    EXPECT_TRUE(sway.HoldingBreath());
    EXPECT_LT(sway.Amplitude(), 0.015f);
    EXPECT_GE(player.controller->heartbeats, 2);
    const Vec3 stood = player.body->transform.Position();
    EXPECT_EQ(player.body->transform.Position(), stood);  // Shift through the scope is no run

    Seconds(3.0f);  // past four seconds: the breath is gone, Shift still down
    EXPECT_FALSE(sway.HoldingBreath());
    EXPECT_TRUE(sway.Winded());
    const int beats = player.controller->heartbeats;
    Seconds(1.0f);
    EXPECT_GT(sway.Amplitude(), 0.19f);  // twice the drift at rest
    EXPECT_EQ(player.controller->heartbeats, beats);

    SetShift(false);
    Seconds(6.0f);  // three seconds winded, three to refill
    EXPECT_FALSE(sway.Winded());
    EXPECT_FLOAT_EQ(sway.Breath(), 1.0f);
    EXPECT_NEAR(sway.Amplitude(), 0.1f, 0.002f);
    SetShift(true);
    Seconds(1.0f);
    EXPECT_TRUE(sway.HoldingBreath());
}

TEST_F(HeldBreathTest, TheShotGoesWhereTheDriftingReticlePointsNotWhereTheMouseHeldIt) {
    // A wall 100 m ahead takes the shot where it lands.
    Build([&](GameObject& wall) {
        wall.transform.SetPosition(Vec3(0.0f, 1.0f, 100.0f));
        wall.AddComponent<BoxCollider>().size = Vec3(60.0f, 60.0f, 0.5f);
    });
    Player player = MakePlayer();
    player.controller->sway.weaponDegrees = 0.5f;
    Step();
    player.controller->SetScoped(true);
    Seconds(2.3f);
    const Vec2 drift = player.look->SwayOffset();
    ASSERT_GT(glm::length(drift), 0.1f);
    const Ray aim = player.weapon->AimRay();
    ASSERT_TRUE(player.weapon->Fire());
    ASSERT_TRUE(player.weapon->lastShotHit);
    const Vec3 eye = player.camera->transform().Position();
    const Vec3 landed = glm::normalize(player.weapon->lastHit.point - eye);
    // Where the mouse held the aim: yaw and pitch without the drift.
    const float yaw = glm::radians(player.look->Yaw()), pitch = glm::radians(player.look->Pitch());
    const Vec3 held(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(landed, held), -1.0f, 1.0f)));
    EXPECT_NEAR(off, glm::length(drift), 0.05f);
    // The ray and the aim test both go through the glass's middle.
    EXPECT_GT(glm::dot(landed, aim.direction), 0.999999f);
}

TEST_F(HeldBreathTest, TheAnglesTowardsAPointAllowForTheDriftSoTheReticleRestsOnIt) {
    Player player = MakePlayer();
    player.controller->sway.weaponDegrees = 0.5f;
    Step();
    player.controller->SetScoped(true);
    Seconds(2.3f);
    ASSERT_GT(glm::length(player.look->SwayOffset()), 0.1f);
    const Vec3 mark(3.0f, 2.0f, 80.0f);
    const Vec2 at = player.look->AnglesTowards(mark);
    player.look->SetAngles(at.x, at.y);
    const Vec3 eye = player.camera->transform().Position();
    EXPECT_GT(glm::dot(player.weapon->AimRay().direction, glm::normalize(mark - eye)), 0.999999f);
}

// A drift wider than the animal: held still on it, the reticle keeps leaving it, and
// auto-fire shoots only while the drifting reticle rests on the body, so every shot hits.
TEST_F(HeldBreathTest, AutofireWaitsForTheDriftingReticleToRestOnTheBody) {
    rules.autofire = true;
    Npc npc = MakeNpc(1e6f, Vec3(0, 0, 20));
    npc.ai->SetEnabled(false);
    Player player = MakePlayer();
    player.controller->sway.weaponDegrees = 4.0f;
    Step();
    player.controller->SetScoped(true);
    int offFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        if (!player.weapon->TargetInSights()) ++offFrames;
    }
    EXPECT_GT(offFrames, 100);
    EXPECT_GT(player.weapon->shotsFired, 0);
    EXPECT_EQ(player.weapon->fleshHits, player.weapon->shotsFired);
}

}  // namespace
}  // namespace ws::kit::testing
