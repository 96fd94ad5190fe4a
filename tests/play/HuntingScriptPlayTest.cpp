// The program itself, headless, from a fresh store: a scenario script sets the
// level, turns autoplay on and presses the result buttons, level after level.
// WS_HUNT_SCRIPT_LEVELS sets how many levels are played (default 6: two herd
// levels, wave levels and both loading-screen routes).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/content/HuntingCatalogue.h"

namespace {

namespace fs = std::filesystem;

int LevelsToPlay() {
    const char* text = std::getenv("WS_HUNT_SCRIPT_LEVELS");
    const int levels = text ? std::atoi(text) : 6;
    return std::clamp(levels, 1, ws::game::content::HuntingLevelCount());
}

int GoldFor(int level) {
    return 200 + 50 * (level / 10);
}

// One block per level: wait for the win panel, check the pay, the unlock and the
// chapter, then go on with NEXT.
std::string CampaignScript(int levels, int timeMode) {
    std::ostringstream script;
    script << "set LevelCount int 1\nset TimeMode int " << timeMode << "\nautoplay on\n";
    int gold = 0;
    for (int level = 1; level <= levels; ++level) {
        gold += GoldFor(level);
        script << "until 240 expect-active winPanel true\n";
        script << "expect gold " << gold << "\n";
        script << "expect " << (timeMode == 1 ? "TimeLevel" : "level") << level << " 1\n";
        script << "expect Chapter " << (level / 10) % 3 + 1 << "\n";
        script << "expect LevelCount " << level << "\n";
        if (level < levels) script << "click OnWinNext\nuntil 20 expect-active winPanel false\n";
    }
    return script.str();
}

class HuntingScript : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wildscope-hunt-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& scriptText, std::string& err) {
        const fs::path script = dir / "campaign.ws";
        std::ofstream(script) << scriptText;
        const std::string command = std::string(WS_BINARY_DIR) +
                                    "/wildscope --headless --scene 3 --data-dir " + (dir / "data").string() +
                                    " --script " + script.string() + " > " + (dir / "out").string() + " 2> " +
                                    (dir / "err").string();
        const int raw = std::system(command.c_str());
        for (const char* name : {"err", "out"}) {
            std::ifstream in(dir / name);
            std::ostringstream text;
            text << in.rdbuf();
            err += text.str();
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir;
};

TEST_P(HuntingScript, AutoplayClearsTheLevelsOneAfterAnother) {
    std::string err;
    EXPECT_EQ(Run(CampaignScript(LevelsToPlay(), GetParam()), err), 0)
        << err.substr(err.size() > 4000 ? err.size() - 4000 : 0);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndTimeMode, HuntingScript, ::testing::Values(0, 1));

// Without the bot nobody shoots: on level 6 the lion gets the player, on a time
// level the clock runs out; both failed levels are skipped for an advertisement.
TEST_P(HuntingScript, DeathAndTimeFailuresCanBeSkipped) {
    const int timeMode = GetParam();
    std::ostringstream script;
    script << "set LevelCount int " << (timeMode == 1 ? 2 : 6) << "\nset TimeMode int " << timeMode << "\n";
    script << "until 150 expect-active losePanel true\n";
    if (timeMode == 1)
        script << "expect PlayerKill 0\nexpect Fail missing\n";
    else
        script << "expect PlayerKill 1\nexpect Fail 2\n";
    // The lose panel's interstitial is on screen for a moment first.
    script << "ads ready\nwait 4\nclick SkipLevel\n";
    const int next = timeMode == 1 ? 3 : 7;
    script << "until 15 expect LevelCount " << next << "\n";
    script << "expect level" << next - 1 << " 1\nexpect TimeLevel" << next - 1 << " missing\n";
    script << "until 10 expect-text levelNoText Level No : " << next << "\nexpect-active losePanel false\n";
    std::string err;
    EXPECT_EQ(Run(script.str(), err), 0) << err.substr(err.size() > 4000 ? err.size() - 4000 : 0);
}

// The doubled-reward script of tests/scripts with one more thing a player tries
// where it says so: each attempt is refused on that line, so nothing pays again.
struct PaidAgainCase {
    const char* name;
    const char* attempt;
    const char* refusal;
};

class DoubledRewardAgain : public ::testing::TestWithParam<PaidAgainCase> {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wildscope-again-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(DoubledRewardAgain, IsRefusedOnTheWinPanel) {
    std::ifstream original(std::string(WS_SOURCE_DIR) + "/tests/scripts/doubled_reward_once.ws");
    ASSERT_TRUE(original) << "the doubled-reward script is missing";
    std::ostringstream script;
    int attemptLine = 0;
    int number = 0;
    for (std::string line; std::getline(original, line);) {
        ++number;
        if (line == "# a player tries to be paid again here") {
            line = GetParam().attempt;
            attemptLine = number;
        }
        script << line << "\n";
    }
    ASSERT_GT(attemptLine, 0) << "the script no longer says where a player tries again";
    const fs::path file = dir / "again.ws";
    std::ofstream(file) << script.str();
    const std::string err = (dir / "err").string();
    const std::string command =
        std::string(WS_BINARY_DIR) + "/wildscope --headless --memory-store --scene 3 " + "--data-dir " +
        (dir / "data").string() + " --script " + file.string() + " > /dev/null 2> " + err;
    const int raw = std::system(command.c_str());
    std::ifstream in(err);
    std::ostringstream output;
    output << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1) << output.str();
    const std::string refused = file.string() + ":" + std::to_string(attemptLine) + ": " + GetParam().refusal;
    EXPECT_NE(output.str().find(refused), std::string::npos) << refused << "\n" << output.str();
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, DoubledRewardAgain,
    ::testing::Values(PaidAgainCase{"PressAgain", "click Get2XCoins",
                                    "no active, interactable button Get2XCoins;"},
                      PaidAgainCase{"TapThePanel", "click winPanelBackground",
                                    "no active, interactable button winPanelBackground;"},
                      PaidAgainCase{"WakeTheButtons", "click winPanelControlsActivate",
                                    "no active, interactable button winPanelControlsActivate;"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
