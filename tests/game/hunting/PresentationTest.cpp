// The herd levels' ground scroll and sway, and the countdown's text.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/hunting/TimeModeManager.h"
#include "game/menus/GameplayLoading.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"

namespace ws::game {
namespace {

// Runs the scroll and sway components in plain runtimes, without the game's rules, and calls two
// static functions that need no runtime at all. The scroll follows scaled game time and the sway
// follows the fixed clock, so their tests step frames of different lengths and take their expected
// values from Time.
constexpr double kFrame = 1.0 / 60.0;

// Adding 0.5 before the cast rounds to the nearest whole frame, so a product that falls just short
// of a whole number loses no frame. Half a second makes 30 steps.
void RunFor(Runtime& runtime, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Step(kFrame);
}

TEST(MoveTexture, OffsetIsGameTimeTimesSpeedOnBothTexturesAndStopsWhilePaused) {
    Runtime runtime;
    GameObject& ground = runtime.CreateObject("Ground");
    auto& mesh = ground.AddComponent<MeshRenderer>();
    auto& scroll = ground.AddComponent<MoveTexture>();
    scroll.scrollSpeedX = 0.0f;
    scroll.scrollSpeedY = 2.0f;
    RunFor(runtime, 1.0);
    const float time = Time::TimeSinceStart();
    // The offset is the clock's total multiplied by the speed, not a sum of steps, so it can be
    // checked against Time directly.
    EXPECT_FLOAT_EQ(mesh.material->GetTextureOffset("_MainTex").y, time * 2.0f);
    EXPECT_EQ(mesh.material->GetTextureOffset("_BumpMap"), mesh.material->GetTextureOffset("_MainTex"));
    EXPECT_EQ(MoveTexture::instance.TryGet(), &scroll);

    Time::SetTimeScale(0.0f);
    const Vec2 paused = mesh.material->GetTextureOffset("_MainTex");
    // At time scale 0 the frames still run, but the clock behind the offset stands still.
    RunFor(runtime, 1.0);
    EXPECT_EQ(mesh.material->GetTextureOffset("_MainTex"), paused);

    // A speed brought to 0 brings the offset back to 0, not to where it stood.
    Time::SetTimeScale(1.0f);
    scroll.scrollSpeedY = 0.0f;
    runtime.Step(kFrame);
    EXPECT_EQ(mesh.material->GetTextureOffset("_MainTex"), Vec2(0.0f));
}

TEST(LeftRightMove, SwaysOnTheFixedClockAroundItsStart) {
    Runtime runtime;
    GameObject& herd = runtime.CreateObject("Herd");
    herd.transform.localPosition = Vec3(2.0f, 0.0f, 5.0f);
    auto& sway = herd.AddComponent<LeftRightMove>();
    // This is a quarter turn a second. After one second the sine is at its peak and adds 1.5 to
    // the starting x of 2. After two seconds it is back at 0.
    sway.Xspeed = std::numbers::pi_v<float> / 2.0f;
    while (Time::FixedTime() < 1.0f - 1e-4f) runtime.Step(0.02);
    // The margin of 1e-4 in the loop above keeps rounding in the fixed clock from causing one step
    // too many.
    EXPECT_NEAR(herd.transform.localPosition.x, 3.5f, 1e-3f);
    EXPECT_FLOAT_EQ(herd.transform.localPosition.z, 5.0f);
    while (Time::FixedTime() < 2.0f - 1e-4f) runtime.Step(0.02);
    EXPECT_NEAR(herd.transform.localPosition.x, 2.0f, 1e-3f);

    // Disabled (a cleared herd level), it leaves the herd where it is.
    sway.SetEnabled(false);
    herd.transform.localPosition = Vec3(9.0f);
    RunFor(runtime, 0.5);
    EXPECT_EQ(herd.transform.localPosition, Vec3(9.0f));
}

// The fraction is cut off, not rounded: 89.98 shows 29 seconds, and -3.5 becomes 3 once the sign
// is dropped. 3725.5 splits into 3600 + 2 * 60 + 5.
TEST(TimeModeManager, FormatsWholeSecondsAsHoursMinutesSecondsWithoutSign) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c : {Case{89.98f, "00:01:29"}, Case{90.0f, "00:01:30"}, Case{3725.5f, "01:02:05"},
                         Case{0.0f, "00:00:00"}, Case{-3.5f, "00:00:03"}}) {
        EXPECT_EQ(TimeModeManager::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

// The change comes between levels 2 and 3: up to 2 the next scene is 3, from 3 on it is 2.
TEST(GameplayLoading, EarlyLevelsGoStraightToTheLevelLaterOnesThroughTheIntermediateScreen) {
    EXPECT_EQ(GameplayLoading::NextSceneFor(1), 3);
    EXPECT_EQ(GameplayLoading::NextSceneFor(2), 3);
    EXPECT_EQ(GameplayLoading::NextSceneFor(3), 2);
    EXPECT_EQ(GameplayLoading::NextSceneFor(60), 2);
}

}  // namespace
}  // namespace ws::game
