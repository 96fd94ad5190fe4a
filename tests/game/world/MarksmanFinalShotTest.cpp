// With the "Marksman" setting on, the final-shot camera rides the flight a real
// bullet takes: over the line from the muzzle, falling into the target, carried
// by the level's wind; with it off, the straight line of old.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/GunFire.h"
#include "scenes/BulletTemplate.h"

namespace ws::game {
namespace {

class MarksmanFinalShot : public testing::WorldTest {
  protected:
    MarksmanFinalShot() {
        scenes::RegisterBulletTemplate(runtime.Context());
        runtime.Instantiate([&](GameObject& root) {
            root.name = "MainCamera";
            root.tag = "MainCamera";
            root.AddComponent<Camera>();
        });
        runtime.Store().SetInt(keys::LevelCount, 1);
    }
    ~MarksmanFinalShot() override { GunFire::bulletTarget.Reset(); }

    GunFire& FireAtRange(float metres) {
        GameObject& target = runtime.Instantiate([&](GameObject& root) {
            root.name = "Target";
            root.transform.SetPosition(Vec3(0.0f, 0.0f, metres));
        });
        GunFire::bulletTarget = &target;
        return *Resources::Instantiate("Bullet/Bullet", Vec3(0.0f), Quat(1, 0, 0, 0))
                    ->GetComponent<GunFire>();
    }
};

TEST_F(MarksmanFinalShot, HalfWayToA300MetreTargetTheBulletRidesOverTheLineAndDownwind) {
    struct Case {
        const char* what;
        int marksman;
        Vec3 halfWay;
    };
    // Level 1's wind: 6 m/s, 5.52 m/s of it across a shot down +Z. At 800 m/s the drop
    // at 300 m is 0.460 m and at 150 m 0.057 m; the drift 0.276 m and 0.069 m.
    const Case cases[] = {
        {"off: straight", 0, Vec3(0.0f, 0.0f, 150.0f)},
        {"on: bent", 1, Vec3(-0.06904f, 0.17244f, 150.0f)},
    };
    for (const Case& c : cases) {
        runtime.Store().SetInt(keys::Marksman, c.marksman);
        GunFire& bullet = FireAtRange(300.0f);
        Step(375);  // 0.4 m a frame
        const Vec3 at = bullet.transform().Position();
        EXPECT_NEAR(at.x, c.halfWay.x, 2e-3f) << c.what;
        EXPECT_NEAR(at.y, c.halfWay.y, 2e-3f) << c.what;
        EXPECT_NEAR(at.z, c.halfWay.z, 2e-2f) << c.what;
        Step(376);
        EXPECT_EQ(bullet.transform().Position(), Vec3(0.0f, 0.0f, 300.0f)) << c.what << ": on the target";
        runtime.Destroy(bullet.gameObject());
        Step();
    }
}

}  // namespace
}  // namespace ws::game
