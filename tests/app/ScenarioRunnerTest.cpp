// Scenario scripts: the checks made before a run, and the runner's verdicts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/ScenarioRunner.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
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

// The script is passed as text, and s.ws is only the name put in front of error messages; no such
// file is needed. A bad line yields no script at all, even when the lines before it were good.
TEST_P(ScriptParseTest, ReportsFileAndLineOfTheFirstBadLine) {
    const ParseCase& c = GetParam();
    const ScriptParseResult result = ParseScenarioScript("s.ws", c.text);
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(result.script.has_value()) << result.error;
    } else {
        EXPECT_FALSE(result.script.has_value());
        // The whole message is compared, so rewording an error in the parser means changing the
        // table below as well.
        EXPECT_EQ(result.error, c.error);
    }
}

// Limits are tried from both sides: 2147483647 and -2147483648 parse, 2147483648 does not. 1e39 is
// finite as a double but above the largest float, about 3.4e38. The upper limit for frames,
// 5184000, is 86400 seconds at 60 frames a second, the same day that bounds wait and until. An
// until is checked together with its inner expectation, so a mistake there shows up before the run
// and not when the line is reached.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseTest,
    ::testing::Values(
        ParseCase{"commentsAndBlanks", "# a comment\n\n  frames 2\nexpect gold 0\n", ""},
        ParseCase{"unknownCommand", "frames 1\njump 3\n", "s.ws:2: unknown command 'jump'"},
        ParseCase{"missingArgument", "\nclick\n", "s.ws:2: wrong number of arguments for 'click'"},
        ParseCase{"badType", "set gold number 3\n", "s.ws:1: set needs a type of int, float or text"},
        ParseCase{"notAnInt", "set gold int 3.5\n",
                  "s.ws:1: set int needs a whole number from -2147483648 to 2147483647"},
        ParseCase{"intPastInt32", "set gold int 2147483648\n",
                  "s.ws:1: set int needs a whole number from -2147483648 to 2147483647"},
        ParseCase{"intAtInt32Limits", "set gold int 2147483647\nset debt int -2147483648\n", ""},
        ParseCase{"intWithJunk", "set gold int 12abc\n",
                  "s.ws:1: set int needs a whole number from -2147483648 to 2147483647"},
        ParseCase{"floatPastFloat", "set k float 1e39\n",
                  "s.ws:1: set float needs a finite number within the float range"},
        ParseCase{"floatNaN", "set k float nan\n",
                  "s.ws:1: set float needs a finite number within the float range"},
        ParseCase{"floatInf", "set k float -inf\n",
                  "s.ws:1: set float needs a finite number within the float range"},
        ParseCase{"badSeconds", "wait soon\n", "s.ws:1: wait needs a number of seconds from 0 to 86400"},
        ParseCase{"waitNaN", "wait nan\n", "s.ws:1: wait needs a number of seconds from 0 to 86400"},
        ParseCase{"waitInf", "wait inf\n", "s.ws:1: wait needs a number of seconds from 0 to 86400"},
        ParseCase{"waitNegative", "wait -1\n", "s.ws:1: wait needs a number of seconds from 0 to 86400"},
        ParseCase{"waitPastADay", "wait 1e12\n", "s.ws:1: wait needs a number of seconds from 0 to 86400"},
        ParseCase{"untilNaN", "until nan expect gold 1\n",
                  "s.ws:1: until needs a number of seconds from 0 to 86400"},
        ParseCase{"framesPastInt64", "frames 9223372036854775808\n",
                  "s.ws:1: frames needs a whole number from 0 to 5184000"},
        ParseCase{"framesNegative", "frames -1\n", "s.ws:1: frames needs a whole number from 0 to 5184000"},
        ParseCase{"sceneOutOfInt", "expect-scene 3000000000\n", "s.ws:1: expect-scene needs a scene index"},
        ParseCase{"sliderNaN", "slider Sensitivity nan\n", "s.ws:1: slider needs a finite number"},
        ParseCase{"untilWithoutExpectation", "until 5 click OnWinNext\n",
                  "s.ws:1: until needs an expectation (expect...)"},
        ParseCase{"untilEmptyExpect", "until 5 expect\n", "s.ws:1: wrong number of arguments for 'expect'"},
        ParseCase{"untilShortExpectActive", "until 5 expect-active winPanel\n",
                  "s.ws:1: wrong number of arguments for 'expect-active'"},
        ParseCase{"untilLaxBoolean", "until 5 expect-active winPanel maybe\n",
                  "s.ws:1: expect-active needs true or false"},
        ParseCase{"untilBadScene", "until 5 expect-scene x\n", "s.ws:1: expect-scene needs a scene index"},
        ParseCase{"untilUnknownExpectation", "until 5 expect-moon full\n",
                  "s.ws:1: unknown command 'expect-moon'"},
        ParseCase{"untilGood", "until 5 expect-active winPanel true\nuntil 0 expect-text t a b\n", ""},
        ParseCase{"laxBoolean", "expect-active winPanel maybe\n",
                  "s.ws:1: expect-active needs true or false"},
        ParseCase{"badToggle", "toggle Sound maybe\n", "s.ws:1: toggle needs on or off"},
        ParseCase{"badAds", "ads sometimes\n", "s.ws:1: ads takes ready, unready or fail"},
        ParseCase{"knownKeys", "key T\nkey Escape\nkey Alpha1\nkey F12\nkey LeftControl\n", ""},
        ParseCase{"controlCharacter", "frames 1\nexpect\vgold 5\n", "s.ws:2: control character in the line"},
        ParseCase{"textValueWithSpaces", "set name text Big Buck\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Key names are case sensitive: T is accepted in the table above, t is not. Only the start of the
// list and one later name are checked, so adding keys further on does not break the test.
TEST(ScriptParseTest, AnUnknownKeyIsRefusedWithTheKeysThereAre) {
    const ScriptParseResult result = ParseScenarioScript("s.ws", "key t\n");
    ASSERT_FALSE(result.script.has_value());
    EXPECT_EQ(result.error.rfind("s.ws:1: unknown key 't'; keys: A, B, ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find("Escape"), std::string::npos);
}

class ScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("wildscope-scriptfile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ScriptFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    EXPECT_EQ(LoadScenarioScript(dir).error, dir.string() + ":0: the script is not a regular file");
    EXPECT_EQ(LoadScenarioScript("/dev/zero").error, "/dev/zero:0: the script is not a regular file");
    // Opening a FIFO for reading normally waits for a writer, so the refusal must come from
    // looking at the file's type first.
    const auto fifo = dir / "fifo.ws";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LoadScenarioScript(fifo).error, fifo.string() + ":0: the script is not a regular file");
    EXPECT_EQ(LoadScenarioScript(dir / "none.ws").error,
              (dir / "none.ws").string() + ":0: cannot read the script: No such file or directory");

    const auto big = dir / "big.ws";
    // One byte over the limit. The filler is a single comment line, which would parse, so size is
    // the only ground for refusal.
    std::ofstream(big) << std::string(kMaxScriptBytes + 1, '#');
    EXPECT_EQ(LoadScenarioScript(big).error, big.string() + ":0: the script is larger than 1 MiB");
    const auto fits = dir / "fits.ws";
    // The text after the filler is 10 bytes long (a line break, the 8 of "frames 1", a line
    // break), so the file is exactly kMaxScriptBytes and shows that the limit itself is allowed.
    std::ofstream(fits) << std::string(kMaxScriptBytes - 10, '#') << "\nframes 1\n";
    const ScriptParseResult read = LoadScenarioScript(fits);
    ASSERT_TRUE(read.script.has_value()) << read.error;
    // The long comment yields no command, which leaves just the frames line.
    EXPECT_EQ(read.script->commands.size(), 1u);
}

// Stands in for a game menu. Bind gives its methods the names by which buttons call them and by
// which scripts find those buttons. What was pressed is recorded, so a test can tell a click that
// arrived from one that was refused.
class Menu : public Component {
  public:
    // No level has been opened while this is -1, which the tests of refused clicks check.
    int opened = -1;
    int nexts = 0;
    Menu() {
        Bind("OpenLevel", &Menu::OpenLevel);
        Bind("OnNext", &Menu::OnNext);
    }
    void OpenLevel(int level) {
        opened = level;
        // Also written to the store, so that a script can see the click with an expect line.
        Store().SetInt("LevelCount", level);
    }
    void OnNext() { ++nexts; }
};

// Builds a small scene without loading one. Level1 and Level2 share an operation and differ in its
// argument, while NextButton and OtherNext share an operation that has none, so "click OnNext" is
// ambiguous and only the object name tells them apart.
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
    std::string Run(const std::string& text, ScenarioHooks hooks = {}) {
        ScriptParseResult parsed = ParseScenarioScript("t.ws", text);
        if (!parsed.script) return parsed.error;
        ScenarioRunner runner(runtime, std::move(*parsed.script), std::move(hooks));
        for (int frame = 0; frame < 10000; ++frame) {
            // The runner acts before the step, so input it gives is there for the frame about to
            // run, and it is told afterwards that the frame is done.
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
    // The first click names an operation with its argument, the second a game object. Only Level2
    // carries the argument 2.
    EXPECT_EQ(Run("click OpenLevel 2\nexpect LevelCount 2\nclick NextButton\n"), "");
    EXPECT_EQ(menu->opened, 2);
    EXPECT_EQ(menu->nexts, 1);
}

TEST_F(RunnerTest, AClickThatMatchesNoneOrSeveralButtonsNamesTheCandidates) {
    const std::string none = Run("frames 1\nclick OpenLevel 9\n");
    // Only the beginning is compared, since the list goes on with the remaining buttons.
    EXPECT_EQ(
        none.rfind("t.ws:2: no active, interactable button OpenLevel 9; buttons: Level1 (OpenLevel 1)", 0),
        0u)
        << none;
    EXPECT_EQ(Run("click OnNext\n"),
              "t.ws:1: several buttons match OnNext: NextButton (OnNext), OtherNext (OnNext)");
    // A button that is not interactable is no candidate, even when the script gives its exact
    // object name.
    runtime.Find("Level1")->GetComponent<Button>()->interactable = false;
    EXPECT_NE(Run("click Level1\n"), "");
    EXPECT_EQ(menu->opened, -1);
}

TEST_F(RunnerTest, NothingCanBePressedWhileAnAdvertisementCoversTheScreen) {
    struct Switch : Component {
        Switch() { Bind("OnSound", &Switch::OnSound); }
        void OnSound() {}
    };
    auto& sound = runtime.CreateObject("Sound").AddComponent<Toggle>();
    sound.onValueChanged.AddBinding(runtime.CreateObject("Settings").AddComponent<Switch>(), "OnSound");
    runtime.CreateObject("Sensitivity").AddComponent<Slider>();
    bool covering = true;
    ScenarioHooks hooks;
    // Captured by reference, because Run takes the hooks by value: the copies still see the change
    // made to covering below.
    hooks.adCovering = [&covering] { return covering; };
    EXPECT_EQ(Run("click OpenLevel 2\n", hooks),
              "t.ws:1: an advertisement covers the screen; a player could not press OpenLevel 2");
    EXPECT_EQ(Run("toggle Sound off\n", hooks),
              "t.ws:1: an advertisement covers the screen; a player could not switch Sound");
    EXPECT_EQ(Run("slider Sensitivity 0.5\n", hooks),
              "t.ws:1: an advertisement covers the screen; a player could not move Sensitivity");
    // None of the refused commands may have reached the menu before failing.
    EXPECT_EQ(menu->opened, -1);
    covering = false;
    EXPECT_EQ(Run("click OpenLevel 2\n", hooks), "");
    EXPECT_EQ(menu->opened, 2);
}

TEST_F(RunnerTest, AClickBeneathAnOpenModalPanelFailsAsAPlayersWould) {
    // The popup and Level3 are siblings under one canvas. The popup is created later and carries
    // the ModalPanel, which puts the level button beneath it although that button is active and
    // interactable.
    GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& level = runtime.CreateObject("Level3", &canvas).AddComponent<Button>();
    level.onClick.AddBinding(*menu, "OpenLevel", 3);
    GameObject& popup = runtime.CreateObject("Popup", &canvas);
    popup.AddComponent<ModalPanel>();
    auto& ok = runtime.CreateObject("PopupOk", &popup).AddComponent<Button>();
    // The argument 0 reaches SetActive as false, so pressing this button closes the popup it sits
    // in.
    ok.onClick.AddBinding(popup, "SetActive", 0);
    EXPECT_EQ(
        Run("click OpenLevel 3\n").rfind("t.ws:1: button OpenLevel 3 is beneath an open panel; buttons: ", 0),
        0u);
    EXPECT_EQ(menu->opened, -1);
    // The popup's own button can still be pressed, and once the popup is closed the click refused
    // above goes through.
    EXPECT_EQ(Run("click PopupOk\nframes 1\nclick OpenLevel 3\n"), "");
    EXPECT_EQ(menu->opened, 3);
}

TEST_F(RunnerTest, AStopFromOutsideFailsAtTheLineTheScriptWasOn) {
    auto runFor = [&](const std::string& text, int frames) {
        // The parse result is dereferenced unchecked, so the text given must be a valid script.
        ScenarioRunner runner(runtime, *ParseScenarioScript("t.ws", text).script, {});
        for (int frame = 0; frame < frames && runner.BeforeFrame() == ScenarioRunner::Status::Running;
             ++frame) {
            runtime.Step(1.0 / 60.0);
            runner.AfterFrame();
        }
        // Called whether or not the script has ended: one still running becomes a failure at its
        // current line, one that has finished stays finished.
        runner.Stop("--frames 3 stopped the run before the script ended");
        return runner.CurrentStatus() == ScenarioRunner::Status::Failed ? runner.Failure() : "finished";
    };
    EXPECT_EQ(runFor("frames 1\n# waits\nwait 5\nframes 1\n", 3),
              "t.ws:3: --frames 3 stopped the run before the script ended");
    // Two frames are wanted and three allowed, so the script is done before the stop.
    EXPECT_EQ(runFor("frames 2\n", 3), "finished");
}

TEST_F(RunnerTest, StoreExpectationsCompareByTheStoredType) {
    // A text value runs to the end of its line, spaces included. The word "missing" asks that the
    // key was never written.
    EXPECT_EQ(Run("set gold int 250\nset MouseSensitivity float 0.4\nset persistent text /tmp/a b\n"
                  "expect gold 250\nexpect MouseSensitivity 0.4\nexpect persistent /tmp/a b\nexpect Tutorial "
                  "missing\n"),
              "");
    // The gold stored by the first script is still there, as both use the fixture's runtime.
    EXPECT_EQ(Run("expect gold 200\n"), "t.ws:1: gold is 250, expected 200");
    EXPECT_EQ(Run("expect level1 1\n"), "t.ws:1: level1 is missing (expected 1)");
    EXPECT_EQ(Run("expect gold missing\n"), "t.ws:1: gold was written");
    // A number with junk after it is not the number.
    EXPECT_EQ(Run("expect gold 250abc\n"), "t.ws:1: gold is 250, expected 250abc");
    EXPECT_EQ(Run("expect MouseSensitivity 0.4x\n"), "t.ws:1: MouseSensitivity is 0.4, expected 0.4x");
    EXPECT_EQ(Run("expect MouseSensitivity nan\n"), "t.ws:1: MouseSensitivity is 0.4, expected nan");
}

TEST_F(RunnerTest, ObjectAndTextExpectations) {
    // The scene index is -1 because this runtime has loaded none.
    EXPECT_EQ(Run("expect-active Title true\nexpect-text Title Wild Scope\nexpect-scene -1\n"), "");
    EXPECT_EQ(Run("expect-text Title Tame Scope\n"),
              "t.ws:1: Title reads \"Wild Scope\", expected \"Tame Scope\"");
    // An object that does not exist fails even when false is expected, so a misspelt name cannot
    // pass as an inactive object.
    EXPECT_EQ(Run("expect-active Nowhere false\n"), "t.ws:1: no object named Nowhere");
    runtime.Find("Title")->SetActive(false);
    // An inactive object is still found by its name; otherwise the message would say there is no
    // such object.
    EXPECT_EQ(Run("expect-active Title true\n"), "t.ws:1: Title is not active");
}

TEST_F(RunnerTest, UntilRunsFramesUntilItHoldsOrItsTimeIsUp) {
    runtime.Tweens().DelayedCall(2.0f, [] { Store().SetInt("gold", 5); });
    EXPECT_EQ(Run("until 3 expect gold 5\n"), "");
    // The until gives up its remaining time once the expectation holds: the clock reads about 2
    // seconds, when the delayed call ran, and not 3.
    EXPECT_NEAR(runtime.Clock().realtime, 2.0, 0.05);
    // A timeout reports the expectation's own failure, so the message shows the value the store
    // held.
    EXPECT_EQ(Run("until 1 expect gold 6\n"), "t.ws:1: still not so after 1 s: gold is 5, expected 6");
    EXPECT_EQ(Run("until 0.5 expect-active Title false\n"),
              "t.ws:1: still not so after 0.5 s: Title is active");
    // Extra blanks before the name and before the expected text are skipped, while the single
    // blank inside the text is kept.
    EXPECT_EQ(Run("until 0.5 expect-text  Title   Wild Scope\n"), "");
}

TEST_F(RunnerTest, WaitAndFramesRunTheClock) {
    EXPECT_EQ(Run("wait 1.5\nframes 30\n"), "");
    // 1.5 seconds are 90 frames at 1/60 s, and 30 more make 120, or 2 seconds. The tolerance is a
    // little over one frame (0.0167 s).
    EXPECT_NEAR(runtime.Clock().realtime, 2.0, 0.02);
}

TEST_F(RunnerTest, AWaitIsThePlayersRealTimeAndGoesOnUnderAnAdvertisement) {
    // The player sits through the advertisement: the script's clock runs while the game's stands.
    runtime.Application().paused = true;
    EXPECT_EQ(Run("wait 1\n"), "");
    // Wall time moves on while the game is paused, and realtime stays at 0. A wait measured by
    // realtime would never end here.
    EXPECT_NEAR(runtime.Clock().wallTime, 1.0, 0.02);
    EXPECT_EQ(runtime.Clock().realtime, 0.0);
    EXPECT_EQ(Run("until 0.5 expect gold 1\n"),
              "t.ws:1: still not so after 0.5 s: gold is missing (expected 1)");
    // The until adds its half second to the 1 second already waited, so it is timed by the wall
    // clock too.
    EXPECT_NEAR(runtime.Clock().wallTime, 1.5, 0.02);
}

TEST_F(RunnerTest, AKeyIsDownForExactlyTheNextFrame) {
    // Asks for the key on each frame and counts the hits. A press that got lost would leave 0, and
    // one reported again on a later frame would give more than 1.
    struct KeyWatcher : Component {
        int downs = 0;
        void Update() override { downs += Input().GetKeyDown("T") ? 1 : 0; }
        InputState& Input() { return gameObject().GetRuntime().Input(); }
    };
    auto& watcher = runtime.CreateObject("Watcher").AddComponent<KeyWatcher>();
    // The key comes after one frame and is followed by five, enough to show a press that lasted
    // too long.
    EXPECT_EQ(Run("frames 1\nkey T\nframes 5\n"), "");
    EXPECT_EQ(watcher.downs, 1);
}

TEST_F(RunnerTest, ExpectLogReadsLinesWrittenDuringTheRun) {
    // The call is due after 0.1 s, about 6 frames, so the line is logged well inside the 10 frames
    // the script runs before it looks.
    runtime.Tweens().DelayedCall(0.1f, [] { Log::Info("CASE B"); });
    EXPECT_EQ(Run("frames 10\nexpect-log CASE B\n"), "");
    EXPECT_EQ(Run("expect-log CASE Z\n"), "t.ws:1: no log line contains \"CASE Z\"");
}

}  // namespace
}  // namespace ws::app
