/*
 * Checks the small timed components around the advertisements: countdowns that write a text, a
 * delayed close button, the notice for a missing advertisement, the banner canvases and a delayed
 * call by name. The tests step fixed frames and look just before and just after the moment
 * something is due. Some set the time scale to 0 to tell components that run on real time from
 * those that wait with the game. The two long countdowns share their state through a stored flag:
 * 1 means stopped, and clearing it starts the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/ClosePanel.h"
#include "game/ads/DealyCross.h"
#include "game/ads/LargeBannerCanvas.h"
#include "game/ads/OnEnableKillThis.h"
#include "game/ads/SmallBannerCanvas.h"
#include "game/ads/StaticTime.h"
#include "game/ads/TimeCounter.h"
#include "game/ads/VideoTime.h"

namespace ws::game {
namespace {

using services::AdReadiness;
using testing::AdsFixture;
using testing::kFrame;

class RewardTimersTest : public AdsFixture {
  protected:
    // The component and the text it writes, on one object.
    template <class T>
    T& CreateWithText() {
        GameObject& object = runtime.CreateObject(DemangledName(typeid(T).name()));
        // The text is added first so that it exists before the component that writes to it; the
        // test still has to assign it to that component's own field.
        shown = Handle<Text>(object.AddComponent<Text>());
        return object.AddComponent<T>();
    }
    std::string Shown() const { return shown->text; }

    Handle<Text> shown;
};

// The time left when the text is read, and the text expected for it.
struct FormatCase {
    float secondsLeft;
    const char* shows;
};

class CountdownFormatTest : public RewardTimersTest, public ::testing::WithParamInterface<FormatCase> {};

// The timer gets 0.2 s more than the case states and then runs for 0.2 s, so about the stated time
// is left when the text is read.
TEST_P(CountdownFormatTest, ShowsWholeMinutesAndSecondsCappedAtFiftyNine) {
    StaticTime& timer = CreateWithText<StaticTime>();
    timer.Statictext = shown;
    RunFor(kFrame);  // first frame: stopped, flag stored
    timer.startTimer(GetParam().secondsLeft + 0.2f);
    RunFor(0.2);  // the next refresh shows the parts of the frame it runs in
    EXPECT_EQ(Shown(), GetParam().shows);
}

// 119.6 s is one minute and 59.6 s, which must show as 1:59 and never as 1:60. 60.4 s gives 1:00,
// and 59.7 s must stay at 0:59 without becoming a full minute.
INSTANTIATE_TEST_SUITE_P(StaticTime, CountdownFormatTest,
                         ::testing::Values(FormatCase{119.6f, "1:59"}, FormatCase{60.4f, "1:00"},
                                           FormatCase{59.7f, "0:59"}, FormatCase{0.4f, "0:00"}));

TEST_F(RewardTimersTest, ClearedVideoFlagStartsTheFiveMinuteCountdownAndItsEndSetsItAgain) {
    VideoTime& timer = CreateWithText<VideoTime>();
    timer.Statictext = shown;
    RunFor(kFrame);
    EXPECT_EQ(Store().GetInt("VideoAllow", 0), 1);
    EXPECT_TRUE(timer.stop);

    // Clearing the flag is the only trigger here; the component notices it in the next frame and
    // starts the countdown itself.
    Store().SetInt("VideoAllow", 0);
    RunFor(kFrame);
    EXPECT_FALSE(timer.stop);
    EXPECT_EQ(Shown(), "0:00") << "the first refresh shows the parts left from before";
    RunFor(0.25);
    EXPECT_EQ(Shown(), "4:59");
    // The default of 1 is the opposite of the expected value, so a missing key would fail as well.
    EXPECT_EQ(Store().GetInt("VideoAllow", 1), 0);
    // The count has already run for more than 0.25 s, so another 300 s passes its end.
    RunFor(300.0);
    EXPECT_TRUE(timer.stop);
    EXPECT_EQ(Store().GetInt("VideoAllow", 0), 1);
}

TEST_F(RewardTimersTest, ClearedStaticFlagStartsTheTwoMinuteCountdownAndItsEndSetsItAgain) {
    StaticTime& timer = CreateWithText<StaticTime>();
    timer.Statictext = shown;
    RunFor(kFrame);
    EXPECT_EQ(Store().GetInt("StaticAllow", 0), 1);
    Store().SetInt("StaticAllow", 0);
    RunFor(kFrame);
    EXPECT_FALSE(timer.stop);
    RunFor(0.25);
    EXPECT_EQ(Shown(), "1:59");
    EXPECT_EQ(Store().GetInt("StaticAllow", 1), 0);
    // One frame, 0.25 s and 119.5 s add up to about 119.77 s, just short of the two minutes. The
    // further 0.5 s below brings it to about 120.27 s, past the end.
    RunFor(119.5);
    EXPECT_FALSE(timer.stop) << "two minutes are not up yet";
    EXPECT_EQ(Store().GetInt("StaticAllow", 1), 0);
    RunFor(0.5);
    EXPECT_TRUE(timer.stop);
    EXPECT_EQ(Store().GetInt("StaticAllow", 0), 1);
}

TEST_F(RewardTimersTest, StaticCountdownStopsOnScaledTimeOnly) {
    StaticTime& timer = CreateWithText<StaticTime>();
    timer.Statictext = shown;
    RunFor(kFrame);
    timer.startTimer(30.0f);
    runtime.Clock().timeScale = 0.0;
    // Twice the length of the countdown, so a timer on real time would have ended long before.
    RunFor(60.0);
    EXPECT_FALSE(timer.stop) << "paused: the countdown waits";
    runtime.Clock().timeScale = 1.0;
    RunFor(0.5);
    EXPECT_EQ(Shown(), "0:30");
    // Together with the 0.5 s above this makes 30.5 s of scaled time, enough to end the 30 s
    // countdown.
    RunFor(30.0);
    EXPECT_TRUE(timer.stop);
    EXPECT_EQ(Store().GetInt("StaticAllow", 0), 1);
}

TEST_F(RewardTimersTest, TimeCounterCountsFiveToZeroAndStaysThere) {
    CreateWithText<TimeCounter>().timerText = shown;
    std::vector<std::string> seen;
    for (double t = 0.0; t < 7.0; t += kFrame) {
        runtime.Step(kFrame);
        // Only changes are recorded, so some 420 frames shrink to the sequence of different texts.
        // The run lasts longer than the count, so a step below 0 or a restart would add an entry
        // and fail.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
}

TEST_F(RewardTimersTest, CloseButtonAppearsAfterTwoSecondsOfRealTime) {
    // Frozen before anything is created, so a wait on scaled time would never end.
    runtime.Clock().timeScale = 0.0;
    Handle<GameObject> cross;
    runtime.Instantiate([&](GameObject& root) {
        GameObject& button = runtime.CreateObject("Cross", &root);
        button.SetActive(false);
        cross = Handle<GameObject>(button);
        // The component sits on the root, which stays active, while the button it reveals starts
        // hidden.
        root.AddComponent<DealyCross>().crossButton = cross;
    });
    // The two runs bracket the delay: still hidden at 1.9 s, shown by 2.1 s.
    RunFor(1.9);
    EXPECT_FALSE(cross->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(cross->activeSelf());
}

TEST_F(RewardTimersTest, NoAdvertisementNoticeAnimatesAndHidesItselfWhilePaused) {
    // With no advertisement ready, the request below has to open the notice.
    sim.SetReadiness(AdReadiness::Unready);
    Animator* animator = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        root.name = "AdsManager";
        GameObject& notice = runtime.CreateObject("NoAdpanel", &root);
        notice.SetActive(false);
        notice.AddComponent<OnEnableKillThis>();
        GameObject& picture = runtime.CreateObject("Picture", &notice);
        animator = &picture.AddComponent<Animator>();
        // A clip of one second makes the normalized time equal to the real seconds since the
        // notice opened.
        animator->clipLengths["noad"] = 1.0f;
        auto& manager = root.AddComponent<AdsManager>();
        manager.NoAdpanel = Handle<GameObject>(notice);
    });
    RunFor(0.1);
    runtime.Clock().timeScale = 0.0;  // a paused level
    AdsManager::Instance->ShowRewardedAd();
    GameObject& notice = *AdsManager::Instance->NoAdpanel;
    EXPECT_TRUE(notice.activeSelf());
    // The animator's own playback stands still, so any progress of the clip comes from the
    // stepping by real time.
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    RunFor(1.0);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(animator->currentState, "noad");
    EXPECT_NEAR(animator->normalizedTime, 1.0f, 0.05f) << "stepped by real time through the clip";
    // The notice is still up after 1.0 s and has to be gone by 2.1 s, although the game is paused
    // throughout.
    RunFor(1.1);
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(RewardTimersTest, BannerCanvasesAreLaidOutInScreenPixels) {
    // Set before the canvases exist, because they copy the screen size when they start.
    RenderSettings().screenSize = {1920.0f, 1080.0f};
    CanvasScaler* large = nullptr;
    CanvasScaler* small = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        GameObject& a = runtime.CreateObject("LargeBanner", &root);
        large = &a.AddComponent<CanvasScaler>();
        a.AddComponent<LargeBannerCanvas>().CanvasScalar = Handle<CanvasScaler>(large);
        GameObject& b = runtime.CreateObject("SmallBanner", &root);
        small = &b.AddComponent<CanvasScaler>();
        b.AddComponent<SmallBannerCanvas>().CanvasScalar = Handle<CanvasScaler>(small);
    });
    // Checked before any frame runs: creation alone sets the instance, while the resolutions are
    // read one frame later.
    EXPECT_EQ(LargeBannerCanvas::instance.TryGet(), large->GetComponent<LargeBannerCanvas>());
    RunFor(kFrame);
    EXPECT_FLOAT_EQ(large->referenceResolution.x, 1920.0f);
    EXPECT_FLOAT_EQ(large->referenceResolution.y, 1080.0f);
    EXPECT_FLOAT_EQ(small->referenceResolution.x, 1920.0f);
    EXPECT_FLOAT_EQ(small->referenceResolution.y, 1080.0f);
}

TEST_F(RewardTimersTest, HiddenClosePanelAsksForAnOperationThatDoesNotExist) {
    GameObject& panel = runtime.CreateObject("Panel");
    panel.AddComponent<ClosePanel>();
    RunFor(kFrame);
    panel.SetActive(false);
    const std::string warning = "Trying to Invoke method: ClosePanel.Enable_removeAd couldn't be called.";
    // The call is due about two seconds after hiding and must arrive although the panel is
    // inactive: nothing at 1.9 s, the warning by 2.1 s.
    RunFor(1.9);
    EXPECT_FALSE(log.Contains(warning));
    RunFor(0.2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, warning));
    // The unknown name may only cause the warning.
    EXPECT_FALSE(log.Contains("Exception"));
}

}  // namespace
}  // namespace ws::game
