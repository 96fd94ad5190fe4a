// A script played in the window ends the program with its status, as it does headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ws::test {
namespace {

namespace fs = std::filesystem;

int RunInWindow(const std::string& scriptText) {
    const fs::path script =
        fs::temp_directory_path() / ("wildscope-window-end-" + std::to_string(::getpid()) + ".ws");
    std::ofstream(script) << scriptText;
    // The timeout is what a script that never ends the program runs into.
    const std::string command = "timeout 60 " + std::string(WS_BINARY_DIR) +
                                "/wildscope --memory-store --size 640x360 --scene 3 --script " +
                                script.string() + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    fs::remove(script);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(WindowScriptEnd, AFinishedScriptClosesTheWindowWithItsStatus) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    struct Case {
        const char* script;
        int status;
    };
    for (const Case& c : {Case{"wait 1\n", 0}, Case{"wait 1\nexpect LevelCount 42\n", 1}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunInWindow(c.script), c.status);
    }
}

}  // namespace
}  // namespace ws::test
