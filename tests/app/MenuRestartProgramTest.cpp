// The `wildscope` program started twice on one data directory: what the menu
// unlocked and set before the quit prompt's Yes is there on the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ws {
namespace {

namespace fs = std::filesystem;

// Runs the real wildscope executable through the shell, twice on one data directory, to check what
// one process leaves for the next. Run writes a script file, starts a headless process on it and
// hands back the exit status, with the error stream kept in err for the failure message. The data
// directory is left alone between the two runs, so the second script reads the store the first one
// left.
class MenuRestartProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // Exit status; the program's error stream goes to `err`.
    int Run(const std::string& script) {
        const fs::path file = work / "s.ws";
        std::ofstream(file) << script;
        // The script, out and err files are overwritten by each call, while the data directory
        // below work is carried over to the next one.
        const std::string command = std::string(WS_BINARY_DIR) + "/wildscope --headless --data-dir " +
                                    (work / "data").string() + " --script " + file.string() + " > " +
                                    (work / "out").string() + " 2> " + (work / "err").string();
        const int raw = std::system(command.c_str());
        std::ifstream in(work / "err");
        std::ostringstream text;
        text << in.rdbuf();
        err = text.str();
        // system returns a wait status, not an exit code: an exit with 1 arrives as 256 on Linux
        // and WEXITSTATUS makes it 1 again. The -1 lies outside 0 to 255, so it cannot be mistaken
        // for a real exit status.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path work = fs::temp_directory_path() / ("ws-menu-restart-" + std::to_string(::getpid()));
    std::string err;
};

TEST_F(MenuRestartProgram, UnlocksRewardsAndSettingsOutliveTheQuitPromptsYes) {
    ASSERT_EQ(Run("until 10 expect-scene 1\n"
                  "frames 2\n"
                  "click PlayButton\n"
                  "click OnMode1\n"
                  "click UnlockNextClassicLevelButton\n"
                  "until 15 expect level1 1\n"
                  // The next advertisement is fetched as soon as one is used.
                  "wait 2\n"
                  "click OnBackLevelButton\n"
                  "click OnSetting\n"
                  "slider Sensitivity 0.6\n"
                  "click OnStoreButton\n"
                  "click GoldPackage1\n"
                  "until 15 expect Gold1TimesWatched 1\n"
                  // The popup's button asks for the second watch; closed early, it pays nothing.
                  "viewer close\n"
                  "wait 2\n"
                  "click watchAgainBtn\n"
                  "wait 3\n"
                  "ads unready\n"
                  "click OnBackStoreButton\n"
                  "click OnEXitGame\n"
                  "click OnYesQuit\n"
                  // Never reached: Yes ends the program.
                  "frames 5\n"
                  "expect-scene 99\n"),
              0)
        << err;

    ASSERT_EQ(Run("until 10 expect-scene 1\n"
                  "frames 2\n"
                  "expect level1 1\n"
                  "expect Gold1TimesWatched 1\n"
                  "expect MouseSensitivity 0.6\n"
                  "expect tutorial 1\n"
                  "expect-active TutorialHintPanel false\n"
                  "expect-active CrossPromotionPanel true\n"
                  "click PlayButton\n"
                  "click OnMode1\n"
                  "expect-active ClassicLevelLock2 false\n"
                  "expect-active ClassicLevelLock3 true\n"
                  "click OpenClassicLevel 2\n"
                  "until 5 expect-scene 2\n"
                  "expect LevelCount 2\n"),
              0)
        << err;
}

}  // namespace
}  // namespace ws
