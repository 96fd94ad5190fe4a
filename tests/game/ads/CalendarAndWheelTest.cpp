/*
 * Exercises the daily reward calendar and the fortune wheel against the advertising simulator, and
 * reads gold and flags back from the store. Each test first brings up a started ad manager, then
 * creates the component, because the later steps earn their reward through an advertisement.
 * Grants that need an advertisement are checked only after the log line of its closing. The create
 * helpers keep the button handles so the tests can see when a claim or a free turn is open.
 */
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "game/ads/AdsTestSupport.h"
#include "game/progress/ServiceKeys.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::game {
namespace {

using services::AdKind;
using services::DailyRewardCalendar;
using services::FortuneWheel;

class CalendarAndWheelTest : public testing::AdsFixture {
  protected:
    // Keys and button are assigned before the single frame runs, so the calendar finds both in its
    // first frame.
    DailyRewardCalendar& CreateCalendar() {
        GameObject& object = runtime.CreateObject("DailyReward");
        claimButton = Handle<Button>(object.AddComponent<Button>());
        auto& calendar = object.AddComponent<DailyRewardCalendar>();
        calendar.storeKeys = CalendarKeys();
        calendar.claimButton = claimButton;
        RunFor(testing::kFrame);
        return calendar;
    }
    FortuneWheel& CreateWheel() {
        GameObject& object = runtime.CreateObject("Wheel");
        freeTurnButton = Handle<Button>(object.AddComponent<Button>());
        auto& wheel = object.AddComponent<FortuneWheel>();
        wheel.storeKeys = WheelKeys();
        wheel.freeTurnButton = freeTurnButton;
        RunFor(testing::kFrame);
        return wheel;
    }
    int Gold() { return Store().GetInt("gold", 0); }

    Handle<Button> claimButton;
    Handle<Button> freeTurnButton;
};

TEST_F(CalendarAndWheelTest, CalendarPaysEachDayOnceAndMovesOnForAnAdvertisement) {
    CreateStartedManager();
    DailyRewardCalendar& calendar = CreateCalendar();
    calendar.Claim();
    // The repeated claim on the same day must add nothing, so the total stays at 100 and not 200.
    calendar.Claim();
    EXPECT_EQ(Gold(), 100);  // day 1's prize
    EXPECT_FALSE(claimButton->interactable);

    // This call only requests the advertisement: the reward code is set and one presentation is
    // counted at once, while the new day is checked after the close.
    calendar.AdvanceDay();
    EXPECT_EQ(AdsManager::rewardType, 14);
    EXPECT_EQ(sim.Counters().rewardedPresents, 1);
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_EQ(calendar.Day(), 2);
    EXPECT_TRUE(claimButton->interactable);
    calendar.Claim();
    EXPECT_EQ(Gold(), 100 + 200);  // days 1 and 2
}

TEST_F(CalendarAndWheelTest, WheelGivesOneFreeTurnAndPaysWhereItStops) {
    CreateStartedManager();
    FortuneWheel& wheel = CreateWheel();
    EXPECT_TRUE(freeTurnButton->interactable);
    wheel.FreeTurn();
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_FALSE(freeTurnButton->interactable);
    EXPECT_EQ(Store().GetInt("firstSpin", 0), 1);
    runtime.Clock().timeScale = 0.0;  // the turn runs on real time
    // The extra 0.1 s is six frames of margin past the end of the turn.
    RunFor(FortuneWheel::kSpinSeconds + 0.1);
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_GT(wheel.LastPrize(), 0);
    // The store held no gold before, so the total must equal the prize alone.
    EXPECT_EQ(Gold(), wheel.LastPrize());

    wheel.FreeTurn();
    EXPECT_FALSE(wheel.IsSpinning()) << "the free turn is used up";
    // The time scale is still 0 here, so the advertisement must also reach its close without
    // scaled time.
    wheel.WatchAdToSpin();
    EXPECT_EQ(AdsManager::rewardType, 15);
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_TRUE(wheel.IsSpinning());
}

}  // namespace
}  // namespace ws::game
