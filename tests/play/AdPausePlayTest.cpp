// A full-window advertisement in the middle of play: the viewer watches it on the
// service's clock while the level stands still behind it.
#include <functional>
#include <string>

#include "HuntingPlayFixture.h"
#include "engine/Time.h"
#include "game/hunting/TimeModeManager.h"

namespace ws::play {
namespace {

constexpr double kAdSeconds = 8.0;
constexpr float kLevelTwoLimit = 25.0f;

class AdPausePlay : public HuntingPlay {
  protected:
    AdPausePlay() { sim.SetDurations({kAdSeconds, kAdSeconds, kAdSeconds, 1.0}); }

    // Frames as the window runs them, paused or not; false if the condition never held.
    bool WallUntil(double maxSeconds, const std::function<bool()>& condition) {
        return StepUntil(runtime, Seconds(maxSeconds), condition);
    }
    game::TimeModeManager& Countdown() { return *control().Hud().TimeModeManager; }
    bool Playable() {
        return runtime.ActiveSceneIndex() == scenes::kHuntingScene && game::GameplayControl::instance &&
               !Shown("StartLoadingPanel") && Countdown().decreaseTimer;
    }
    // The level 2 countdown running, the simulator started and every kind loaded.
    void PlayLevelTwoInTimeMode() {
        StartLevel(2, 1);
        ASSERT_TRUE(RunUntil(4.0, [&] { return Playable(); }));
        ASSERT_TRUE(RunUntil(2.0, [&] { return sim.HasInterstitial() && sim.HasAppOpen(); }));
    }
};

TEST_F(AdPausePlay, TheCountdownShowsTheWholeLimitWhenALevelEnteredPastAnAdvertisementBecomesPlayable) {
    store().SetInt("LevelCount", 2);
    store().SetInt("TimeMode", 1);
    runtime.LoadSceneNow(scenes::kIntermediateLoadingScene);
    sim.MakeReady(services::AdKind::Interstitial);
    int pausedFrames = 0;
    ASSERT_TRUE(WallUntil(30.0, [&] {
        pausedFrames += runtime.Paused() ? 1 : 0;
        return Playable();
    }));
    EXPECT_EQ(sim.Counters().interstitialPresents, 1);
    EXPECT_NEAR(pausedFrames, Seconds(kAdSeconds), 1) << "the entry advertisement was watched to its end";
    EXPECT_EQ(Countdown().timeLeft, kLevelTwoLimit);
    EXPECT_EQ(TextNamed("Timer").text, "00:00:25");
    // One second on the loading screen, the advertisement, six more, then the start panel's 3.5.
    EXPECT_NEAR(runtime.Clock().wallTime, 1.0 + kAdSeconds + 6.0 + 3.5, 3.0 / 60.0);
    Run(1.0);
    EXPECT_NEAR(Countdown().timeLeft, kLevelTwoLimit - 1.0f, 1e-3f);
}

struct MidLevelAd {
    const char* name;
    std::function<void()> show;
};

class AdUnderPlay : public AdPausePlay, public ::testing::WithParamInterface<MidLevelAd> {};

TEST_P(AdUnderPlay, TheCountdownAndTheLevelStandStillUnderAFullWindowAdvertisement) {
    PlayLevelTwoInTimeMode();
    Run(2.5);
    const float timeLeft = Countdown().timeLeft;
    const std::string shown = TextNamed("Timer").text;
    const double gameTime = runtime.Clock().time;
    const double wallTime = runtime.Clock().wallTime;
    GetParam().show();
    ASSERT_TRUE(sim.CurrentShowing().active);
    ASSERT_TRUE(WallUntil(kAdSeconds + 1.0, [&] {
        if (!sim.CurrentShowing().active) return true;
        EXPECT_EQ(TextNamed("Timer").text, shown);
        return false;
    }));
    EXPECT_NEAR(runtime.Clock().wallTime - wallTime, kAdSeconds, 2.0 / 60.0);
    // Only the frame that ends the showing is played: it has to pass, the close runs in it.
    EXPECT_NEAR(Countdown().timeLeft, timeLeft - 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(runtime.Clock().time, gameTime + 1.0 / 60.0, 1e-9);
    EXPECT_FALSE(Countdown().hasCalledfailed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdUnderPlay,
    ::testing::Values(MidLevelAd{"Interstitial",
                                 [] { game::AdsManager::Instance->showInterstitialAd(2, 2); }},
                      MidLevelAd{"AppOpen", [] { game::AdsManager::Instance->ShowOpenAd(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The 30 seconds between timed interstitials are 30 seconds of play after the close: a
// plain advertisement watched meanwhile does not eat into them.
TEST_F(AdPausePlay, TheTimedInterstitialCoolDownCountsPlayNotAdvertisements) {
    PlayLevelTwoInTimeMode();
    game::AdsManager& ads = *game::AdsManager::Instance;
    ASSERT_TRUE(Click("OnPause"));  // the pause panel asks for the timed one
    ASSERT_TRUE(WallUntil(kAdSeconds + 1.0, [&] { return log.Contains("The interstitial ad closed."); }));
    ASSERT_FLOAT_EQ(ads.showTime, 30.0f);
    const double closedAt = runtime.Clock().wallTime;
    const auto sinceClose = [&] { return runtime.Clock().wallTime - closedAt; };
    Run(1.0);
    sim.MakeReady(services::AdKind::Interstitial);
    ads.showInterstitialAd(2, 2);  // a plain one, as a level's end asks for
    ASSERT_TRUE(sim.CurrentShowing().active);
    ASSERT_TRUE(WallUntil(40.0, [&] { return sinceClose() >= 30.0 + kAdSeconds - 0.1; }));
    EXPECT_FLOAT_EQ(ads.showTime, 30.0f) << kAdSeconds << " s of the wait were under the advertisement";
    ASSERT_TRUE(WallUntil(0.2, [&] { return ads.showTime == 0.0f; }));
}

}  // namespace
}  // namespace ws::play
