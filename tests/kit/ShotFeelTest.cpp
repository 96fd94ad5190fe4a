// What a shot and a bite feel like: the look under the scope, the kick, the flash,
// the puff, and what the rules are told.
#include <cmath>
#include <vector>

#include "KitFixture.h"
#include "engine/Input.h"
#include "kit/ImpactPuff.h"

namespace ws::kit::testing {
namespace {

class ShotFeelTest : public KitTest {
  protected:
    // Steps once while the button is down and leaves the release for the next Step, so a test can
    // inspect the frame of the shot itself, before the flash and the kick have faded.
    void Pull() {
        runtime.Input().FeedMouseButton(0, true);
        Step();
        runtime.Input().FeedMouseButton(0, false);
    }
    // Degrees of yaw one frame of "Mouse X" input turns.
    float TurnFor(Player& player, float units) {
        // The difference across exactly one Step is what this input turned. The tests compare
        // ratios of two such turns, so sensitivity and degrees per unit cancel out.
        const float before = player.look->Yaw();
        runtime.Input().FeedAxis("Mouse X", units);
        Step();
        return player.look->Yaw() - before;
    }
};

TEST_F(ShotFeelTest, TheScopedLookTurnsByTheZoomSoThePictureMovesAsFarUnderTheMouse) {
    struct Case {
        float normal, scoped;
    };
    // The last case scopes to the same field of view as the open one, so its ratio must be 1:
    // being scoped does not slow the look by itself, the zoom does.
    for (const Case c : {Case{60.0f, 15.0f}, Case{70.0f, 10.0f}, Case{60.0f, 60.0f}}) {
        Player player = MakePlayer();
        player.controller->normalFieldOfView = c.normal;
        player.controller->scopedFieldOfView = c.scoped;
        Step();
        const float open = TurnFor(player, 4.0f);
        player.controller->SetScoped(true);
        const float zoomed = TurnFor(player, 4.0f);
        player.controller->SetScoped(false);
        // Measured again with the scope down, because a slowdown left over from scoping would show
        // here.
        const float openAgain = TurnFor(player, 4.0f);
        // The picture's scale goes with the tangent of half the field of view, not with the angle.
        // For 60 -> 15 that is tan(7.5) / tan(30) = 0.1317 / 0.5774 = 0.228, where dividing the
        // angles would give 0.25.
        const float expected =
            std::tan(glm::radians(c.scoped) * 0.5f) / std::tan(glm::radians(c.normal) * 0.5f);
        ASSERT_GT(open, 0.0f);
        EXPECT_NEAR(zoomed / open, expected, 1e-3f) << c.normal << " -> " << c.scoped;
        EXPECT_FLOAT_EQ(openAgain, open);
        // Goes before the next case builds its own player, so that two players never turn under
        // the same mouse input.
        runtime.Destroy(*player.body->Parent());
        Step();
    }
}

TEST_F(ShotFeelTest, TheWheelAndZStepTheGlassThroughItsStepsAndTheLookFollows) {
    Player player = MakePlayer();
    WeaponStats stats;
    stats.scopedFieldOfView = 15.0f;
    // A smaller field of view is a stronger zoom, so stepping up moves right through this list.
    // Its first entry equals scopedFieldOfView, the step the glass starts on.
    stats.scopeSteps = {15.0f, 7.5f, 5.0f};
    player.controller->UseScope(stats);
    Step();
    const float open = TurnFor(player, 4.0f);
    player.controller->SetScoped(true);
    Step();
    const auto wheel = [&](float notches) {
        runtime.Input().FeedAxis("Mouse ScrollWheel", notches);
        Step();
    };
    struct Case {
        float notches;
        float fieldOfView;
    };
    // Up, up, past the top, then back down.
    for (const Case c : {Case{1.0f, 7.5f}, Case{1.0f, 5.0f}, Case{1.0f, 5.0f}, Case{-1.0f, 7.5f}}) {
        wheel(c.notches);
        EXPECT_FLOAT_EQ(player.camera->fieldOfView, c.fieldOfView);
        // The 30 is half of the open view's 60 degrees. At the 7.5 degree step the ratio is
        // tan(3.75) / tan(30) = 0.0655 / 0.5774 = 0.114.
        const float expected = std::tan(glm::radians(c.fieldOfView) * 0.5f) / std::tan(glm::radians(30.0f));
        EXPECT_NEAR(TurnFor(player, 4.0f) / open, expected, 1e-3f) << c.fieldOfView;
    }
    // Scoping out and in keeps the step.
    player.controller->SetScoped(false);
    Step();
    // The glass was left at 7.5. If this notch counted while the scope is down, the view below
    // would open at 5 instead.
    wheel(1.0f);  // the open view has no steps
    player.controller->SetScoped(true);
    EXPECT_FLOAT_EQ(player.camera->fieldOfView, 7.5f);
    // Z steps up and from the top back to the lowest.
    for (const float expected : {5.0f, 15.0f, 7.5f}) {
        // The wheel stops at the top step, but Z wraps: from 7.5 it goes to 5, then round to 15,
        // then to 7.5. The release gets its own Step so that the next turn of the loop is a new
        // press.
        runtime.Input().FeedKeyDown("Z");
        Step();
        runtime.Input().FeedKeyUp("Z");
        Step();
        EXPECT_FLOAT_EQ(player.camera->fieldOfView, expected);
    }
    // A weapon brought to hand starts its glass at the lowest step.
    player.controller->UseScope(stats);
    // The glass stood at 7.5 and the scope is still up, so the change to 15 has to reach the
    // camera within the call, with no Step between.
    EXPECT_FLOAT_EQ(player.camera->fieldOfView, 15.0f);
}

TEST_F(ShotFeelTest, TheHipCrosshairHidesUnderTheScopeAndReturns) {
    Player player = MakePlayer();
    GameObject& crosshair = runtime.CreateObject("Crosshair");
    player.controller->crosshair = Handle<GameObject>(crosshair);
    Step();
    // No Step follows either call: the crosshair must switch together with the scope, not a frame
    // later.
    player.controller->SetScoped(true);
    EXPECT_FALSE(crosshair.activeSelf());
    player.controller->ToggleScope();
    EXPECT_TRUE(crosshair.activeSelf());
}

TEST_F(ShotFeelTest, AShotFlashesKicksPuffsWhereItLandsAndTellsTheRules) {
    Npc npc = MakeNpc(100.0f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    // 60 of the animal's 100 hit points leaves it alive, so the first landing still has a living
    // target to report.
    player.weapon->stats.damage = 60.0f;
    // Kept for a comparison that goes through std::remainder, because Euler angles can wrap: a
    // view lifted by 1.2 degrees from 0 may read 358.8, and the remainder turns that into -1.2.
    const float pitchBefore = player.camera->transform().EulerAngles().x;
    Pull();
    ASSERT_EQ(rules.landed.size(), 1u);
    EXPECT_EQ(rules.landed[0].target, npc.receiver);
    // The sphere of radius 0.6 round (0, 1, 20) faces the eye at (0, 1, 0).
    EXPECT_NEAR(rules.landed[0].point.z, 19.4f, 0.05f);
    GameObject* flash = player.weapon->muzzleFlash.TryGet();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_GT(player.look->RecoilOffset(), 0.5f);
    // Pitch is positive downwards: the kick lifts the view.
    EXPECT_LT(std::remainder(player.camera->transform().EulerAngles().x - pitchBefore, 360.0f), -0.5f);
    // Exactly one puff is expected, and it must sit at the same point the rules were told, so that
    // effect and report cannot drift apart.
    std::vector<ImpactPuff*> puffs = runtime.FindComponents<ImpactPuff>();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(glm::distance(puffs[0]->transform().Position(), rules.landed[0].point), 0.0f, 1e-4f);

    Step(30);  // half a second
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_LT(player.look->RecoilOffset(), 0.01f);
    EXPECT_TRUE(runtime.FindComponents<ImpactPuff>().empty());

    // Ground and corpses are landings without a living target.
    npc.receiver->ApplyDamage(1000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    Step(30);
    Pull();
    // What the second shot struck is left open. The rules must hear of the landing all the same,
    // with a null target.
    ASSERT_EQ(rules.landed.size(), 2u);
    EXPECT_EQ(rules.landed[1].target, nullptr);
}

TEST_F(ShotFeelTest, TheKickIsTheWeaponsOwn) {
    MakeNpc(1e6f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    for (const float kick : {0.6f, 2.4f}) {
        // Kicks add to whatever offset is left, so the earlier one has to fade first or the two
        // would mix.
        Step(60);  // the last kick has faded
        ASSERT_LT(player.look->RecoilOffset(), 0.01f);
        player.weapon->stats.recoilDegrees = kick;
        const float before = player.look->RecoilOffset();
        // Fires directly rather than through Pull, because a Step would let the kick begin to fade
        // before it is measured to within 1e-4.
        player.weapon->Fire();
        EXPECT_NEAR(player.look->RecoilOffset() - before, kick, 1e-4f) << kick;
    }
}

TEST_F(ShotFeelTest, AWeaponBroughtToHandBeforeTheFirstShotIsFullAndLaterKeepsItsCount) {
    MakeNpc(1e6f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    WeaponStats bigger = player.weapon->stats;
    bigger.magazineSize = 8;
    // Nothing has been fired yet, so the new magazine counts as full. After one shot 7 of 8 are
    // left; the six-round magazine caps that to 6, and going back to eight rounds must not hand
    // any back.
    player.weapon->SetStats(bigger);
    EXPECT_EQ(player.weapon->BulletsLeft(), 8);
    player.weapon->Fire();
    WeaponStats smaller = bigger;
    smaller.magazineSize = 6;
    player.weapon->SetStats(smaller);
    EXPECT_EQ(player.weapon->BulletsLeft(), 6);
    player.weapon->SetStats(bigger);
    EXPECT_EQ(player.weapon->BulletsLeft(), 6);
}

TEST_F(ShotFeelTest, AFrozenGameHoldsThePuffInTheAir) {
    MakeNpc(100.0f, Vec3(0, 0, 20));
    MakePlayer();
    Step();
    Pull();
    ASSERT_EQ(runtime.FindComponents<ImpactPuff>().size(), 1u);
    Time::SetTimeScale(0.0f);
    // Sixty frames are twice what is enough to remove the puff at normal speed, so it can survive
    // them only if its age follows scaled time.
    Step(60);
    EXPECT_EQ(runtime.FindComponents<ImpactPuff>().size(), 1u);
    // Time has to run again for the puff to finish, and the scale is not left at zero behind this
    // test.
    Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_TRUE(runtime.FindComponents<ImpactPuff>().empty());
}

TEST_F(ShotFeelTest, TheReloadIsToldWhileItRuns) {
    MakeNpc(1e6f, Vec3(0, 0, 20));
    Player player = MakePlayer();
    Step();
    player.weapon->stats.fireInterval = 0.0f;
    player.weapon->stats.reloadTime = 0.5f;
    // The count is read once, before the loop, since BulletsLeft changes with every shot. With no
    // fire interval each pull fires, and the last one empties the magazine and sets off the
    // reload.
    for (int i = player.weapon->BulletsLeft(); i > 0; --i) Pull();
    Step(60);
    // Half a second of 60 frames a second, give or take the frame that starts it.
    EXPECT_NEAR(rules.reloadingFrames, 30, 1);
}

TEST_F(ShotFeelTest, EveryBiteIsToldWithItsAttackerAndTheLastOneBeforeTheDeath) {
    Player player = MakePlayer();
    Npc lion = MakeNpc(100.0f, Vec3(0, 0, 1.5f), NpcTemper::Predator);
    lion.ai->attackDamage = 40.0f;
    // The bites take 100 to 60, to 20 and then below zero, so the third one kills.
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return player.playerBody->IsDead(); }));
    ASSERT_EQ(rules.hurts.size(), 3u);  // 100 hit points, 40 a bite
    for (const auto& hurt : rules.hurts) {
        EXPECT_EQ(hurt.attacker, lion.root);
        EXPECT_FLOAT_EQ(hurt.damage, 40.0f);
    }
    EXPECT_FALSE(rules.hurts[1].dead);
    EXPECT_TRUE(rules.hurts[2].dead);
    // The killing bite has to be told while no death has been told yet, so whoever handles the
    // death already knows the attacker.
    EXPECT_EQ(rules.hurts[2].deathsToldBefore, 0);
    EXPECT_EQ(rules.playerDeaths, 1);
    EXPECT_EQ(player.playerBody->lastAttacker.TryGet(), lion.root);
}

}  // namespace
}  // namespace ws::kit::testing
