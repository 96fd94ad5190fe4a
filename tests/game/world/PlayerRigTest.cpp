/*
 * Builds the player rig at several yaws and checks that the weapon's aim ray, the main camera and
 * the kit's static instance all belong to that rig, then that scoping narrows the view and
 * unscoping restores it.
 */
#include <cmath>

#include "WorldFixture.h"
#include "engine/Rendering.h"
#include "kit/FPSMain.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"

namespace ws::game::testing {
namespace {

using PlayerRigTest = WorldTest;

TEST_F(PlayerRigTest, RigLooksAndShootsAlongItsYaw) {
    for (float yaw : {0.0f, 90.0f, 180.0f, -135.0f}) {
        SCOPED_TRACE(yaw);
        // A fresh runtime for this yaw, so the global lookups below have to find the rig built in
        // this pass.
        Runtime local{RuntimeOptions{}};
        scenes::PlayerRig rig;
        local.Instantiate(
            [&](GameObject& root) { rig = scenes::BuildPlayerRig(local, &root, Vec3(3, 0, 4), yaw); });
        local.Step(1.0 / 60.0);
        // Yaw turns from +Z about the vertical axis: 0 gives (0, 0, 1), 90 gives (1, 0, 0) and
        // -135 gives about (-0.71, 0, -0.71). For unit vectors a dot product of 1 means the same
        // direction.
        const Vec3 expected(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
        const Ray ray = rig.weapon->AimRay();
        EXPECT_NEAR(glm::dot(ray.direction, expected), 1.0f, 1e-4f);
        EXPECT_NEAR(ray.origin.y, scenes::kPlayerEyeHeight, 1e-4f);
        EXPECT_EQ(Camera::Main(), rig.camera.TryGet());
        EXPECT_EQ(kit::FPSMain::instance.TryGet(), rig.main.TryGet());
        EXPECT_EQ(rig.main->ALL_FPSObject.TryGet(), rig.allFpsObject.TryGet());
    }
}

TEST_F(PlayerRigTest, ScopeNarrowsTheView) {
    scenes::PlayerRig rig = Rig();
    Step();
    const float wide = rig.camera->fieldOfView;
    rig.controller->SetScoped(true);
    EXPECT_LT(rig.camera->fieldOfView, wide);
    rig.controller->SetScoped(false);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, wide);
}

}  // namespace
}  // namespace ws::game::testing
