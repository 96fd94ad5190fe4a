// A canvas laid out for the screen it starts on, and the resolution adjuster's anchor.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/presentation/ScreenResolution.h"
#include "game/presentation/SetCanvasSize.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

// Checks that a canvas takes its reference resolution from the screen once, in its first frame,
// and ignores later sizes. The parameterized test sets the screen size before the object exists,
// steps, changes the size and steps again. Two further tests cover a missing scaler, which is
// logged as an error, and the static ScreenResolution handle, which follows the newest object and
// ends with it.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    Vec2 later;  // the window after a rotation or a resize
};

class CanvasSize : public ::testing::TestWithParam<ScreenCase> {
  protected:
    Runtime runtime;
};

TEST_P(CanvasSize, TheFirstFrameTakesTheScreenSizeAndKeepsIt) {
    const ScreenCase& c = GetParam();
    runtime.RenderSettings().screenSize = c.screen;
    CanvasScaler* scaler = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        root.AddComponent<Canvas>();
        scaler = &root.AddComponent<CanvasScaler>();
        // The scaler is linked by hand; the test for a missing scaler leaves this link unset.
        root.AddComponent<SetCanvasSize>().CanvasScalar = scaler;
    });
    EXPECT_EQ(scaler->referenceResolution, Vec2(1280.0f, 720.0f));  // untouched until the first frame
    test::StepFrames(runtime, 1);
    // In the Window row the screen equals the starting value of 1280 by 720, so that row tells
    // only through the resize below.
    EXPECT_EQ(scaler->referenceResolution, c.screen);
    runtime.RenderSettings().screenSize = c.later;
    test::StepFrames(runtime, 5);
    // For PhonePortrait the screen is now 2340 by 1080, yet 1080 by 2340 must remain; reading the
    // size every frame would fail here.
    EXPECT_EQ(scaler->referenceResolution, c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasSize,
    ::testing::Values(ScreenCase{"PhonePortrait", {1080.0f, 2340.0f}, {2340.0f, 1080.0f}},
                      ScreenCase{"Window", {1280.0f, 720.0f}, {1920.0f, 1080.0f}},
                      ScreenCase{"SmallWindow", {640.0f, 480.0f}, {800.0f, 600.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasSizeWithout, AScalerMissingFromTheDataIsReported) {
    Runtime runtime;
    LogCapture log;
    runtime.Instantiate([&](GameObject& root) { root.AddComponent<SetCanvasSize>(); });
    test::StepFrames(runtime, 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "SetCanvasSize.Start"));
}

TEST(ScreenResolutionAnchor, TheMostRecentOneIsTheInstanceUntilItGoes) {
    Runtime runtime;
    GameObject& first = runtime.Instantiate([](GameObject& root) { root.AddComponent<ScreenResolution>(); });
    // No frame has run yet, so the handle must already be set when Instantiate returns.
    EXPECT_EQ(ScreenResolution::instance.TryGet(), first.GetComponent<ScreenResolution>());
    GameObject& second = runtime.Instantiate([](GameObject& root) { root.AddComponent<ScreenResolution>(); });
    EXPECT_EQ(ScreenResolution::instance.TryGet(), second.GetComponent<ScreenResolution>());
    runtime.Destroy(second);
    test::StepFrames(runtime, 1);
    // The first object still exists, but the handle does not fall back to it.
    EXPECT_FALSE(ScreenResolution::instance.IsAlive());
}

}  // namespace
}  // namespace ws::game
