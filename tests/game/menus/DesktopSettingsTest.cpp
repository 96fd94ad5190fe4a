// The desktop settings as stored: checked on the way in, and carried into the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/menus/DesktopSettings.h"

namespace ws::game {
namespace {

TEST(DesktopSettings, AStoredValueOutOfItsRangeReadsAsItsDefaultWithAWarning) {
    struct Case {
        const char* key;
        float stored;
        // A predicate per case is needed because each key ends up in a different field of Values.
        std::function<bool(const DesktopSettings::Values&)> fellBack;
    };
    // NaN compares false with any bound, so a check that merely looks for values below the minimum
    // or above the maximum would let it pass; its case guards against that. The defaults differ by
    // key, such as 0 for the field of view and 0.4 for the mouse.
    const Case cases[] = {
        {"RenderScale", 7.5f, [](const auto& v) { return v.renderScale == 1.0f; }},
        {"RenderScale", NAN, [](const auto& v) { return v.renderScale == 1.0f; }},
        {"FieldOfView", 170.0f, [](const auto& v) { return v.fieldOfView == 0.0f; }},
        {"ScopedSensitivity", 0.0f, [](const auto& v) { return v.scopedSensitivity == 1.0f; }},
        {"PadLookSensitivity", 9.0f, [](const auto& v) { return v.padLookSensitivity == 1.0f; }},
        {"PadLookSensitivity", 0.05f, [](const auto& v) { return v.padLookSensitivity == 1.0f; }},
        {"MasterVolume", -0.5f, [](const auto& v) { return v.masterVolume == 1.0f; }},
        {"MouseSensitivity", INFINITY, [](const auto& v) { return v.lookSensitivity == 0.4f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each case matters because some keys occur twice: the warning of an
        // earlier case would otherwise satisfy the later one.
        LogCapture log;
        Runtime runtime;
        runtime.Store().SetFloat(c.key, c.stored);
        EXPECT_TRUE(c.fellBack(DesktopSettings::Read(runtime.Store())));
        EXPECT_TRUE(log.Contains(std::string("The stored setting \"") + c.key + "\""));
    }
}

TEST(DesktopSettings, AResolutionIsBothSidesOrNeither) {
    struct Case {
        int width, height, readWidth, readHeight;
    };
    // One unusable side discards the other too, so 1920 by 0 reads as 0 by 0. Sides that are
    // positive but too small, as in 100 by 80, are dropped in the same way.
    const Case cases[] = {{1920, 1080, 1920, 1080}, {1920, 0, 0, 0}, {100, 80, 0, 0}, {-5, 720, 0, 0}};
    for (const Case& c : cases) {
        Runtime runtime;
        runtime.Store().SetInt("ResolutionWidth", c.width);
        runtime.Store().SetInt("ResolutionHeight", c.height);
        const DesktopSettings::Values v = DesktopSettings::Read(runtime.Store());
        EXPECT_EQ(v.width, c.readWidth) << c.width << "x" << c.height;
        EXPECT_EQ(v.height, c.readHeight) << c.width << "x" << c.height;
    }
}

TEST(DesktopSettings, AStoredKeyThatIsNoKeyKeepsTheDefaultAndTheRestLoad) {
    LogCapture log;
    Runtime runtime;
    runtime.Store().SetString("KeyReload", "Banana");
    runtime.Store().SetString("KeyCrouch", "LeftControl");
    // The fire key is stored as a number, so reading it as text finds nothing and Mouse0 stays.
    runtime.Store().SetInt("KeyFire", 3);  // another type reads as missing
    DesktopSettings::ApplyStored(runtime);
    const InputBindings& bindings = runtime.Input().Bindings();
    EXPECT_EQ(bindings.Of(InputAction::Reload), "R");
    // This valid key is read after a bad one, which shows that one refusal does not end the
    // loading.
    EXPECT_EQ(bindings.Of(InputAction::Crouch), "LeftControl");
    EXPECT_EQ(bindings.Of(InputAction::Fire), "Mouse0");
    EXPECT_TRUE(log.Contains("The stored key \"Banana\" for Reload is no key; using R"));
}

TEST(DesktopSettings, AutoQualityLeavesTheFrameRateToTheGame) {
    Runtime runtime;
    DesktopSettings::Values values;
    values.quality = 1;
    DesktopSettings::Apply(runtime, values);
    EXPECT_EQ(runtime.Application().desktop.frameRateOverride, 60);
    // The same runtime is used again, so automatic quality has to clear the 60 left by the first
    // call. Skipping the write in automatic mode would leave the old override in force.
    values.quality = DesktopSettings::kQualityAuto;
    DesktopSettings::Apply(runtime, values);
    EXPECT_EQ(runtime.Application().desktop.frameRateOverride, 0);
}

}  // namespace
}  // namespace ws::game
