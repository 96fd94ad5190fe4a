/*
 * Fires the player's weapon through fed input and checks damage, ammunition, reloading, auto-fire,
 * the scope and mouse look. Input is fed first and takes effect on the next Step, after which the
 * tests read the counters on the weapon, the animal's hit points and what the shared rules
 * recorded. Auto-fire is switched on in those rules and needs no button, so its tests steer it by
 * the scope, the fog and where the body stands.
 */
#include <vector>

#include "KitFixture.h"
#include "engine/Input.h"

namespace ws::kit::testing {
namespace {

class WeaponTest : public KitTest {
  protected:
    // Steps again after the release, so that the weapon sees the button up and the next Pull
    // counts as a new press.
    void Pull() {
        runtime.Input().FeedMouseButton(0, true);
        Step();
        runtime.Input().FeedMouseButton(0, false);
        Step();
    }
};

TEST_F(WeaponTest, ShotThroughTheCameraRayKillsAndCountsOnce) {
    const std::vector<int>& published = rules.published;
    Npc npc = MakeNpc(100.0f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    player.weapon->stats.damage = 60.0f;
    // Pulls come two frames apart, and any real interval between shots could swallow some of them.
    player.weapon->stats.fireInterval = 0.0f;
    const int magazine = player.weapon->BulletsLeft();
    // Three shots follow, and the count published at the end is compared with magazine - 3, so a
    // reload must not come in between.
    ASSERT_GT(magazine, 2);

    Pull();
    EXPECT_EQ(player.weapon->shotsFired, 1);
    EXPECT_EQ(player.weapon->fleshHits, 1);
    // 100 - 60 leaves 40, so the second shot kills.
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 40.0f);
    Pull();
    EXPECT_EQ(Killed(), 1);
    EXPECT_FALSE(npc.receiver->IsAlive());
    // The corpse's parts are no longer flesh: a third shot passes without a hit on flesh.
    Pull();
    EXPECT_EQ(Killed(), 1);
    EXPECT_EQ(player.weapon->fleshHits, 2);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), magazine - 3);
}

TEST_F(WeaponTest, MissesAndShotsOffTheCrosshairDoNoDamage) {
    Npc npc = MakeNpc(100.0f, Vec3(5, 0, 20));
    // The player looks straight ahead while the animal stands 5 m to the side, so the shot is
    // spent without touching it.
    Player player = MakePlayer();
    Step();
    Pull();
    EXPECT_EQ(player.weapon->shotsFired, 1);
    EXPECT_EQ(player.weapon->fleshHits, 0);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 100.0f);
}

TEST_F(WeaponTest, EmptyMagazineReloadsBeforeFiringAgain) {
    MakeNpc(1e6f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    player.weapon->stats.fireInterval = 0.0f;
    player.weapon->stats.reloadTime = 0.5f;
    const int magazine = player.weapon->BulletsLeft();
    for (int i = 0; i < magazine; ++i) Pull();
    EXPECT_EQ(player.weapon->shotsFired, magazine);
    // The last shot starts the reload itself, with no further pull on the empty magazine.
    EXPECT_TRUE(player.weapon->IsReloading());
    Pull();
    EXPECT_EQ(player.weapon->shotsFired, magazine);
    // Forty frames are 0.67 seconds, past the half second of reloading. The pull made meanwhile
    // must be dropped, not saved up, or the magazine would not be full here.
    Step(40);
    EXPECT_EQ(player.weapon->BulletsLeft(), magazine);
    Pull();
    EXPECT_EQ(player.weapon->shotsFired, magazine + 1);
}

struct AutofireCase {
    const char* name;
    bool scoped;
    float restSeconds;  // the reticle stays on the body this long, then leaves it
    float fogEnd;       // the linear fog's end (from 0)
    bool fires;
};

class AutofireTest : public WeaponTest, public ::testing::WithParamInterface<AutofireCase> {};

// Auto-fire shoots as a careful player would: scoped, and only once the reticle has
// rested on one living body for a moment that the fog does not hide.
TEST_P(AutofireTest, ShootsOnlyScopedOnceTheReticleRestsOnAVisibleBody) {
    const AutofireCase& c = GetParam();
    rules.autofire = true;
    // The body is 20 m away. Fog ending at 22 m hides 20 / 22 = 91% of it, fog ending at 60 m only
    // a third.
    RenderSettings().fogEndDistance = c.fogEnd;
    Npc npc = MakeNpc(1e6f, Vec3(0, 0, 20));
    // Keeps the animal from wandering, so the test alone decides how long the reticle rests on it.
    npc.ai->SetEnabled(false);
    Player player = MakePlayer();
    Step();
    player.controller->SetScoped(c.scoped);
    // Adding a half rounds to the nearest frame before the cast cuts off the fraction: 0.2 seconds
    // is 12 frames and must be too short, 0.5 is 30 and must be enough.
    Step(static_cast<int>(c.restSeconds * 60.0f + 0.5f));
    npc.root->transform.SetPosition(Vec3(8, 0, 20));
    // Another second with the body gone, in which a shot decided too late would still be counted.
    Step(60);
    EXPECT_EQ(player.weapon->shotsFired > 0, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutofireTest,
                         ::testing::Values(AutofireCase{"Unscoped", false, 2.0f, 300.0f, false},
                                           AutofireCase{"GlanceThroughTheScope", true, 0.2f, 300.0f, false},
                                           AutofireCase{"RestThroughTheScope", true, 0.5f, 300.0f, true},
                                           AutofireCase{"HiddenInFog", true, 2.0f, 22.0f, false},
                                           AutofireCase{"ThinFog", true, 2.0f, 60.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, AutofireStopsOnACorpseAndTakesAPredatorRunningAtThePlayer) {
    rules.autofire = true;
    Npc lion = MakeNpc(100.0f, Vec3(0, 0, 20), NpcTemper::Predator);
    Player player = MakePlayer();
    player.weapon->stats.damage = 60.0f;
    Step();
    player.controller->SetScoped(true);
    // Waits for the charge first, so the kill is known to come while the lion is running in.
    ASSERT_TRUE(StepUntil(120, [&] { return lion.ai->IsChargingPlayer(); }));
    ASSERT_TRUE(StepUntil(240, [&] { return Killed() == 1; }));
    EXPECT_TRUE(rules.hurts.empty()) << "shot before it bit";
    const int shots = player.weapon->shotsFired;
    Step(120);
    EXPECT_EQ(player.weapon->shotsFired, shots);
}

TEST_F(WeaponTest, RightMouseTogglesTheScope) {
    Player player = MakePlayer();
    Step();
    const float wide = player.camera->fieldOfView;
    runtime.Input().FeedMouseButton(1, true);
    Step();
    EXPECT_TRUE(player.controller->IsScoped());
    EXPECT_LT(player.camera->fieldOfView, wide);
    // The release needs a Step of its own, or the second press would look like the same one still
    // held.
    runtime.Input().FeedMouseButton(1, false);
    Step();
    runtime.Input().FeedMouseButton(1, true);
    Step();
    EXPECT_FALSE(player.controller->IsScoped());
    EXPECT_FLOAT_EQ(player.camera->fieldOfView, wide);
}

TEST_F(WeaponTest, LookFollowsTheAxesScaledBySensitivityReadEveryFrame) {
    Player player = MakePlayer();
    Step();
    rules.sensitivity = 0.5f;
    runtime.Input().FeedAxis("Mouse X", 2.0f);
    Step();
    EXPECT_FLOAT_EQ(player.look->Yaw(), 2.0f * 0.5f * player.look->degreesPerUnit);
    EXPECT_TRUE(runtime.Input().cursorLocked);
    // With sensitivity at zero the same input must add nothing, and the yaw already turned must
    // stay as it was.
    rules.sensitivity = 0.0f;
    runtime.Input().FeedAxis("Mouse X", 2.0f);
    Step();
    EXPECT_FLOAT_EQ(player.look->Yaw(), 2.0f * 0.5f * player.look->degreesPerUnit);
}

}  // namespace
}  // namespace ws::kit::testing
