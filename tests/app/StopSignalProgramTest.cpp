// A headless run stopped by SIGTERM or SIGINT ends as a quit does: the store is
// saved and closed (its log folded back), and the program then ends by that signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/ProgressStore.h"
#include "support/ProgramRun.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

class StopSignalProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // Starts a run that would go on for a simulated day, and waits until it plays.
    pid_t Start(const fs::path& data) {
        const fs::path script = work / "long.ws";
        std::ofstream(script) << "set gold int 4321\nframes 5000000\n";
        const pid_t child =
            test::StartProgram({"--headless", "--data-dir", data.string(), "--script", script.string()});
        for (int i = 0; i < 400 && !fs::exists(data / "progress.db-wal"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return child;
    }

    fs::path work = fs::temp_directory_path() / ("ws-stop-signal-" + std::to_string(::getpid()));
};

TEST_F(StopSignalProgram, ASignalEndsTheRunCleanlyAndByThatSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        const fs::path data = work / ("data" + std::to_string(signal));
        const pid_t child = Start(data);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(fs::exists(data / "progress.db-wal")) << "the run never started playing";
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(fs::exists(data / "progress.db-wal")) << "the store was not closed";
        EXPECT_NE(test::ReadWholeFile(data / "wildscope.log")
                      .find("Stopped by signal " + std::to_string(signal) + "; saving and closing"),
                  std::string::npos);
        EXPECT_EQ(OpenSqliteStore(data / "progress.db")->GetInt("gold"), 4321);
    }
}

}  // namespace
}  // namespace ws
