// With the removal bought ("ADSUNLOCK" 1) nothing the player did not ask for is
// shown: no interstitial, app-open advertisement or banner; rewarded ones stay.
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/AdsManager.h"
#include "game/ads/AdsTestSupport.h"

namespace ws::game {
namespace {

using services::AdKind;

class AdsRemovedTest : public testing::AdsFixture {};

TEST_F(AdsRemovedTest, TheRemovalStopsEveryAdvertisementThePlayerDidNotAskFor) {
    struct Case {
        const char* name;
        std::function<void(AdsManager&)> ask;
        std::function<int(const services::AdServiceCounters&)> shown;
    };
    const Case cases[] = {
        {"interstitial", [](AdsManager& ads) { ads.showInterstitialAd(2, 7); },
         [](const services::AdServiceCounters& c) { return c.interstitialPresents; }},
        {"timed interstitial", [](AdsManager& ads) { ads.showInterstitialAd_WithTimer(2); },
         [](const services::AdServiceCounters& c) { return c.interstitialPresents; }},
        {"app-open", [](AdsManager& ads) { ads.ShowOpenAd(); },
         [](const services::AdServiceCounters& c) { return c.appOpenPresents; }},
        {"banner", [](AdsManager& ads) { ads.ShowSmallBanner(); },
         [](const services::AdServiceCounters& c) { return c.bannerFetches; }},
    };
    AdsManager& ads = CreateStartedManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.MakeReady(AdKind::Interstitial);
        sim.MakeReady(AdKind::AppOpen);
        Store().SetInt("ADSUNLOCK", 1);
        const int before = c.shown(sim.Counters());
        c.ask(ads);
        RunFor(0.2);
        EXPECT_EQ(c.shown(sim.Counters()), before) << "removed";
        EXPECT_FALSE(sim.CurrentBanner().visible);
        // The same request without the removal shows: the case tests the removal, not a quiet service.
        Store().SetInt("ADSUNLOCK", 0);
        c.ask(ads);
        RunFor(0.2);
        EXPECT_EQ(c.shown(sim.Counters()), before + 1) << "not removed";
        RunFor(5.0);  // the showing ends; its close asks for the banner again
        ads.HideSmallBanner();
        RunFor(0.2);
    }
}

TEST_F(AdsRemovedTest, RewardedAdvertisementsStayAndABannerOnScreenGoes) {
    AdsManager& ads = CreateStartedManager();
    ads.ShowSmallBanner();
    ASSERT_TRUE(RunUntil(3.0, [&] { return sim.CurrentBanner().visible; }));
    Store().SetInt("ADSUNLOCK", 1);
    ads.ShowSmallBanner();
    RunFor(0.2);
    EXPECT_FALSE(sim.CurrentBanner().visible);
    AdsManager::rewardType = 4;
    ads.ShowRewardedAd();
    EXPECT_EQ(sim.Counters().rewardedPresents, 1);
}

}  // namespace
}  // namespace ws::game
