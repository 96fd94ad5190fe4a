// The dissolve value of a mesh running down on game time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/world/DesolvingSpawner.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

// Holds one runtime per test. The spawner pointer is owned by that runtime and is valid once a
// test has built its object.
class DesolvingSpawnerTest : public ::testing::Test {
  protected:
    // A renderer whose material another renderer shares, as two props built from one model do.
    DesolvingSpawner& Spawner(float timeScale = 1.0f) {
        shared = std::make_shared<Material>("target");
        runtime.Instantiate([&](GameObject& root) {
            // The renderer with its material is added before the spawner, so the spawner can find
            // both on its own object.
            root.AddComponent<MeshRenderer>().material = shared;
            GameObject& other = runtime.CreateObject("Other", &root);
            other.AddComponent<MeshRenderer>().material = shared;
            spawner = &root.AddComponent<DesolvingSpawner>();
        });
        // The time scale is set before any frame is stepped, so the whole countdown runs at the
        // one scale.
        runtime.Clock().timeScale = timeScale;
        return *spawner;
    }
    // The fallback of -1 lies outside the dissolve range, so a property that was never written
    // cannot be taken for 0.
    float Property() const { return spawner->m_Mat->GetFloat("_TimeOffs", -1.0f); }

    Runtime runtime;
    std::shared_ptr<Material> shared;
    DesolvingSpawner* spawner = nullptr;
};

struct DissolveCase {
    const char* name;
    float timeScale;
    double seconds;
    float expected;
};

class DissolveOverTime : public DesolvingSpawnerTest, public ::testing::WithParamInterface<DissolveCase> {};

// The value falls by a tenth per scaled second. Five seconds at scale 1 and two and a half at
// scale 2 both give 0.5, and at scale 0 it stays at 1.
TEST_P(DissolveOverTime, RunsFromOneToZeroOnScaledTimeAndRestsThere) {
    const DissolveCase& c = GetParam();
    Spawner(c.timeScale);
    // Adding 0.5 rounds to the nearest frame: 9.5 seconds become 570 frames.
    test::StepFrames(runtime, static_cast<int>(c.seconds * 60.0 + 0.5));
    EXPECT_NEAR(spawner->m_fTime, c.expected, 1e-4f);
    EXPECT_GE(spawner->m_fTime, 0.0f);
    EXPECT_FLOAT_EQ(Property(), spawner->m_fTime);
}

// TenSeconds runs for 10.1, a few frames past the end, so that small errors in the summed frame
// times cannot leave a remainder above zero.
INSTANTIATE_TEST_SUITE_P(Cases, DissolveOverTime,
                         ::testing::Values(DissolveCase{"HalfWay", 1.0f, 5.0, 0.5f},
                                           DissolveCase{"NearlyGone", 1.0f, 9.5, 0.05f},
                                           DissolveCase{"TenSeconds", 1.0f, 10.1, 0.0f},
                                           DissolveCase{"LongAfter", 1.0f, 30.0, 0.0f},
                                           DissolveCase{"DoubleSpeedTime", 2.0f, 2.5, 0.5f},
                                           DissolveCase{"TimeStopped", 0.0f, 5.0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesolvingSpawnerTest, ReachesExactlyZeroAndWritesItAgainEveryFrame) {
    Spawner();
    test::StepFrames(runtime, 11 * 60);
    // An exact comparison on purpose: 660 frames are eleven seconds, and the value must have been
    // clamped, not just have come close.
    EXPECT_EQ(spawner->m_fTime, 0.0f);
    // Something else set the shader value meanwhile: the next frame puts it back.
    spawner->m_Mat->SetFloat("_TimeOffs", 0.7f);
    test::StepFrames(runtime, 1);
    EXPECT_EQ(Property(), 0.0f);
}

TEST_F(DesolvingSpawnerTest, DissolvesItsOwnMaterialOnly) {
    Spawner();
    test::StepFrames(runtime, 60);
    // The spawner works on a copy that keeps the name, and its renderer has to use that copy.
    // Writing to the shared material would dissolve the other prop as well.
    EXPECT_NE(spawner->m_Mat, shared);
    EXPECT_EQ(spawner->GetComponent<MeshRenderer>()->material, spawner->m_Mat);
    EXPECT_EQ(spawner->m_Mat->name, "target");
    EXPECT_FALSE(shared->floats.contains("_TimeOffs"));
}

TEST_F(DesolvingSpawnerTest, WithoutARendererItSaysSoAndStillCountsDown) {
    LogCapture log;
    runtime.Instantiate([&](GameObject& root) {
        root.name = "Bare";
        spawner = &root.AddComponent<DesolvingSpawner>();
    });
    test::StepFrames(runtime, 60);
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Error, "DesolvingSpawner on Bare has no mesh renderer with a material"));
    // Sixty frames pass but the message appears once, so it is not repeated by the per-frame
    // update.
    EXPECT_EQ(log.Count("DesolvingSpawner on Bare"), 1);
    EXPECT_NEAR(spawner->m_fTime, 0.9f, 1e-4f);
}

}  // namespace
}  // namespace ws::game
