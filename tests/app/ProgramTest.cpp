// The `wildscope` program as CI and scripts run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildscope-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Outcome Run(const std::string& arguments) {
        const std::string command = std::string(WS_BINARY_DIR) + "/wildscope " + arguments + " > " +
                                    (dir / "out").string() + " 2> " + (dir / "err").string();
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
    }
    fs::path Script(const std::string& text) {
        const fs::path file = dir / "s.ws";
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(ProgramTest, AMalformedScriptExitsWithItsFileAndLine) {
    const fs::path script = Script("frames 1\nfly away\n");
    const Outcome outcome = Run("--headless --data-dir " + (dir / "data").string() + " --script " + script.string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(script.string() + ":2: unknown command 'fly'"), std::string::npos) << outcome.err;
}

TEST_F(ProgramTest, AFailedExpectationExitsOneAndAFinishedScriptZero) {
    const std::string data = " --headless --data-dir " + (dir / "data").string() + " --script ";
    EXPECT_EQ(Run(data + Script("set gold int 5\nframes 2\nexpect gold 5\n").string()).status, 0);
    const Outcome failed = Run(data + Script("frames 2\nexpect gold 7\n").string());
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(":2: gold is 5, expected 7"), std::string::npos) << failed.err;
}

TEST_F(ProgramTest, ProgressSurvivesRunsAndDumpsAsSortedJson) {
    const std::string data = " --headless --data-dir " + (dir / "data").string();
    ASSERT_EQ(Run(data + " --script " + Script("set b int 2\nset a text x\"y\nset c float 0.5\n").string()).status, 0);
    const Outcome dump = Run(data + " --frames 1 --dump-store");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find(R"("a":{"type":"text","value":"x\"y"},"b":{"type":"int","value":2},"c":{"type":"float","value":0.5})"),
              std::string::npos)
        << dump.out;
    EXPECT_TRUE(fs::exists(dir / "data" / "wildscope.log"));
}

TEST_F(ProgramTest, ADamagedStoreIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "progress.db") << "this is not a database, it is a shopping list";
    const Outcome outcome = Run("--headless --frames 2 --dump-store --data-dir " + (dir / "data").string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_NE(outcome.err.find("damaged"), std::string::npos);
}

TEST_F(ProgramTest, BadOptionsAreRefusedWithUsage) {
    const Outcome outcome = Run("--scene banana");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("--scene needs a scene index"), std::string::npos);
    EXPECT_EQ(Run("--help").status, 0);
}

}  // namespace

namespace {
TEST_F(ProgramTest, LeadingSetLinesReachTheFirstScene) {
    // The hunting scene is built for the level number it finds in the store.
    const fs::path script = Script("set LevelCount int 7\nset TimeMode int 0\nframes 3\nexpect-text levelNoText Level No : 7\n");
    const Outcome outcome = Run("--headless --memory-store --scene 3 --script " + script.string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}
}  // namespace
