// Advertisements on screen: the overlay covers the window until its close button
// is pressed; a rewarded one pays only when watched to the end.
#include "FrontFixture.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

using services::AdKind;
using services::AdServiceSimulator;

class AdOverlayTest : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        if (IsSkipped()) return;
        AdServiceSimulator& ads = AdServiceSimulator::Instance();
        ads.Reset();
        ads.SetViewer(services::AdViewer::OnScreen);
        services::AdDurations durations;
        durations.rewarded = 1.5;
        ads.SetDurations(durations);
    }
    void TearDown() override {
        AdServiceSimulator::Instance().Reset();
        FrontTest::TearDown();
    }
    void ShowRewarded() {
        AdServiceSimulator& ads = AdServiceSimulator::Instance();
        ads.MakeReady(AdKind::Rewarded);
        services::AdRewardedShowListener listener;
        listener.closed = [this] { ++closed; };
        listener.rewardEarned = [this](const services::AdReward&) { ++rewards; };
        ads.PresentRewarded(std::move(listener));
    }
    // Frames until the overlay is up (the simulator answers on its worker).
    bool FramesUntilCovered() {
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            if (frontEnd->Ads().Covering()) return true;
        }
        return false;
    }
    // The overlay ignores the pointer for its first half second.
    void FramesPastTheFirstHalfSecond() { Frames(36); }
    void PressClose() {
        const front::ScreenRect close = frontEnd->Ads().CloseButton();
        ClickAt(close.x + close.width * 0.5f, close.y + close.height * 0.5f);
    }

    int closed = 0;
    int rewards = 0;
};

TEST_F(AdOverlayTest, ARewardedShowingCoversTheWindowAndClosingItEarlyEarnsNothing) {
    Frames(2);
    ShowRewarded();
    ASSERT_TRUE(FramesUntilCovered());
    const Picture picture = Capture();
    Keep("rewarded");
    // The scene's panel text is hidden under the overlay.
    EXPECT_EQ(picture.CountNear(40, 30, 480, 100, 0xff, 0xa8, 0x00, 20), 0);
    // The game's button under the overlay does not take clicks.
    ClickAt(1120.0f, 640.0f);
    Frames(2);
    EXPECT_EQ(TestSceneParts::Object("Counter")->GetComponent<ClickCounter>()->clicks, 0);
    FramesPastTheFirstHalfSecond();
    PressClose();
    for (int i = 0; i < 120 && closed == 0; ++i) Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(frontEnd->Ads().Covering());
    for (int i = 0; i < 60; ++i) Frames(1);  // past the showing's end: still nothing
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdOverlayTest, ARewardedShowingWatchedToTheEndPaysOnceWhenClosed) {
    Frames(2);
    ShowRewarded();
    ASSERT_TRUE(FramesUntilCovered());
    for (int i = 0; i < 240 && rewards == 0; ++i) Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(frontEnd->Ads().Covering());  // the person still has to close it
    EXPECT_TRUE(AdServiceSimulator::Instance().CurrentShowing().rewardEarned);
    PressClose();
    for (int i = 0; i < 120 && closed == 0; ++i) Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, AShowingIgnoresClicksInItsFirstHalfSecond) {
    int clicks = 0;
    AdServiceSimulator& ads = AdServiceSimulator::Instance();
    ads.MakeReady(AdKind::Interstitial);
    services::AdShowListener listener;
    listener.clicked = [&clicks] { ++clicks; };
    listener.closed = [this] { ++closed; };
    Frames(2);
    ads.PresentInterstitial(std::move(listener));
    ASSERT_TRUE(FramesUntilCovered());
    ClickAt(640.0f, 300.0f);  // the second click of a double click, on the advertisement
    PressClose();
    Frames(25);  // 0.42 s in
    ClickAt(640.0f, 300.0f);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(frontEnd->Ads().Covering());
    Frames(8);  // 0.58 s in: a click now is the viewer's
    ClickAt(640.0f, 300.0f);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    PressClose();
    for (int i = 0; i < 30 && closed == 0; ++i) Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(frontEnd->Ads().Covering());
}

TEST_F(AdOverlayTest, TheBannerIsAStripAtItsPlacedPosition) {
    AdServiceSimulator& ads = AdServiceSimulator::Instance();
    ads.PlaceBanner(320, services::kBannerTop, services::kBannerMiddle);
    ads.FetchBanner({});
    for (int i = 0; i < 240 && !ads.CurrentBanner().visible; ++i) Frames(1);
    ASSERT_TRUE(ads.CurrentBanner().visible);
    Frames(1);
    Keep("banner");
    const front::ScreenRect banner = frontEnd->Ads().BannerRect();
    EXPECT_FLOAT_EQ(banner.y, 0.0f);
    EXPECT_NEAR(banner.x + banner.width * 0.5f, 640.0f, 1.0f);
    EXPECT_LT(banner.width, 1280.0f);
    const Picture picture = Capture();
    const auto x = static_cast<int>(banner.x + 40.0f), y = static_cast<int>(banner.height * 0.5f);
    EXPECT_GT(picture.CountNear(x, y - 5, x + 40, y + 5, 245, 245, 240, 20), 0);
}

}  // namespace
}  // namespace ws::test
