// The "Marksman" setting: off on a fresh store, kept by its toggle, a wind of each
// level's own, and the wind's readout told across the player's view.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/HuntingRules.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Marksman.h"
#include "game/weapons/MarksmanSetting.h"
#include "scenes/MarksmanParts.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class MarksmanTest : public ::testing::Test {
  protected:
    // The members are initialised before this body runs, so the game is installed into a finished
    // runtime although the field is declared below.
    MarksmanTest() { InstallGame(runtime); }
    Runtime runtime{RuntimeOptions{}};
};

TEST_F(MarksmanTest, OffOnAFreshStoreAndItsToggleKeepsIt) {
    EXPECT_FALSE(kit::Rules(runtime).BulletWind().has_value());
    GameObject& panel = runtime.Instantiate([&](GameObject& root) {
        root.name = "settingPanel";
        scenes::AddMarksmanToggle(runtime, root, {0, 0, 1, 1});
    });
    test::StepFrames(runtime, 1);
    Toggle* toggle = panel.FindChild("MarksmanSetting")->FindChild("marksmanToggle")->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    // The fallback of -1 tells a value the toggle really wrote from a key that was never set; the
    // same holds for the 0 expected after switching off.
    EXPECT_EQ(runtime.Store().GetInt(keys::Marksman, -1), 1);
    EXPECT_TRUE(kit::Rules(runtime).BulletWind().has_value());
    toggle->SetIsOn(false);
    EXPECT_EQ(runtime.Store().GetInt(keys::Marksman, -1), 0);
    EXPECT_FALSE(kit::Rules(runtime).BulletWind().has_value());
}

TEST_F(MarksmanTest, EachLevelHasItsOwnWindTheSameEveryTime) {
    runtime.Store().SetInt(keys::Marksman, 1);
    runtime.Store().SetInt(keys::LevelCount, 2);
    // BulletWind is empty while the setting is off, so the key has to be set before this
    // dereference.
    const Vec3 wind = *kit::Rules(runtime).BulletWind();
    // Level 2: 4 m/s, blowing towards 134 degrees.
    EXPECT_NEAR(wind.x, 2.8773f, 1e-3f);
    // The heading is measured from +Z towards +X: 4 * sin 134 = 2.877 goes to x and 4 * cos 134 =
    // -2.779 to z.
    EXPECT_NEAR(wind.z, -2.7786f, 1e-3f);
    EXPECT_EQ(wind, Marksman::WindFor(2));
    std::set<float> speeds;
    // Rounding takes the float error out of each length. A set drops duplicates, so seven entries
    // prove that no two of these levels share a speed.
    for (int level = 1; level <= 7; ++level) speeds.insert(std::round(glm::length(Marksman::WindFor(level))));
    EXPECT_EQ(speeds, (std::set<float>{1, 2, 3, 4, 5, 6, 7}));
    // This is the lowest int, spelled as a subtraction because its positive counterpart does not
    // fit an int. Even that level must get a real wind, not a zero one.
    EXPECT_GT(glm::length(Marksman::WindFor(-2147483647 - 1)), 0.9f);
}

TEST(MarksmanReadoutTest, TheWindIsToldAcrossTheView) {
    const Vec3 north(0, 0, 1);
    struct Case {
        Vec3 wind, forward;
        const char* text;
    };
    // Facing +Z, the player has +X on the right, so a wind towards +X reads ">>", and turning to
    // -Z flips the arrow. A mostly lengthwise wind such as (0.5, 0, 5) is told as behind or ahead,
    // with its full length of 5.02 shown as 5.0.
    const Case cases[] = {
        {Vec3(4, 0, 0), north, "WIND 4.0 m/s >>"},
        {Vec3(-4, 0, 0), north, "<< WIND 4.0 m/s"},
        {Vec3(0, 0, -5), north, "WIND 5.0 m/s FROM AHEAD"},
        {Vec3(0.5f, 0, 5), north, "WIND 5.0 m/s FROM BEHIND"},
        {Vec3(4, 0, 0), Vec3(1, -0.2f, 0), "WIND 4.0 m/s FROM BEHIND"},  // turned to face the way it blows
        {Vec3(4, 0, 0), Vec3(0, 0, -1), "<< WIND 4.0 m/s"},
        {Vec3(0.0f), north, "WIND 0.0 m/s"},
    };
    for (const Case& c : cases) EXPECT_EQ(Marksman::Readout(c.wind, c.forward), c.text);
}

TEST_F(MarksmanTest, TheHudReadoutShowsOnlyWhileTheSettingIsOn) {
    Text* line = nullptr;
    runtime.Instantiate([&](GameObject& root) { line = &scenes::MakeWindReadout(runtime, root); });
    test::StepFrames(runtime, 1);
    EXPECT_EQ(line->text, "");
    // The readout already exists when the setting changes, so its text has to follow the store on
    // a later frame.
    runtime.Store().SetInt(keys::Marksman, 1);
    test::StepFrames(runtime, 1);
    // Level 1: 6 m/s blowing towards 67 degrees; no camera, so told against +Z.
    EXPECT_EQ(line->text, "WIND 6.0 m/s >>");
}

}  // namespace
}  // namespace ws::game
