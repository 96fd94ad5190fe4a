/*
 * Checks that an extra herd stays hidden until the stored kill count reaches its condition, then
 * appears at once and moves into place. Each case builds its own runtime, writes the kill count
 * straight into the store and steps single frames around the moment of change. The last part moves
 * the herd away to prove that its arrival runs once.
 */
#include "WorldFixture.h"
#include "game/world/ExtraRunAnimalsWave.h"

namespace ws::game::testing {
namespace {

using ExtraRunAnimalsWaveTest = WorldTest;

TEST_F(ExtraRunAnimalsWaveTest, HerdComesInTheFrameTheConditionIsMet) {
    struct Case {
        const char* name;
        float condition;
        int killsBefore;  // kills while the herd must still wait
        int killsAt;      // the kill count read in the frame it comes
    };
    // With condition 0 there is no count to wait at, so -1 skips the waiting part.
    for (const Case& c : {Case{"condition 0", 0.0f, -1, 0}, Case{"condition 5", 5.0f, 4, 5}}) {
        SCOPED_TRACE(c.name);
        Runtime local{RuntimeOptions{}};
        ExtraRunAnimalsWave* extra = nullptr;
        GameObject* wave = nullptr;
        local.Instantiate([&](GameObject& root) {
            GameObject& herd = local.CreateObject("ExtraHerd", &root);
            herd.SetActive(false);
            wave = &herd;
            extra = &root.AddComponent<ExtraRunAnimalsWave>();
            extra->WaveCondition = c.condition;
            extra->WaveComingTime = 2.0f;
            extra->Wave = Handle<GameObject>(herd);
        });
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) local.Step(1.0 / 60.0);
        };
        if (c.killsBefore >= 0) {
            local.Store().SetInt("EnemyKilled", c.killsBefore);
            step(10);
            EXPECT_FALSE(extra->hasWaveCome);
            EXPECT_FALSE(wave->activeSelf());
        }
        local.Store().SetInt("EnemyKilled", c.killsAt);
        step(1);
        EXPECT_TRUE(extra->hasWaveCome);
        EXPECT_TRUE(wave->activeSelf());
        // In its first frame the herd is still more than 100 units back. The 150 frames that
        // follow are 2.5 seconds, enough for the two-second approach to end at 0.
        EXPECT_LT(wave->transform.localPosition.z, -100.0f);
        step(150);
        EXPECT_NEAR(wave->transform.localPosition.z, 0.0f, 1e-3f);
        // It comes once: moving the herd away is not undone.
        wave->transform.localPosition = Vec3(0, 0, 50);
        step(5);
        EXPECT_FLOAT_EQ(wave->transform.localPosition.z, 50.0f);
    }
}

}  // namespace
}  // namespace ws::game::testing
