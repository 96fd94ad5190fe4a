/*
 * Drives the simulated advertisement service through single frames of a runtime and checks which
 * callbacks it makes, in what order and after how long. The usual course is to set the scenario,
 * fetch or present with listeners that append words to one shared list, step the frames and
 * compare the list. Present calls need a loaded advertisement, which comes from a fetch or at once
 * from MakeReady. The pause tests also set the service's own clock against the game's, which
 * stands still behind a full-window showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::services {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AdServiceSimulatorTest : public ::testing::Test {
  protected:
    // Steps whole frames, so the half rounds the count to the nearest one: 0.9 s is 54 frames even
    // if the division comes out just under 54.
    void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
    }
    // The word is captured by copy, as the parameter is gone by the time the callback runs. The
    // list is reached through the fixture.
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // Puts word, code and message into one entry, such as "failed 2 Network error: the ad request
    // timed out.", so one comparison covers all three.
    AdErrorCallback RecordError(std::string what) {
        return [this, what](int code, const std::string& message) {
            events.push_back(what + " " + std::to_string(code) + " " + message);
        };
    }
    AdLoadListener LoadRecorder() { return {Record("loaded"), RecordError("failed")}; }
    AdRewardedShowListener RewardedRecorder() {
        AdRewardedShowListener listener;
        listener.shown = Record("shown");
        listener.impression = Record("impression");
        listener.clicked = Record("clicked");
        listener.closed = Record("closed");
        listener.showFailed = RecordError("show failed");
        listener.rewardEarned = [this](const AdReward&) { events.push_back("reward"); };
        return listener;
    }

    // Members are initialised in the order they are declared, and Instance() gives the simulator
    // of the current runtime, so the runtime has to stand first.
    Runtime runtime;
    AdServiceSimulator& sim = AdServiceSimulator::Instance();
    std::vector<std::string> events;
};

// No latency is set, so this also pins the default: no answer after 0.9 s, an answer by 1.1 s,
// hence about one second.
TEST_F(AdServiceSimulatorTest, StartReportsTwoHundredAfterTheLatency) {
    std::vector<int> states;
    sim.SetStateCallback([&](int state, const std::string&) { states.push_back(state); });
    sim.Initialise("release", true);
    RunFor(0.9);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(sim.IsStarted());
    RunFor(0.2);
    EXPECT_EQ(states, std::vector<int>{kAdStateStarted});
    EXPECT_TRUE(sim.IsStarted());
    EXPECT_EQ(sim.Counters().lastEnvironment, "release");
    EXPECT_TRUE(sim.Counters().lastDebuggable);
}

TEST_F(AdServiceSimulatorTest, StartFailsWhenTheNetworkFails) {
    std::vector<int> states;
    sim.SetReadiness(AdReadiness::Fail);
    sim.SetStateCallback([&](int state, const std::string&) { states.push_back(state); });
    sim.Initialise("release", true);
    RunFor(2.0);
    // The whole list is compared, so a failed start must report exactly one state and no started
    // state before it.
    EXPECT_EQ(states, std::vector<int>{kAdStateUnavailable});
    EXPECT_FALSE(sim.IsStarted());
}

TEST_F(AdServiceSimulatorTest, LoadTakesTheLatencyAndAnswersOnce) {
    sim.SetLatency(2.0);
    sim.FetchRewarded(LoadRecorder());
    RunFor(1.9);
    EXPECT_FALSE(sim.HasRewarded());
    EXPECT_TRUE(events.empty());
    RunFor(0.2);
    EXPECT_TRUE(sim.HasRewarded());
    // The extra three seconds would bring out a second answer to the same request.
    RunFor(3.0);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdServiceSimulatorTest, FailingNetworkReportsCodeAndMessage) {
    sim.SetReadiness(AdReadiness::Fail);
    sim.FetchInterstitial(LoadRecorder());
    RunFor(1.5);
    EXPECT_FALSE(sim.HasInterstitial());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "failed 2 Network error: the ad request timed out.");
}

TEST_F(AdServiceSimulatorTest, UnreadyLeavesLoadsUnansweredUntilReady) {
    sim.MakeReady(AdKind::Rewarded);
    sim.SetReadiness(AdReadiness::Unready);
    EXPECT_FALSE(sim.HasRewarded()) << "loaded advertisements are dropped";
    sim.FetchRewarded(LoadRecorder());
    RunFor(10.0);
    EXPECT_TRUE(events.empty());
    // The request made while Unready was kept, and its latency counts from this moment: the ten
    // seconds already waited do not shorten it, so 0.9 s is still too early.
    sim.SetReadiness(AdReadiness::Ready);
    RunFor(0.9);
    EXPECT_TRUE(events.empty());
    RunFor(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(sim.HasRewarded());
}

// A showing lasts 5 s here, so runSeconds decides whether its end is reached: 6.0 goes past it and
// 2.0 stops short.
struct ViewerCase {
    const char* name;
    AdViewer viewer;
    double runSeconds;
    bool closeByHand;
    std::vector<std::string> expected;
};

class AdViewerTest : public AdServiceSimulatorTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(AdViewerTest, RewardedShowingReportsWhatTheViewerDid) {
    const ViewerCase& c = GetParam();
    sim.SetViewer(c.viewer);
    sim.MakeReady(AdKind::Rewarded);
    sim.PresentRewarded(RewardedRecorder());
    EXPECT_FALSE(sim.HasRewarded()) << "a showing uses up the loaded advertisement";
    RunFor(c.runSeconds);
    if (c.closeByHand) {
        EXPECT_TRUE(sim.CurrentShowing().active);
        // ViewerClose only asks for the close. The frames after it carry it out and deliver the
        // callback.
        sim.ViewerClose();
        RunFor(0.1);
    }
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(sim.CurrentShowing().active);
}

// The reward depends on reaching the end and not on who closes: closed by hand after 6 s it is
// earned, closed after 2 s it is not. Where it is earned it comes before the close.
INSTANTIATE_TEST_SUITE_P(
    Viewers, AdViewerTest,
    ::testing::Values(
        ViewerCase{"WatchToTheEnd", AdViewer::Watch, 6.0, false, {"shown", "impression", "reward", "closed"}},
        ViewerCase{"CloseEarly", AdViewer::Close, 6.0, false, {"shown", "impression", "closed"}},
        ViewerCase{"OnScreenClosedAfterTheEnd",
                   AdViewer::OnScreen,
                   6.0,
                   true,
                   {"shown", "impression", "reward", "closed"}},
        ViewerCase{
            "OnScreenClosedBeforeTheEnd", AdViewer::OnScreen, 2.0, true, {"shown", "impression", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceSimulatorTest, OnScreenShowingExposesItsProgress) {
    sim.SetViewer(AdViewer::OnScreen);
    sim.MakeReady(AdKind::Rewarded);
    sim.PresentRewarded(RewardedRecorder());
    RunFor(2.0);
    // A copy of the state at this moment, so it has to be read again after more frames have run.
    AdShowing showing = sim.CurrentShowing();
    EXPECT_TRUE(showing.active);
    EXPECT_EQ(showing.kind, AdKind::Rewarded);
    EXPECT_NEAR(showing.secondsShown, 2.0, 0.05);
    EXPECT_DOUBLE_EQ(showing.duration, 5.0);
    EXPECT_FALSE(showing.rewardEarned);
    // Brings the total to 5.1 s, just past the duration of 5, so the reward is earned while the
    // overlay is still up.
    RunFor(3.1);
    showing = sim.CurrentShowing();
    EXPECT_TRUE(showing.active) << "the overlay stays until the viewer closes it";
    EXPECT_TRUE(showing.rewardEarned);
    sim.ViewerClose();
    // Seen before another frame runs: the request is noted at once, although the showing has yet
    // to end.
    EXPECT_TRUE(sim.CurrentShowing().closeRequested);
}

TEST_F(AdServiceSimulatorTest, ShowingFailsWithCodeAndMessage) {
    AdShowListener listener;
    listener.showFailed = RecordError("show failed");
    // Recorded so that a close reported for a showing that failed would turn up in the list.
    listener.closed = Record("closed");
    sim.PresentInterstitial(listener);  // nothing loaded
    sim.MakeReady(AdKind::Interstitial);
    // Lets the first failure be delivered before the second showing is asked for.
    RunFor(0.1);
    sim.FailNextShowing(1, "The ad could not be displayed.");
    sim.PresentInterstitial(listener);
    RunFor(5.0);
    EXPECT_EQ(events, (std::vector<std::string>{"show failed 4 No ad is ready to show.",
                                                "show failed 1 The ad could not be displayed."}));
    // The advertisement loaded by MakeReady is used up even though its showing failed.
    EXPECT_FALSE(sim.HasInterstitial());
}

TEST_F(AdServiceSimulatorTest, BannerAppearsAtItsPlacementAndRemovalCancelsALoad) {
    AdBannerListener listener;
    listener.loaded = Record("loaded");
    listener.impression = Record("impression");
    sim.PlaceBanner(600, kBannerTop, kBannerRight);
    sim.FetchBanner(listener);
    RunFor(1.1);
    AdBanner banner = sim.CurrentBanner();
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.width, 600);
    EXPECT_EQ(banner.vertical, kBannerTop);
    EXPECT_EQ(banner.horizontal, kBannerRight);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression"}));

    sim.RemoveBanner();
    EXPECT_FALSE(sim.CurrentBanner().visible);
    // Fetched and removed before the latency has passed, so the load is still pending when it is
    // cancelled. The list staying at two entries shows that no callback came either.
    sim.FetchBanner(listener);
    sim.RemoveBanner();
    RunFor(2.0);
    EXPECT_FALSE(sim.CurrentBanner().visible) << "a banner removed while loading never appears";
    EXPECT_EQ(events.size(), 2u);
}

// With the time scale at zero the game's time does not advance, yet the load still answers after
// its usual second.
TEST_F(AdServiceSimulatorTest, CallbacksRunAtTimeScaleZero) {
    runtime.Clock().timeScale = 0.0;
    sim.FetchAppOpen({Record("loaded"), RecordError("failed")});
    RunFor(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

// The game stands still behind a full-window showing; the service's own clock goes on.
struct PauseCase {
    const char* name;
    AdKind kind;
    double duration;
    std::vector<std::string> underThePause;  // callbacks that run while the game is paused
};

// The showing's kind and length vary, while the checks on the two clocks are the same for all
// three rows.
class AdPauseTest : public AdServiceSimulatorTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AdPauseTest, AShowingEndsAndCallsBackWhileTheGameStandsStill) {
    const PauseCase& c = GetParam();
    sim.SetDurations({c.duration, c.duration, c.duration, 1.0});
    sim.MakeReady(c.kind);
    // Moves the clocks off zero, so the later checks measure a difference and not a start value.
    RunFor(0.5);
    AdShowListener listener{Record("shown"), Record("clicked"), Record("impression"), Record("closed"),
                            RecordError("show failed")};
    if (c.kind == AdKind::Rewarded) {
        sim.PresentRewarded(RewardedRecorder());
    } else if (c.kind == AdKind::AppOpen) {
        // This listener takes its callbacks in another order than the interstitial's, with closed
        // directly after shown, so they are passed one by one.
        sim.PresentAppOpen({listener.shown, listener.closed, listener.clicked, listener.showFailed});
        // Added at once, before a callback has run, which is why the app-open row expects
        // "impression" ahead of "shown".
        events.push_back("impression");  // an app-open showing reports none
    } else {
        sim.PresentInterstitial(listener);
    }
    const double playedBefore = runtime.Clock().realtime;
    const double gameTimeBefore = runtime.Clock().time;
    int pausedFrames = 0;
    std::vector<std::string> underThePause;
    // The limit of 3600 paused frames, one minute, ends the loop if a showing never closes, so the
    // test fails instead of hanging.
    while (sim.CurrentShowing().active && pausedFrames < 60 * 60) {
        runtime.Step(kFrame);
        // The frame in which the pause ends is skipped, so the copy below keeps what had arrived
        // by the last paused frame and leaves out the close.
        if (!runtime.Paused()) continue;
        ++pausedFrames;
        underThePause = events;
    }
    EXPECT_FALSE(runtime.Paused()) << "the frame the showing ends in is played";
    EXPECT_EQ(underThePause, c.underThePause);
    EXPECT_EQ(events.back(), "closed") << "the close reaches the game in its first frame of play";
    // An interstitial of 4 s gives 240 paused frames, with one frame of leeway at the edges.
    EXPECT_NEAR(pausedFrames, c.duration * 60.0, 1.0) << "the showing's length, on the service's clock";
    EXPECT_EQ(runtime.Clock().realtime, playedBefore + kFrame) << "only the frame it ended in was played";
    EXPECT_NEAR(runtime.Clock().time, gameTimeBefore + kFrame, 1e-12);
}

// The rewarded row expects no "reward" under the pause: here the showing ends as soon as its time
// is up, so the reward is not there by the last paused frame.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdPauseTest,
    ::testing::Values(PauseCase{"Interstitial", AdKind::Interstitial, 4.0, {"shown", "impression"}},
                      PauseCase{"Rewarded", AdKind::Rewarded, 5.0, {"shown", "impression"}},
                      PauseCase{"AppOpen", AdKind::AppOpen, 3.0, {"impression", "shown"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a showing that closes itself, this one outlasts its duration, so the reward arrives while
// the game is still paused.
TEST_F(AdServiceSimulatorTest, AnOnScreenShowingPausesUntilTheViewerClosesIt) {
    sim.SetViewer(AdViewer::OnScreen);
    sim.MakeReady(AdKind::Rewarded);
    sim.PresentRewarded(RewardedRecorder());
    EXPECT_FALSE(runtime.Paused()) << "the frame that asked for it goes on";
    RunFor(30.0);
    EXPECT_TRUE(runtime.Paused());
    EXPECT_NEAR(sim.CurrentShowing().secondsShown, 30.0, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "impression", "reward"}))
        << "earned under the pause";
    // Exactly zero, as the first frame stepped after the request was already a paused one.
    EXPECT_DOUBLE_EQ(runtime.Clock().realtime, 0.0);
    sim.ViewerClose();  // the overlay's button, between two frames
    runtime.Step(kFrame);
    EXPECT_FALSE(runtime.Paused());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_DOUBLE_EQ(runtime.Clock().realtime, kFrame);
}

TEST_F(AdServiceSimulatorTest, TheServiceGoingMidShowingLeavesNoPauseBehind) {
    sim.SetViewer(AdViewer::OnScreen);
    sim.MakeReady(AdKind::Rewarded);
    sim.PresentRewarded(RewardedRecorder());
    RunFor(1.0);
    ASSERT_TRUE(runtime.Paused());
    // Both entries are removed with the overlay still open, so no close can arrive to end the
    // pause. It has to be lifted by the removal itself.
    runtime.Context().Remove<AdService>();
    runtime.Context().Remove<AdServiceSimulator>();
    EXPECT_FALSE(runtime.Paused());
    RunFor(1.0);
    // Only the second run counts: the one second before the removal passed under the pause and
    // added nothing.
    EXPECT_NEAR(runtime.Clock().realtime, 1.0, 1e-9);
}

// A frame with nothing due leaves the worker asleep: one hand-off per moment something is due.
TEST_F(AdServiceSimulatorTest, TheWorkerIsWokenOnlyInFramesWithAnEventDue) {
    sim.SetLatency(1.0);
    sim.FetchRewarded(LoadRecorder());
    RunFor(0.5);
    // Asked for half a second later, so the two loads fall due at about 1.0 s and 1.5 s, in
    // different frames. That makes two hand-offs over some 210 frames.
    sim.FetchInterstitial(LoadRecorder());
    RunFor(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
    EXPECT_EQ(sim.Counters().workerHandOffs, 2);
}

// The words are matched with their case, so "Ready" is refused. An unknown word gives an empty
// result and not a default.
TEST(AdServiceOptions, ParsesTheScenarioWords) {
    EXPECT_EQ(ParseAdReadiness("ready"), AdReadiness::Ready);
    EXPECT_EQ(ParseAdReadiness("unready"), AdReadiness::Unready);
    EXPECT_EQ(ParseAdReadiness("fail"), AdReadiness::Fail);
    EXPECT_FALSE(ParseAdReadiness("Ready").has_value());
    EXPECT_EQ(ParseAdViewer("watch"), AdViewer::Watch);
    EXPECT_EQ(ParseAdViewer("close"), AdViewer::Close);
    EXPECT_FALSE(ParseAdViewer("skip").has_value());
}

}  // namespace
}  // namespace ws::services
