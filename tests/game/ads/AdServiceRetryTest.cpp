// A service that fails to start is tried again, later each time, and the banner a
// screen asked for meanwhile comes once it runs; a rewarded advertisement that fails
// to load is asked for again, and the next one loads after each showing.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/ads/AdsTestSupport.h"

namespace ws::game {
namespace {

using services::AdReadiness;
using testing::AdsFixture;

class AdServiceRetryTest : public AdsFixture {
  protected:
    int Starts() const { return sim.Counters().initialiseCalls; }
};

TEST_F(AdServiceRetryTest, AFailedStartIsTriedAgainLaterEachTimeAndTheBannerComesOnceItRuns) {
    sim.SetReadiness(AdReadiness::Fail);
    AdsManager& manager = CreateManager();
    manager.ShowSmallBanner();  // the menu's first frame, before the service is up
    EXPECT_EQ(sim.Counters().bannerFetches, 0);
    // Each answer takes a second; the waits between are 2 s, then 4 s.
    RunFor(2.9);
    EXPECT_EQ(Starts(), 1);
    RunFor(0.2);
    EXPECT_EQ(Starts(), 2);
    RunFor(4.7);
    EXPECT_EQ(Starts(), 2);
    RunFor(0.3);
    EXPECT_EQ(Starts(), 3);
    EXPECT_TRUE(
        log.Contains("The ad service did not start (state 503: The ad network could not be reached.); trying "
                     "again in 2 s"));
    EXPECT_TRUE(log.Contains("trying again in 4 s"));
    EXPECT_FALSE(sim.CurrentBanner().visible);

    sim.SetReadiness(AdReadiness::Ready);  // the network is back before the third start is answered
    ASSERT_TRUE(RunUntil(3.0, [&] { return sim.CurrentBanner().visible; }));
    EXPECT_EQ(Starts(), 3);
    EXPECT_EQ(log.Count("Initialization succeeded."), 1);
    EXPECT_EQ(sim.Counters().lastPlacedWidth, 600);
    EXPECT_TRUE(RunUntilLogged(3.0, "The reward ad is loaded."));
    RunFor(70.0);
    EXPECT_EQ(Starts(), 3) << "a running service is not started again";
}

TEST_F(AdServiceRetryTest, TheWaitBetweenStartsGrowsToAMinuteAndNoFurther) {
    sim.SetReadiness(AdReadiness::Fail);
    CreateManager();
    // Starts at 0, 3, 8, 17, 34, 67 (waits of 2, 4, 8, 16, 32 s after each second-long answer),
    // then a minute apart: 128, 189.
    RunFor(127.5);
    EXPECT_EQ(Starts(), 6);
    RunFor(1.0);
    EXPECT_EQ(Starts(), 7);
    RunFor(61.0);
    EXPECT_EQ(Starts(), 8);
    EXPECT_TRUE(log.Contains("trying again in 60 s"));
}

TEST_F(AdServiceRetryTest, AFailedRewardedLoadIsAskedAgainAndAShowingLoadsTheNext) {
    CreateStartedManager();
    EXPECT_EQ(sim.Counters().rewardedFetches, 1);
    sim.SetReadiness(AdReadiness::Fail);  // drops what was loaded
    AdsManager::Instance->LoadRewardAd();
    ASSERT_TRUE(RunUntilLogged(2.0, "The reward ad load error:2:"));
    sim.SetReadiness(AdReadiness::Ready);
    ASSERT_TRUE(RunUntil(4.0, [&] { return sim.HasRewarded(); })) << "the failed load was not asked again";
    EXPECT_EQ(sim.Counters().rewardedFetches, 3);

    AdsManager::rewardType = 0;
    AdsManager::Instance->ShowRewardedAd();
    EXPECT_FALSE(sim.HasRewarded());  // used up by the showing
    ASSERT_TRUE(RunUntilLogged(10.0, "The reward ad closed."));
    EXPECT_TRUE(RunUntil(2.0, [&] { return sim.HasRewarded(); })) << "nothing loaded the next one";
}

}  // namespace
}  // namespace ws::game
