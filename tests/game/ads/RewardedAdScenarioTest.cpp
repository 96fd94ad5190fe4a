// The scenario commands that drive the advertising simulator, through the real
// program: a rewarded advertisement closed early, then watched to the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// POSIX leaves the declaration of this variable to the program; it is passed on so the child gets
// the same environment.
extern char** environ;

namespace ws::game {
namespace {

// Runs a program to its end and returns its exit code, or -1 if it could not be spawned or did not
// exit normally, for instance after a signal. The first argument is used as the path as it stands,
// without a search. The arguments are taken by value because posix_spawn wants writable strings.
int RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applied in the child only: its output and error streams are discarded, while the test's own
    // stay open.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(RewardedAdScenario, ClosedEarlyPaysNothingAndWatchedPaysTheLevelGoldAgain) {
    const std::string program = WS_BINARY_DIR "/wildscope";
    // Checked first so that a missing binary is reported as such and not as a bare -1.
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "the program is not built in " WS_BINARY_DIR;
    const std::string dataDir = ::testing::TempDir() + "rewarded-ad-scenario";
    const int status = RunProgram({program, "--headless", "--memory-store", "--data-dir", dataDir, "--scene",
                                   "3", "--script", WS_SOURCE_DIR "/tests/game/ads/RewardedAdScenario.ws"});
    EXPECT_EQ(status, 0) << "rerun the script by hand to see which line failed";
}

}  // namespace
}  // namespace ws::game
