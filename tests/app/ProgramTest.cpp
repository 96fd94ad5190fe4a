// The `wildscope` program as CI and scripts run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ws::test::ProgramOutcome;

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests apart. A
        // parameterized test's name contains a slash, as in
        // IsAUsageErrorNamingTheOption/secondsNaN, so the path gains a level and needs
        // create_directories.
        dir = fs::temp_directory_path() / ("wildscope-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Slurp(const fs::path& file) { return ws::test::ReadWholeFile(file); }
    Outcome Run(const std::string& arguments) { return ws::test::RunProgram(arguments, dir); }
    // Writes to the same s.ws on each call, so a script must be run before the next one is made.
    // The temporary stream closes at the end of its statement, which puts the text on disk before
    // the program starts.
    fs::path Script(const std::string& text) {
        const fs::path file = dir / "s.ws";
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(ProgramTest, AMalformedScriptExitsWithItsFileAndLine) {
    const fs::path script = Script("frames 1\nfly away\n");
    // The script's first line is valid, so the 2 in the message shows that the count starts at 1
    // and points at the bad line.
    const Outcome outcome =
        Run("--headless --data-dir " + (dir / "data").string() + " --script " + script.string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(script.string() + ":2: unknown command 'fly'"), std::string::npos)
        << outcome.err;
}

TEST_F(ProgramTest, AFailedExpectationExitsOneAndAFinishedScriptZero) {
    // Both runs share one data directory. The second script sets nothing, so the 5 in its failure
    // message can only come from what the first run stored.
    const std::string data = " --headless --data-dir " + (dir / "data").string() + " --script ";
    EXPECT_EQ(Run(data + Script("set gold int 5\nframes 2\nexpect gold 5\n").string()).status, 0);
    const Outcome failed = Run(data + Script("frames 2\nexpect gold 7\n").string());
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(":2: gold is 5, expected 7"), std::string::npos) << failed.err;
}

TEST_F(ProgramTest, ProgressSurvivesRunsAndDumpsAsSortedJson) {
    const std::string data = " --headless --data-dir " + (dir / "data").string();
    // The keys are written in the order b, a, c and looked for below as a, b, c, which shows that
    // the dump sorts them. The quote inside x"y must come out escaped for the dump to stay valid
    // JSON.
    ASSERT_EQ(
        Run(data + " --script " + Script("set b int 2\nset a text x\"y\nset c float 0.5\n").string()).status,
        0);
    const Outcome dump = Run(data + " --frames 1 --dump-store");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(
        dump.out.find(
            R"("a":{"type":"text","value":"x\"y"},"b":{"type":"int","value":2},"c":{"type":"float","value":0.5})"),
        std::string::npos)
        << dump.out;
    // The log is kept in the data directory, beside the progress.
    EXPECT_TRUE(fs::exists(dir / "data" / "wildscope.log"));
}

TEST_F(ProgramTest, ADamagedStoreIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "progress.db") << "this is not a database, it is a shopping list";
    const Outcome outcome = Run("--headless --frames 2 --dump-store --data-dir " + (dir / "data").string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Counts the names that begin with the prefix, as rfind with position 0 matches only at the
    // start. What follows the prefix is left open, but exactly one file must have been moved
    // aside.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_NE(outcome.err.find("damaged"), std::string::npos);
}

TEST_F(ProgramTest, BadOptionsAreRefusedWithUsage) {
    const Outcome outcome = Run("--scene banana");
    // Status 2 marks a start that was refused, here for a bad option; a script that fails gives 1.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("--scene needs a scene index"), std::string::npos);
    EXPECT_EQ(Run("--help").status, 0);
}

}  // namespace

namespace {
TEST_F(ProgramTest, LeadingSetLinesReachTheFirstScene) {
    // The hunting scene is built for the level number it finds in the store.
    const fs::path script =
        Script("set LevelCount int 7\nset TimeMode int 0\nframes 3\nexpect-text levelNoText Level No : 7\n");
    const Outcome outcome = Run("--headless --memory-store --scene 3 --script " + script.string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}
}  // namespace

namespace {

struct OptionCase {
    const char* name;
    const char* arguments;
    int status;
    // An empty message matches whatever was printed, since find("") returns 0; the wellFormed case
    // relies on this.
    const char* message;  // on stderr
};

class BadOptionTest : public ProgramTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(BadOptionTest, IsAUsageErrorNamingTheOption) {
    const OptionCase& c = GetParam();
    // --frames 1 first: a value that is wrongly taken runs one frame, not for ever.
    const Outcome outcome = Run(std::string("--headless --memory-store --frames 1 --data-dir ") +
                                (dir / "data").string() + " " + c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
}

// The values sit where lenient number parsing would let them through: trailing junk (2s, 10x), a
// leading blank, nan and inf, and 99999999999, which is past a 32-bit int. Scene 9 is a proper
// number and fails only because no such scene exists. wellFormed guards against refusing good
// values. The last argument turns the case names into test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, BadOptionTest,
    ::testing::Values(
        OptionCase{"secondsNaN", "--seconds nan", 2, "--seconds needs a number of seconds"},
        OptionCase{"secondsInf", "--seconds inf", 2, "--seconds needs a number of seconds"},
        OptionCase{"secondsJunk", "--seconds 2s", 2, "--seconds needs a number of seconds"},
        OptionCase{"screenshotNaN", "--screenshot-at nan a.png", 2, "--screenshot-at needs SECONDS"},
        OptionCase{"screenshotNegative", "--screenshot-at -5 a.png", 2, "--screenshot-at needs SECONDS"},
        OptionCase{"framesJunk", "--frames 10x", 2, "--frames needs a whole number"},
        OptionCase{"framesBlank", "--frames ' 10'", 2, "--frames needs a whole number"},
        OptionCase{"seedNegative", "--seed -1", 2, "--seed needs a whole number"},
        OptionCase{"sceneMissing", "--scene 9 --frames 1", 2, "--scene 9: there is no such scene"},
        OptionCase{"sceneTooBig", "--scene 99999999999", 2, "--scene needs a scene index"},
        OptionCase{"gameSpeedZero", "--game-speed 0", 2, "--game-speed needs a number from 0.05 to 1"},
        OptionCase{"gameSpeedFast", "--game-speed 2", 2, "--game-speed needs a number from 0.05 to 1"},
        OptionCase{"gameSpeedNaN", "--game-speed nan", 2, "--game-speed needs a number from 0.05 to 1"},
        OptionCase{"wellFormed", "--scene 1 --frames 2 --seconds 0.5", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScriptCase {
    const char* name;
    const char* text;
    // Starts with the line number, so a case checks where the failure is reported as well as why.
    const char* message;  // after "FILE:"
};

class BadScriptTest : public ProgramTest, public ::testing::WithParamInterface<ScriptCase> {};

// Each of these once aborted the program or ran it forever; now each is a checked
// failure with the line that caused it.
TEST_P(BadScriptTest, FailsWithItsLineAndNeverCrashesOrHangs) {
    const ScriptCase& c = GetParam();
    const fs::path script = Script(c.text);
    const Outcome outcome = Run("--headless --memory-store --data-dir " + (dir / "data").string() +
                                " --script " + script.string());
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(script.string() + ":" + c.message), std::string::npos) << outcome.err;
}

// The numbers lie just past a limit or are no number: 2147483648 is one more than the largest
// 32-bit int, 9223372036854775808 one more than the largest 64-bit one, and 1e39 is beyond float
// though it fits a double. The two until cases show that the expectation inside an until is
// checked like one standing alone.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    ::testing::Values(
        ScriptCase{"floatOutOfRange", "set k float 1e39\n", "1: set float needs a finite number"},
        ScriptCase{"intOutOfRange", "set gold int 2147483648\n", "1: set int needs a whole number"},
        ScriptCase{"framesOutOfRange", "frames 9223372036854775808\n", "1: frames needs a whole number"},
        ScriptCase{"sceneOutOfRange", "expect-scene 3000000000\n", "1: expect-scene needs a scene index"},
        ScriptCase{"untilBareExpect", "until 5 expect\n", "1: wrong number of arguments for 'expect'"},
        ScriptCase{"untilShortExpect", "until 5 expect-active winPanel\n", "1: wrong number of arguments"},
        ScriptCase{"waitNaN", "wait nan\n", "1: wait needs a number of seconds"},
        ScriptCase{"untilNaN", "until nan expect gold 1\n", "1: until needs a number of seconds"},
        ScriptCase{"unknownKey", "frames 1\nkey Enter\n", "2: unknown key 'Enter'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ALimitThatCutsTheScriptShortIsAFailureAtTheLineItStoppedOn) {
    const std::string data = "--headless --memory-store --data-dir " + (dir / "data").string();
    const fs::path script = Script("frames 5\n\nwait 3\nexpect NoSuchKey missing\n");
    const Outcome frames = Run(data + " --frames 30 --script " + script.string());
    EXPECT_EQ(frames.status, 1);
    EXPECT_NE(frames.err.find(script.string() + ":3: --frames 30 stopped the run before the script ended"),
              std::string::npos)
        << frames.err;
    const Outcome seconds = Run(data + " --seconds 0.5 --script " + script.string());
    EXPECT_EQ(seconds.status, 1);
    EXPECT_NE(seconds.err.find(script.string() + ":3: --seconds 0.5 stopped the run before the script ended"),
              std::string::npos)
        << seconds.err;
    // A limit the script fits in changes nothing, and without a script a limit is the plain end.
    EXPECT_EQ(Run(data + " --frames 500 --script " + script.string()).status, 0);
    EXPECT_EQ(Run(data + " --frames 3").status, 0);
}

TEST_F(ProgramTest, AScriptThatIsNoRegularFileIsRefused) {
    const std::string data = "--headless --memory-store --frames 5 --data-dir " + (dir / "data").string();
    const Outcome directory = Run(data + " --script " + dir.string());
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find(dir.string() + ":0: the script is not a regular file"), std::string::npos)
        << directory.err;
    // Reading this device to its end would never finish, so the kind of file has to be checked
    // before its contents are read.
    const Outcome zero = Run(data + " --script /dev/zero");
    EXPECT_EQ(zero.status, 1);
    EXPECT_NE(zero.err.find("/dev/zero:0: the script is not a regular file"), std::string::npos) << zero.err;
}

TEST_F(ProgramTest, ALogPathThatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    fs::create_directories(dir / "data");
    const fs::path log = dir / "data" / "wildscope.log";
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    // Opening the FIFO would wait for a reader for ever.
    const Outcome outcome = Run("--headless --frames 2 --data-dir " + (dir / "data").string());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("the log file " + log.string() + " is not a regular file"), std::string::npos)
        << outcome.err;
    // The same path now holds a directory, a second kind of file that must be refused. The FIFO
    // has to go first, or the directory could not be created.
    fs::remove(log);
    fs::create_directories(log);
    EXPECT_EQ(Run("--headless --frames 2 --data-dir " + (dir / "data").string()).status, 2);
}

TEST_F(ProgramTest, AButtonUnderAFullWindowAdvertisementCannotBeClicked) {
    // The lose panel comes with an interstitial that covers it while it plays.
    const std::string opening =
        "set TimeMode int 1\nset LevelCount int 3\nuntil 200 expect-active losePanel true\n";
    const std::string data = "--headless --memory-store --scene 3 --data-dir " + (dir / "data").string();
    const fs::path covered = Script(opening + "click SkipLevel\n");
    const Outcome outcome = Run(data + " --script " + covered.string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(covered.string() +
                               ":4: an advertisement covers the screen; a player could not press SkipLevel"),
              std::string::npos)
        << outcome.err;
    // This overwrites the covered script, whose run is over by now. Four seconds are enough for
    // the advertisement to go, after which the same click is accepted.
    const Outcome watched = Run(data + " --script " + Script(opening + "wait 4\nclick SkipLevel\n").string());
    EXPECT_EQ(watched.status, 0) << watched.err;
}

}  // namespace
