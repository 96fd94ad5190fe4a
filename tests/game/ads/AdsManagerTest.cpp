/*
 * The tests run AdsManager against a simulated advertisement service and judge it by the service's
 * counters, the exact log lines, the manager's own fields and the values in the store. A test
 * usually creates the manager through the fixture, asks for an advertisement, then runs simulated
 * time until a log line tells that a load, a showing or a close has happened. A present is counted
 * as soon as the request is made, while closing, cool-down and reward come later and need time to
 * run. The rewarded tests also share the static rewardType, which has to hold the wanted code
 * before the reward arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/RewardedInApps.h"
#include "game/menus/MainMenuUI.h"

namespace ws::game {
namespace {

using services::AdKind;
using services::AdReadiness;
using services::AdViewer;
using testing::AdsFixture;

// Indices far from the game's own scenes.
constexpr int kManagerScene = 9301;
constexpr int kEmptyScene = 9302;

// Walks the log in its own order and keeps exact matches, so the result shows both sequence and
// repeats: a message logged twice comes out twice, and one never logged is absent. The order of
// the wanted list has no effect on the result.
std::vector<std::string> LinesFrom(const LogCapture& log, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        for (const auto& text : wanted)
            if (line.text == text) out.push_back(text);
    return out;
}

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, StartsTheServiceAndPreloadsTheThreeKinds) {
    CreateManager();
    EXPECT_EQ(sim.Counters().initialiseCalls, 1);
    EXPECT_EQ(sim.Counters().lastEnvironment, "release");
    EXPECT_TRUE(sim.Counters().lastDebuggable);
    // The interstitial is the last of the three to load, so once its line appears the other two
    // can be checked without more waiting.
    ASSERT_TRUE(RunUntilLogged(5.0, "The interstitial ad is loaded."));
    // Comparing the whole list fails on a wrong order or a repeated line, which separate Contains
    // checks would let through.
    EXPECT_EQ(LinesFrom(log, {"Initialization succeeded.", "The open ad is loaded.",
                              "The reward ad is loaded.", "The interstitial ad is loaded."}),
              (std::vector<std::string>{"Initialization succeeded.", "The open ad is loaded.",
                                        "The reward ad is loaded.", "The interstitial ad is loaded."}));
    EXPECT_EQ(sim.Counters().appOpenFetches, 1);
    EXPECT_EQ(sim.Counters().rewardedFetches, 1);
    EXPECT_EQ(sim.Counters().interstitialFetches, 1);
}

// The service is started twice although one manager remains: the later copy makes its start call
// before it is gone. The surviving pointer must be the first one.
TEST_F(AdsManagerTest, DuplicateFromALaterSceneDestroysItselfButStartsTheServiceAgain) {
    runtime.RegisterScene(kManagerScene, [](Runtime& rt) {
        GameObject& object = rt.CreateObject("AdsManager");
        object.AddComponent<AdsManager>();
    });
    runtime.LoadSceneNow(kManagerScene);
    AdsManager* first = AdsManager::Instance.TryGet();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntilLogged(5.0, "The interstitial ad is loaded."));

    // Unlike LoadSceneNow above, this request needs frames to take effect, hence the short run
    // before the checks.
    runtime.LoadScene(kManagerScene);
    RunFor(0.1);
    EXPECT_EQ(AdsManager::Instance.TryGet(), first);
    EXPECT_EQ(runtime.FindComponents<AdsManager>().size(), 1u);
    EXPECT_EQ(sim.Counters().initialiseCalls, 2);
    // The second start finds everything loaded already.
    ASSERT_TRUE(RunUntilLogged(3.0, "The interstitial ad has loaded."));
    // The log is not cleared between the two loads, so the count covers both starts.
    EXPECT_EQ(log.Count("Initialization succeeded."), 2);
    EXPECT_TRUE(log.Contains("Open Ad Loaded."));
    EXPECT_TRUE(log.Contains("The reward ad has loaded."));
}

TEST_F(AdsManagerTest, NonStartedServiceLoadsNothingAndRequestsNoBanner) {
    // Set before the manager exists, so that its very first start meets the failure.
    sim.SetReadiness(AdReadiness::Fail);
    AdsManager& manager = CreateManager();
    RunFor(3.0);
    EXPECT_FALSE(log.Contains("Initialization succeeded."));
    EXPECT_EQ(sim.Counters().rewardedFetches, 0);
    manager.ShowSmallBanner();
    EXPECT_EQ(sim.Counters().bannerFetches, 0);
}

TEST_F(AdsManagerTest, LoadFailuresLogCodeAndMessage) {
    CreateManager();
    // The start has to succeed before the service turns bad; otherwise no load would be under way
    // to fail.
    ASSERT_TRUE(RunUntilLogged(3.0, "Initialization succeeded."));
    sim.SetReadiness(AdReadiness::Fail);  // the network drops while the three loads are under way
    RunFor(2.0);
    const std::string reason = "2:Network error: the ad request timed out.";
    EXPECT_TRUE(log.Contains("The open ad load error:" + reason));
    EXPECT_TRUE(log.Contains("The reward ad load error:" + reason));
    EXPECT_TRUE(log.Contains("The interstitial ad load error:" + reason));
}

// One request and its expected outcome: value and placement are the two arguments of the call, and
// levelCount is stored under "LevelCount" beforehand.
struct GateCase {
    int value;
    int placement;
    int levelCount;
    bool shows;
};

class PlacementGateTest : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

// Value 2 shows at the placements and level counts tried. Value 1 needs placement 4 and a level
// count of at least 2, so {1, 4, 1} is refused and {1, 4, 2} shows. Placement 4 alone is not
// enough: {3, 4, 5} is refused.
TEST_P(PlacementGateTest, ShowsOnlyForValueTwoOrTheLoadingScreenFromLevelTwo) {
    const GateCase& c = GetParam();
    AdsManager& manager = CreateStartedManager();
    Store().SetInt("LevelCount", c.levelCount);
    const int before = sim.Counters().interstitialPresents;
    manager.showInterstitialAd(c.value, c.placement);
    EXPECT_EQ(sim.Counters().interstitialPresents - before, c.shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, PlacementGateTest,
                         ::testing::Values(GateCase{1, 1, 5, false}, GateCase{1, 2, 5, false},
                                           GateCase{1, 3, 5, false}, GateCase{4, 0, 5, false},
                                           GateCase{1, 4, 0, false}, GateCase{1, 4, 1, false},
                                           GateCase{1, 4, 2, true}, GateCase{1, 4, 30, true},
                                           GateCase{2, 0, 0, true}, GateCase{2, 3, 0, true},
                                           GateCase{2, 60, 1, true}, GateCase{3, 4, 5, false}));

TEST_F(AdsManagerTest, PlainInterstitialRemovesTheBannerAndRequestsItAgainOnClose) {
    AdsManager& manager = CreateStartedManager();
    // Held by value, so these numbers stay put while the service goes on counting.
    const auto before = sim.Counters();
    manager.showInterstitial(2, 7);
    EXPECT_EQ(sim.Counters().bannerRemoves, before.bannerRemoves + 1);
    ASSERT_TRUE(RunUntilLogged(5.0, "The interstitial ad closed."));
    EXPECT_TRUE(log.Contains("The interstitial ad is shown."));
    EXPECT_TRUE(log.Contains("The interstitial ad impression."));
    EXPECT_FALSE(log.Contains("yes1")) << "a plain interstitial starts no cool-down";
    // Checked only after the close line, because the new banner request belongs to the close and
    // not to the showing.
    EXPECT_EQ(sim.Counters().bannerFetches, before.bannerFetches + 1);
    EXPECT_EQ(sim.Counters().lastPlacedWidth, 600);
    EXPECT_EQ(sim.Counters().lastPlacedVertical, 1);
    EXPECT_EQ(sim.Counters().lastPlacedHorizontal, 2);
    ASSERT_TRUE(RunUntilLogged(2.0, "AdLoaded"));
    EXPECT_TRUE(log.Contains("AdImpression"));
}

TEST_F(AdsManagerTest, PlainRequestWithNothingLoadedRequestsALoadButTimedRequestDoesNot) {
    sim.SetReadiness(AdReadiness::Unready);
    AdsManager& manager = CreateManager();
    RunFor(2.0);
    // Read after two seconds so that the loads requested at start are already counted and only the
    // requests below can raise it.
    const int fetches = sim.Counters().interstitialFetches;
    manager.showInterstitialAd_WithTimer(1);
    EXPECT_EQ(sim.Counters().interstitialFetches, fetches);
    EXPECT_EQ(sim.Counters().interstitialPresents, 0);
    manager.showInterstitialAd(2, 4);  // a level failure
    // Value 2 passes the placement gate, so the request gets as far as finding nothing loaded and
    // asks for one load.
    EXPECT_EQ(sim.Counters().interstitialFetches, fetches + 1);
    EXPECT_EQ(sim.Counters().interstitialPresents, 0);
}

// Timed interstitial, then requests while the 30-second real-time cool-down runs and after it.
class CoolDownTest : public AdsFixture {
  protected:
    // Leaves one interstitial presented and a fresh 30-second cool-down, from which the tests
    // below count. It uses EXPECT because the ASSERT macros cannot be used in a function that
    // returns a value.
    AdsManager& ShowTimedAndClose() {
        AdsManager& manager = CreateStartedManager();
        manager.showInterstitialAd_WithTimer(1);
        EXPECT_EQ(sim.Counters().interstitialPresents, 1);
        EXPECT_TRUE(RunUntilLogged(5.0, "The interstitial ad closed."));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "yes1"));
        EXPECT_FLOAT_EQ(manager.showTime, 30.0f);
        return manager;
    }
};

TEST_F(CoolDownTest, TimedRequestTenSecondsAfterTheCloseIsHeldButAPlainOneShows) {
    AdsManager& manager = ShowTimedAndClose();
    RunFor(10.0);
    // With an advertisement ready, only the cool-down can explain why the timed request is held.
    sim.MakeReady(AdKind::Interstitial);
    manager.showInterstitialAd_WithTimer(1);
    EXPECT_EQ(sim.Counters().interstitialPresents, 1);
    manager.showInterstitialAd(2, 5);
    EXPECT_EQ(sim.Counters().interstitialPresents, 2);
    RunFor(5.0);  // the plain one closes: the cool-down is neither restarted nor extended
    EXPECT_EQ(log.Count("yes1"), 1);
}

TEST_F(CoolDownTest, TimedRequestThirtyOneSecondsAfterTheCloseShows) {
    AdsManager& manager = ShowTimedAndClose();
    sim.MakeReady(AdKind::Interstitial);
    // One second past the 30, enough for the cool-down to end, log "yes2" and bring showTime back
    // to zero.
    RunFor(31.0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "yes2"));
    EXPECT_FLOAT_EQ(manager.showTime, 0.0f);
    manager.showInterstitialAd_WithTimer(2);
    EXPECT_EQ(sim.Counters().interstitialPresents, 2);
}

TEST_F(CoolDownTest, CoolDownRunsOutWhileTheGameIsPaused) {
    AdsManager& manager = ShowTimedAndClose();
    // Game time stands still from here. The request at 29 seconds is held and the one at 31 shows,
    // so the countdown does not follow the time scale, and the held request does not restart it.
    runtime.Clock().timeScale = 0.0;
    sim.MakeReady(AdKind::Interstitial);
    RunFor(29.0);
    manager.showInterstitialAd_WithTimer(2);
    EXPECT_EQ(sim.Counters().interstitialPresents, 1);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(manager.showTime, 0.0f);
    manager.showInterstitialAd_WithTimer(2);
    EXPECT_EQ(sim.Counters().interstitialPresents, 2);
}

TEST_F(AdsManagerTest, FailedTimedShowingStartsNoCoolDown) {
    AdsManager& manager = CreateStartedManager();
    sim.FailNextShowing(1, "The ad could not be displayed.");
    manager.showInterstitialAd_WithTimer(1);
    ASSERT_TRUE(RunUntilLogged(2.0, "The interstitial ad show error:1:The ad could not be displayed."));
    RunFor(1.0);
    EXPECT_FALSE(log.Contains("yes1"));
    sim.MakeReady(AdKind::Interstitial);
    manager.showInterstitialAd_WithTimer(1);
    // The failed attempt counts as a present too, so the second request brings the total to 2.
    EXPECT_EQ(sim.Counters().interstitialPresents, 2);
}

TEST_F(AdsManagerTest, TimedPathWaitsForAStartingValueFromTheScene) {
    AdsManager& manager = CreateManager(5.0f);
    // Waiting for the load rules out a missing advertisement as the reason that nothing is
    // presented.
    ASSERT_TRUE(RunUntilLogged(5.0, "The interstitial ad is loaded."));
    manager.showInterstitialAd_WithTimer(1);
    EXPECT_EQ(sim.Counters().interstitialPresents, 0);
}

// A menu with the free-gold grant's owners, for the rewarded paths.
class RewardedTest : public AdsFixture {
  protected:
    void BuildMenu() {
        runtime.Instantiate([&](GameObject& root) {
            root.name = "Menu";
            menuObject = Handle<GameObject>(root);
            root.AddComponent<MainMenuUI>();
            root.AddComponent<RewardedInApps>();
        });
    }
    // A handle can still be asked whether the object is alive after a scene change has destroyed
    // it.
    Handle<GameObject> menuObject;
};

TEST_F(RewardedTest, NoAdvertisementShowsTheNoticeThenALaterShowingGrantsTheKeptCode) {
    BuildMenu();
    sim.SetReadiness(AdReadiness::Unready);
    AdsManager& manager = CreateManager();
    RunFor(2.0);
    const int fetches = sim.Counters().rewardedFetches;

    AdsManager::rewardType = 4;
    manager.ShowRewardedAd();
    EXPECT_TRUE(manager.NoAdpanel->activeSelf());
    EXPECT_TRUE(log.Contains("The reward ad has not been loaded."));
    EXPECT_EQ(sim.Counters().rewardedFetches, fetches + 1);
    EXPECT_EQ(sim.Counters().rewardedPresents, 0);
    RunFor(1.0);
    EXPECT_EQ(Store().GetInt("gold", 0), 0);
    // The refused request must leave the code in place, since the later showing pays out by it.
    EXPECT_EQ(AdsManager::rewardType, 4);

    sim.SetReadiness(AdReadiness::Ready);
    ASSERT_TRUE(RunUntilLogged(3.0, "The reward ad is loaded."));
    manager.ShowRewardedAd();  // the code is not set again
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_TRUE(log.Contains("The reward ad shown."));
    EXPECT_TRUE(log.Contains("The reward ad impression."));
    EXPECT_EQ(Store().GetInt("gold", 0), 2000);
}

TEST_F(AdsManagerTest, NoAdvertisementPathStillRequestsALoadWhenTheNoticeIsGone) {
    sim.SetReadiness(AdReadiness::Unready);
    AdsManager& manager = CreateManager();
    // Removes the notice panel the manager would open; the load request and the log line must not
    // depend on it.
    runtime.Destroy(*manager.NoAdpanel);
    RunFor(0.1);
    const int fetches = sim.Counters().rewardedFetches;
    manager.ShowRewardedAd();
    EXPECT_EQ(sim.Counters().rewardedFetches, fetches + 1);
    EXPECT_TRUE(log.Contains("The reward ad has not been loaded."));
}

TEST_F(RewardedTest, ClosingEarlyGrantsNothing) {
    BuildMenu();
    AdsManager& manager = CreateStartedManager();
    sim.SetViewer(AdViewer::Close);
    AdsManager::rewardType = 1;
    manager.ShowRewardedAd();
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    // Runs on after the close so that a reward arriving late would still be caught.
    RunFor(6.0);
    EXPECT_EQ(Store().GetInt("gold", 0), 0);
}

TEST_F(RewardedTest, CodeZeroAtProgramStartGrantsNothingAndAGrantedCodeGrantsAgain) {
    BuildMenu();
    AdsManager& manager = CreateStartedManager();
    // The whole store is compared, so a change to a key other than gold fails as well.
    const std::string before = Store().DumpJson();
    manager.ShowRewardedAd();  // nothing set the code yet
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_EQ(Store().DumpJson(), before);

    // Set once, outside the loop: a grant does not use the code up, so gold goes to 2000 and then
    // 4000.
    AdsManager::rewardType = 1;
    for (int watch = 1; watch <= 2; ++watch) {
        sim.MakeReady(AdKind::Rewarded);
        // Cleared so that the close line waited for below belongs to this showing and not to the
        // one before.
        log.Clear();
        manager.ShowRewardedAd();
        ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
        EXPECT_EQ(Store().GetInt("gold", 0), 2000 * watch);
    }
}

TEST_F(RewardedTest, RewardArrivingAfterItsScreenWasLeftLogsAMissingReferenceOnly) {
    runtime.RegisterScene(kEmptyScene, [](Runtime&) {});
    BuildMenu();
    AdsManager& manager = CreateStartedManager();
    AdsManager::rewardType = 1;
    manager.ShowRewardedAd();
    // The menu goes as the advertisement starts: under it the game stands still and loads nothing.
    runtime.LoadSceneNow(kEmptyScene);
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_FALSE(menuObject.IsAlive());
    // The reward still reaches the manager, but the menu it would pay through is gone. The
    // exception ends up in the log, no gold is added and the manager lives on.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Exception in AdsManager.userEarnedReward"));
    EXPECT_TRUE(log.Contains("'MainMenuUI' has been destroyed"));
    EXPECT_EQ(Store().GetInt("gold", 0), 0);
    EXPECT_TRUE(AdsManager::Instance.IsAlive());
}

TEST_F(AdsManagerTest, OpenAdRequestsALoadWhenNoneIsReadyAndShowsOneThatIs) {
    sim.SetReadiness(AdReadiness::Unready);
    AdsManager& manager = CreateManager();
    RunFor(2.0);
    const int fetches = sim.Counters().appOpenFetches;
    manager.ShowOpenAd();
    EXPECT_EQ(sim.Counters().appOpenFetches, fetches + 1);
    EXPECT_EQ(sim.Counters().appOpenPresents, 0);

    sim.SetReadiness(AdReadiness::Ready);
    // The load already requested completes once the service is ready; the final count of fetches +
    // 1 shows that no further request was made.
    ASSERT_TRUE(RunUntilLogged(3.0, "The open ad is loaded."));
    manager.ShowOpenAd();
    ASSERT_TRUE(RunUntilLogged(5.0, "The open ad is dismissed."));
    EXPECT_TRUE(log.Contains("The open ad is shown."));
    EXPECT_EQ(sim.Counters().appOpenFetches, fetches + 1) << "nothing is reloaded after dismissal";
}

}  // namespace
}  // namespace ws::game
