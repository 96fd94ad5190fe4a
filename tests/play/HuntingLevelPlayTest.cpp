/*
 * Plays hunting levels headless through the real scenes and checks what comes out of them:
 * on-screen texts, log lines, stored keys and button bindings. A test enters a level directly with
 * StartLevel or by pressing the menu's buttons, then steps frames until a state is reached and
 * reads the rest at that moment. The order of the waits therefore matters, since gold, level mark
 * and panels arrive at different times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "game/hunting/TimeModeManager.h"
#include "kit/Autoplay.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class HuntingLevelPlay : public HuntingPlay {};

TEST_F(HuntingLevelPlay, AutoplayClearsLevelOneAndTheWinPanelPaysAndMarksIt) {
    kit::SetAutoplay(true);
    StartLevel(1);
    // The wait ends on the very frame the clear is recorded, so the checks below still see the
    // state before the win panel.
    ASSERT_TRUE(RunUntil(120.0, [&] { return store().GetInt("Fail", 0) == 3; }))
        << TextNamed("numberEnemies").text;
    EXPECT_EQ(TextNamed("numberEnemies").text, "Kill 0 Animals ");
    EXPECT_EQ(store().GetInt("gold", 0), 200);  // paid at the clear, before the panel
    EXPECT_EQ(store().GetInt("level1", 0), 0);  // marked only when the panel shows
    ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("gold", 0), 200);
    EXPECT_EQ(store().GetInt("level1", 0), 1);
    EXPECT_TRUE(log.Contains("CASE A Level Number: 1"));
    // The weapon reports its magazine through the controller's hook.
    const std::string bullets = TextNamed("BulletsLeftText").text;
    ASSERT_FALSE(bullets.empty());
    EXPECT_EQ(bullets.find_first_not_of("0123456789"), std::string::npos) << bullets;
    EXPECT_TRUE(log.Contains("Level1Clear CALLED"));
}

TEST_F(HuntingLevelPlay, TheProgramRunsFromTheStartScreenThroughTheMenuIntoLevelOne) {
    runtime.LoadSceneNow(scenes::kStartScene);
    ASSERT_TRUE(RunUntil(5.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
    runtime.Step(kFrame);
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    runtime.Step(kFrame);
    ASSERT_TRUE(Click("OpenClassicLevel"));
    ASSERT_TRUE(
        RunUntil(1.0, [&] { return runtime.ActiveSceneIndex() == scenes::kIntermediateLoadingScene; }));
    EXPECT_EQ(store().GetInt("LevelCount", 0), 1);
    ASSERT_TRUE(RunUntil(8.0, [&] { return runtime.ActiveSceneIndex() == scenes::kHuntingScene; }));
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    EXPECT_EQ(control().levelNumber, 1);
    // One ad manager all the way, made by the first scene.
    int managers = 0;
    // Counts by name over all live objects, so a second manager made by a later scene would give
    // 2.
    for (const auto& object : runtime.Objects()) managers += object->name == "AdsManager" ? 1 : 0;
    EXPECT_EQ(managers, 1);
}

TEST_F(HuntingLevelPlay, TakingTenSecondsOffWithEightLeftFailsOnTheNextFrame) {
    StartLevel(2, 1);
    auto& timer = *control().Hud().TimeModeManager;
    // The time is set by hand only once the countdown is running, so the next frame works on these
    // eight seconds.
    ASSERT_TRUE(RunUntil(4.0, [&] { return timer.decreaseTimer; }));
    timer.timeLeft = 8.0f;
    EXPECT_FALSE(Click("DecreseTime")) << "no control a player can press takes time off";
    timer.DecreseTime();
    // The call itself does not fail the level, even with 8 - 10 below zero; the frame update
    // notices it.
    EXPECT_FALSE(timer.hasCalledfailed);
    runtime.Step(kFrame);
    EXPECT_TRUE(timer.hasCalledfailed);
    EXPECT_FALSE(Shown("HudSystem"));
}

// Operations a player must never reach: taking time off the countdown, and waking the
// win panel's buttons again after a doubled reward has spent one of them.
TEST_F(HuntingLevelPlay, NoControlOfTheLevelIsBoundToTestersOrOnceOnlyOperations) {
    // One herd level in time mode and one wave level in classic mode.
    for (const auto& [level, timeMode] : {std::pair{1, 1}, std::pair{7, 0}}) {
        SCOPED_TRACE(level);
        StartLevel(level, timeMode);
        runtime.Step(kFrame);
        std::vector<std::string> reached;
        const auto collect = [&](const UiEvent& event) {
            for (const auto& binding : event.bindings) reached.push_back(binding.operation);
        };
        // The argument true takes in buttons on hidden panels too, such as those of the win panel.
        for (Button* button : runtime.FindComponents<Button>(true)) collect(button->onClick);
        for (Toggle* toggle : runtime.FindComponents<Toggle>(true)) collect(toggle->onValueChanged);
        for (Slider* slider : runtime.FindComponents<Slider>(true)) collect(slider->onValueChanged);
        // Proves that the collection reached the hidden win panel; with an empty list the zero
        // counts below would pass for nothing.
        ASSERT_NE(std::find(reached.begin(), reached.end(), "OnWinNext"), reached.end());
        for (const char* forbidden : {"DecreseTime", "winPanelControlsActivate"})
            EXPECT_EQ(std::count(reached.begin(), reached.end(), forbidden), 0) << forbidden;
    }
}

}  // namespace
}  // namespace ws::play
