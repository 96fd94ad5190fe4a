// The bonus panel on the win panel of a cleared hunting level, pressed as a player
// presses it, with the advertisement watched through the simulated service.
#include <string>

#include "HuntingPlayFixture.h"
#include "game/ads/AdsManager.h"

namespace ws::play {
namespace {

using services::AdKind;
using services::AdReadiness;
using services::AdViewer;

// The helpers here use ASSERT macros, which return from the function they stand in, so they have
// to be void functions.
class RewardPanelPlay : public HuntingPlay {
  protected:
    // Level 12 cleared (250 gold) and the interstitial that follows the clear is over.
    void ClearLevelTwelve() {
        // The level is won without a shot: once the hunt is armed, as many kills are counted as
        // the level has enemies, and that brings up the win panel.
        StartLevel(12);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
        CountKills(control().totalEnemies);
        ASSERT_TRUE(RunUntil(5.0, [&] { return Shown("winPanel"); }));
        ASSERT_TRUE(RunUntil(6.0, [&] { return !sim.CurrentShowing().active; }));
        ASSERT_EQ(store().GetInt("gold", 0), 250);
        // Set only after the interstitial has ended, so the rewarded showing is the one these
        // settings decide. A test that wants another viewer has to set it after this helper, which
        // would otherwise put Watch back.
        sim.SetReadiness(AdReadiness::Ready);
        sim.SetViewer(AdViewer::Watch);
        sim.MakeReady(AdKind::Rewarded);
    }
    // Inactive objects are searched too, so the caption can be read whether or not the button is
    // in sight.
    std::string Caption() const {
        return runtime.FindIncludingInactive("GetRewardButton")->GetComponentInChildren<Text>(true)->text;
    }
};

struct BonusCase {
    const char* name;
    const char* choice;  // empty: the panel's starting multiplier
    const char* caption;
    // Gold on top of the level reward, and the same number the caption shows.
    int bonus;
};

class RewardPanelBonus : public RewardPanelPlay, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(RewardPanelBonus, TheWatchedAdvertisementPaysTheLevelRewardPlusTheChosenBonusOnce) {
    const BonusCase& c = GetParam();
    ClearLevelTwelve();
    ASSERT_TRUE(Shown("RewardMultiplierPanel"));
    EXPECT_EQ(Caption(), "GET REWARD  400");
    // The empty choice presses no multiplier button, so that row pays out what the panel opened
    // with.
    if (*c.choice) {
        ASSERT_TRUE(Click(c.choice));
    }
    EXPECT_EQ(Caption(), c.caption);

    ASSERT_TRUE(Click("updateReward"));
    EXPECT_EQ(game::AdsManager::rewardType, 21);
    // The 250 already in the store, the level reward paid again and the bonus: with Index3 that is
    // 250 + 250 + 600 = 1100.
    const int paid = 250 + 250 + c.bonus;
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("gold", 0) == paid; }));
    EXPECT_TRUE(Shown("DoubleRewardRecievedPanel"));
    EXPECT_EQ(TextNamed("totalGoldText").text, std::to_string(paid));
    EXPECT_FALSE(Shown("RewardMultiplierPanel")) << "a paid bonus cannot be watched for again";
    EXPECT_TRUE(Shown("winPanel"));
    // Time for a second payment to turn up, which would move the total away from the expected one.
    Run(8.0);
    EXPECT_EQ(store().GetInt("gold", 0), paid);
}

// The bonus is 200 times the multiplier, so 3 gives 600. The panel opens at 2, which is why the
// first two rows agree.
INSTANTIATE_TEST_SUITE_P(Multipliers, RewardPanelBonus,
                         ::testing::Values(BonusCase{"Starting", "", "GET REWARD  400", 400},
                                           BonusCase{"Two", "Index2", "GET REWARD  400", 400},
                                           BonusCase{"Three", "Index3", "GET REWARD  600", 600},
                                           BonusCase{"Four", "Index4", "GET REWARD  800", 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// With Index4 a full watch would add 250 + 800. Closing early leaves the store at 250, and the
// panel stays up to be tried again.
TEST_F(RewardPanelPlay, ABonusClosedEarlyPaysNothingAndThePanelStays) {
    ClearLevelTwelve();
    sim.SetViewer(AdViewer::Close);
    ASSERT_TRUE(Click("Index4"));
    ASSERT_TRUE(Click("updateReward"));
    Run(10.0);
    EXPECT_EQ(store().GetInt("gold", 0), 250);
    EXPECT_TRUE(Shown("RewardMultiplierPanel"));
}

// Declining the multiplier gives up only the bonus: the separate doubling button still pays the
// level reward a second time, 250 + 250 = 500.
TEST_F(RewardPanelPlay, NoThanksHidesThePanelAndTheDoubledRewardStillPays) {
    ClearLevelTwelve();
    ASSERT_TRUE(Click("skipReward2xPanel"));
    EXPECT_FALSE(Shown("RewardMultiplierPanel"));
    EXPECT_TRUE(Shown("winPanel"));
    ASSERT_TRUE(Click("Get2XCoins"));
    ASSERT_TRUE(RunUntil(10.0, [&] { return store().GetInt("gold", 0) == 500; }));
}

}  // namespace
}  // namespace ws::play
