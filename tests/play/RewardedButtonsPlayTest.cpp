// The main menu's buttons that ask for a rewarded advertisement are greyed while
// none is ready, instead of answering the press with "No video available right now";
// the rest of the menu is not.
#include "HuntingPlayFixture.h"

namespace ws::play {
namespace {

class RewardedButtonsPlay : public HuntingPlay {
  protected:
    Button& ButtonNamed(const char* name) {
        GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
};

// Each asks for an advertisement: the free gold, the next day of the calendar, a spin
// of the wheel, the offers, a level lock's unlock and the time mode's.
constexpr const char* kAdButtons[] = {"Get100CoinsButton",    "AdvanceDayButton",      "WatchAdToSpinButton",
                                      "Get2000CoinsAdButton", "UnlockAllLevelsButton", "Mode2UnlockButton"};
constexpr const char* kPlainButtons[] = {"PlayButton", "OffersButton", "FreeTurnButton", "ClaimButton"};

TEST_F(RewardedButtonsPlay, AdButtonsAreGreyedUntilAnAdvertisementIsReady) {
    store().SetInt("tutorial", 1);
    sim.SetReadiness(services::AdReadiness::Unready);  // started, but nothing loads
    runtime.LoadSceneNow(scenes::kMainMenuScene);
    Run(3.0);
    for (const char* name : kAdButtons) EXPECT_FALSE(ButtonNamed(name).IsInteractable()) << name;
    for (const char* name : kPlainButtons) EXPECT_TRUE(ButtonNamed(name).IsInteractable()) << name;
    EXPECT_FALSE(ButtonNamed("Get100CoinsButton").Press());
    Run(0.1);
    EXPECT_FALSE(Shown("NoAdpanel"));
    EXPECT_FALSE(log.Contains("The reward ad has not been loaded."));
    EXPECT_EQ(store().GetInt("gold", 0), 0);

    sim.SetReadiness(services::AdReadiness::Ready);  // the waiting load is answered
    ASSERT_TRUE(RunUntil(3.0, [&] { return ButtonNamed("Get100CoinsButton").IsInteractable(); }));
    for (const char* name : kAdButtons) EXPECT_TRUE(ButtonNamed(name).IsInteractable()) << name;
    EXPECT_TRUE(ButtonNamed("Get100CoinsButton").Press());
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("gold", 0) == 2000; }));
    // The showing used the advertisement up; the next one is asked for and arrives.
    EXPECT_TRUE(RunUntil(3.0, [&] { return ButtonNamed("Get100CoinsButton").IsInteractable(); }));
}

}  // namespace
}  // namespace ws::play
