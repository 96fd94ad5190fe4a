// Poachers in a landscape: a patrol walks on the ground up and down a slope, and a
// hill between him and the player hides the player from him.
#include <cmath>
#include <memory>
#include <vector>

#include "MissionFixture.h"
#include "engine/HeightField.h"
#include "engine/TerrainCollider.h"

namespace ws::kit::testing {
namespace {

class SoldierGroundTest : public MissionTest {
  public:
    // 200 m square ground with its heights from `height` (x, z), sampled every 4 m.
    template <typename F>
    void Ground(F height) {
        std::vector<float> heights;
        for (int j = 0; j < 51; ++j)
            for (int i = 0; i < 51; ++i)
                heights.push_back(
                    height(-100.0f + static_cast<float>(i) * 4.0f, -100.0f + static_cast<float>(j) * 4.0f));
        Build([&](GameObject& root) {
            root.name = "Terrain";
            root.AddComponent<TerrainCollider>().field =
                std::make_shared<const HeightField>(51, 51, 4.0f, Vec2(-100.0f, -100.0f), heights);
        });
    }
    static float Slope(float, float z) { return (z + 100.0f) / 4.0f; }
    // A ridge 6 m high across the view, 20 m ahead of the player.
    static float Ridge(float, float z) { return std::abs(z - 20.0f) <= 4.0f ? 6.0f : 0.0f; }
    static float Flat(float, float) { return 0.0f; }
};

TEST_F(SoldierGroundTest, APatrolWalksOnTheGroundUpAndDownTheSlope) {
    Ground(Slope);
    Poacher poacher = MakePoacher(Vec3(0.0f, Slope(0.0f, 10.0f), 10.0f));
    poacher.ai->patrol = true;
    float lowest = 1e9f, highest = -1e9f, walked = 0.0f;
    Vec3 last = poacher.root->transform.Position();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        runtime.Step(1.0f / 60.0f);
        const Vec3 at = poacher.root->transform.Position();
        ASSERT_NEAR(at.y, Slope(at.x, at.z), 1e-3f) << "frame " << frame;
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        walked += glm::length(Vec2(at.x - last.x, at.z - last.z));
        last = at;
    }
    EXPECT_GT(walked, 5.0f);
    EXPECT_GT(highest - lowest, 0.5f);
}

struct SightCase {
    const char* name;
    float (*height)(float, float);
    bool alerted;
};

class SoldierSightTest : public SoldierGroundTest, public ::testing::WithParamInterface<SightCase> {};

// The same poacher, 40 m ahead: in plain sight on the flat he notices the player;
// behind the ridge he neither sees him nor fires.
TEST_P(SoldierSightTest, AHillBetweenHidesThePlayerFromHim) {
    Ground(GetParam().height);
    MissionRig rig = MakeRig();
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 40.0f));
    EXPECT_EQ(StepUntil(60 * 4, [&] { return poacher.ai->IsAlerted(); }), GetParam().alerted);
    if (!GetParam().alerted) {
        EXPECT_EQ(poacher.ai->shotsFired, 0);
        EXPECT_FLOAT_EQ(rig.body->hitPoints, 100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, SoldierSightTest,
                         ::testing::Values(SightCase{"flat", SoldierGroundTest::Flat, true},
                                           SightCase{"ridge", SoldierGroundTest::Ridge, false}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ws::kit::testing
