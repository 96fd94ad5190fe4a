// Scenario scripts: the checks made before a run, and the runner's verdicts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/ScenarioRunner.h"
#include "engine/Runtime.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

namespace ws::app {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    const char* error;  // empty: parses
};

class ScriptParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParseTest, ReportsFileAndLineOfTheFirstBadLine) {
    const ParseCase& c = GetParam();
    const ScriptParseResult result = ParseScenarioScript("s.ws", c.text);
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(result.script.has_value()) << result.error;
    } else {
        EXPECT_FALSE(result.script.has_value());
        EXPECT_EQ(result.error, c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseTest,
    ::testing::Values(
        ParseCase{"commentsAndBlanks", "# a comment\n\n  frames 2\nexpect gold 0\n", ""},
        ParseCase{"unknownCommand", "frames 1\njump 3\n", "s.ws:2: unknown command 'jump'"},
        ParseCase{"missingArgument", "\nclick\n", "s.ws:2: wrong number of arguments for 'click'"},
        ParseCase{"badType", "set gold number 3\n", "s.ws:1: set needs a type of int, float or text"},
        ParseCase{"notAnInt", "set gold int 3.5\n", "s.ws:1: set int needs a whole number"},
        ParseCase{"badSeconds", "wait soon\n", "s.ws:1: wait needs a number of seconds"},
        ParseCase{"untilWithoutExpectation", "until 5 click OnWinNext\n", "s.ws:1: until needs an expectation (expect...)"},
        ParseCase{"badToggle", "toggle Sound maybe\n", "s.ws:1: toggle needs on or off"},
        ParseCase{"badAds", "ads sometimes\n", "s.ws:1: ads takes ready, unready or fail"},
        ParseCase{"textValueWithSpaces", "set name text Big Buck\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class Menu : public Component {
public:
    int opened = -1;
    int nexts = 0;
    Menu() {
        Bind("OpenLevel", &Menu::OpenLevel);
        Bind("OnNext", &Menu::OnNext);
    }
    void OpenLevel(int level) {
        opened = level;
        Store().SetInt("LevelCount", level);
    }
    void OnNext() { ++nexts; }
};

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        GameObject& root = runtime.CreateObject("Menu");
        menu = &root.AddComponent<Menu>();
        for (int level = 1; level <= 2; ++level) {
            auto& button = runtime.CreateObject("Level" + std::to_string(level)).AddComponent<Button>();
            button.onClick.AddBinding(*menu, "OpenLevel", level);
        }
        auto& next = runtime.CreateObject("NextButton").AddComponent<Button>();
        next.onClick.AddBinding(*menu, "OnNext");
        auto& other = runtime.CreateObject("OtherNext").AddComponent<Button>();
        other.onClick.AddBinding(*menu, "OnNext");
        auto& label = runtime.CreateObject("Title").AddComponent<Text>();
        label.text = "Wild Scope";
    }

    // Runs a script to its end (bounded); returns the failure, or empty.
    std::string Run(const std::string& text) {
        ScriptParseResult parsed = ParseScenarioScript("t.ws", text);
        if (!parsed.script) return parsed.error;
        ScenarioRunner runner(runtime, std::move(*parsed.script), {});
        for (int frame = 0; frame < 10000; ++frame) {
            if (runner.BeforeFrame() != ScenarioRunner::Status::Running) break;
            runtime.Step(1.0 / 60.0);
            runner.AfterFrame();
        }
        return runner.CurrentStatus() == ScenarioRunner::Status::Failed ? runner.Failure() : std::string();
    }

    Runtime runtime;
    Menu* menu = nullptr;
};

TEST_F(RunnerTest, ClicksByOperationAndArgumentOrByObjectName) {
    EXPECT_EQ(Run("click OpenLevel 2\nexpect LevelCount 2\nclick NextButton\n"), "");
    EXPECT_EQ(menu->opened, 2);
    EXPECT_EQ(menu->nexts, 1);
}

TEST_F(RunnerTest, AClickThatMatchesNoneOrSeveralButtonsNamesTheCandidates) {
    const std::string none = Run("frames 1\nclick OpenLevel 9\n");
    EXPECT_EQ(none.rfind("t.ws:2: no active, interactable button OpenLevel 9; buttons: Level1 (OpenLevel 1)", 0), 0u)
        << none;
    EXPECT_EQ(Run("click OnNext\n"), "t.ws:1: several buttons match OnNext: NextButton (OnNext), OtherNext (OnNext)");
    runtime.Find("Level1")->GetComponent<Button>()->interactable = false;
    EXPECT_NE(Run("click Level1\n"), "");
    EXPECT_EQ(menu->opened, -1);
}

TEST_F(RunnerTest, StoreExpectationsCompareByTheStoredType) {
    EXPECT_EQ(Run("set gold int 250\nset MouseSensitivity float 0.4\nset persistent text /tmp/a b\n"
                  "expect gold 250\nexpect MouseSensitivity 0.4\nexpect persistent /tmp/a b\nexpect Tutorial missing\n"),
              "");
    EXPECT_EQ(Run("expect gold 200\n"), "t.ws:1: gold is 250, expected 200");
    EXPECT_EQ(Run("expect level1 1\n"), "t.ws:1: level1 is missing (expected 1)");
    EXPECT_EQ(Run("expect gold missing\n"), "t.ws:1: gold was written");
}

TEST_F(RunnerTest, ObjectAndTextExpectations) {
    EXPECT_EQ(Run("expect-active Title true\nexpect-text Title Wild Scope\nexpect-scene -1\n"), "");
    EXPECT_EQ(Run("expect-text Title Tame Scope\n"), "t.ws:1: Title reads \"Wild Scope\", expected \"Tame Scope\"");
    EXPECT_EQ(Run("expect-active Nowhere false\n"), "t.ws:1: no object named Nowhere");
    runtime.Find("Title")->SetActive(false);
    EXPECT_EQ(Run("expect-active Title true\n"), "t.ws:1: Title is not active");
}

TEST_F(RunnerTest, UntilRunsFramesUntilItHoldsOrItsTimeIsUp) {
    runtime.Tweens().DelayedCall(2.0f, [] { Store().SetInt("gold", 5); });
    EXPECT_EQ(Run("until 3 expect gold 5\n"), "");
    EXPECT_NEAR(runtime.Clock().realtime, 2.0, 0.05);
    EXPECT_EQ(Run("until 1 expect gold 6\n"), "t.ws:1: still not so after 1 s: gold is 5, expected 6");
}

TEST_F(RunnerTest, WaitAndFramesRunTheClock) {
    EXPECT_EQ(Run("wait 1.5\nframes 30\n"), "");
    EXPECT_NEAR(runtime.Clock().realtime, 2.0, 0.02);
}

TEST_F(RunnerTest, AKeyIsDownForExactlyTheNextFrame) {
    struct KeyWatcher : Component {
        int downs = 0;
        void Update() override { downs += Input().GetKeyDown("T") ? 1 : 0; }
        InputState& Input() { return gameObject().GetRuntime().Input(); }
    };
    auto& watcher = runtime.CreateObject("Watcher").AddComponent<KeyWatcher>();
    EXPECT_EQ(Run("frames 1\nkey T\nframes 5\n"), "");
    EXPECT_EQ(watcher.downs, 1);
}

TEST_F(RunnerTest, ExpectLogReadsLinesWrittenDuringTheRun) {
    runtime.Tweens().DelayedCall(0.1f, [] { Log::Info("CASE B"); });
    EXPECT_EQ(Run("frames 10\nexpect-log CASE B\n"), "");
    EXPECT_EQ(Run("expect-log CASE Z\n"), "t.ws:1: no log line contains \"CASE Z\"");
}

}  // namespace
}  // namespace ws::app
