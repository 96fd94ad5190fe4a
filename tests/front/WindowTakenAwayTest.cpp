// A window destroyed from outside, or whose X connection is cut, ends the game as
// quitting does: the store is closed (its log folded back) and the status is 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/ProgressStore.h"
#include "support/ProgramRun.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process, takes its window away through xdotool and inspects
// what is left behind. WindowOf turns the child's pid into a window id, and the test polls it
// until the window is up. The order matters: the child must have exited before its status, log
// file and stored gold are checked.
std::string WindowOf(pid_t pid) {
    const std::string command =
        "xdotool search --pid " + std::to_string(pid) + " --name 'Wild Scope' 2>/dev/null";
    std::FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    char line[64] = {};
    const bool got = std::fgets(line, sizeof line, out) != nullptr;
    ::pclose(out);
    // No match yields an empty string, which the polling loop takes as not shown yet; with several
    // matches only the first line counts.
    std::string id = got ? line : "";
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    return id;
}

TEST(WindowTakenAway, TheGameClosesAsOnQuitAndSavesWhatItHeld) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool to take the window away";
    for (const char* how : {"windowclose", "windowkill"}) {
        SCOPED_TRACE(how);
        // The directory differs for each way of closing, so gold saved by the first round cannot
        // satisfy the second.
        const fs::path data =
            fs::temp_directory_path() / ("ws-window-away-" + std::to_string(::getpid()) + how);
        fs::remove_all(data);
        const fs::path script = data.string() + ".ws";
        // The huge frame count keeps the script running, so the program does not end by finishing
        // it.
        std::ofstream(script) << "set gold int 3131\nframes 5000000\n";
        const pid_t child =
            StartProgram({"--size", "640x360", "--data-dir", data.string(), "--script", script.string()});
        std::string window;
        // Up to 300 rounds of 50 ms, at least 15 seconds. Waiting for the log file too gives its
        // later absence a meaning: it existed while the store was open.
        for (int i = 0; i < 300 && (window.empty() || !fs::exists(data / "progress.db-wal")); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (window.empty()) window = WindowOf(child);
        }
        ASSERT_FALSE(window.empty()) << "the window never showed";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(std::system(("xdotool " + std::string(how) + " " + window).c_str()), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An exit code exists only after a normal exit, so death by signal is ruled out first.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // SQLite removes this log when the last connection closes cleanly. It is checked before
        // the store is reopened below, since that could create or fold back a log itself.
        EXPECT_FALSE(fs::exists(data / "progress.db-wal")) << "the store was not closed";
        EXPECT_EQ(OpenSqliteStore(data / "progress.db")->GetInt("gold"), 3131);
        fs::remove_all(data);
        fs::remove(script);
    }
}

}  // namespace
}  // namespace ws::test
