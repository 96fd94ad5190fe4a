// The mission clock: its limit per mission, its text, and its stop at zero.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/missions/CountDown.h"
#include "game/missions/MissionFixture.h"

namespace ws::game {
namespace {

using testing::MissionFixture;

TEST(CountDownFormat, MinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 119.7 seconds is 1 minute and 59.7 seconds, shown as
    // 1:59 and not 2:00.
    const Case cases[] = {{230.0f, "3:50"}, {600.0f, "10:00"}, {59.0f, "0:59"}, {119.7f, "1:59"},
                          {61.2f, "1:01"},  {0.0f, "0:00"},    {9.4f, "0:09"}};
    for (const Case& c : cases) EXPECT_EQ(CountDown::Format(c.seconds), c.text) << c.seconds;
}

class CountDownTest : public MissionFixture {};

TEST_F(CountDownTest, CountsDownOnScaledTimeAndRefreshesItsTextFiveTimesASecond) {
    StartMission(1);
    EXPECT_FALSE(CountDown::stop);
    EXPECT_EQ(TextOf("CountDownText"), "3:00");
    Run(10.0);
    // The frame that started the mission has already taken a sixtieth of a second.
    EXPECT_NEAR(CountDown::timeLeft, 180.0f - 10.0f - 1.0f / 60.0f, 0.01f);
    // About 169.98 seconds remain, which would format as 2:49. The text still shows 2:50 because
    // it is refreshed at intervals and lags slightly behind the clock.
    EXPECT_EQ(TextOf("CountDownText"), "2:50");
    Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_NEAR(CountDown::timeLeft, 180.0f - 10.0f - 1.0f / 60.0f, 0.01f);
    Time::SetTimeScale(1.0f);
}

TEST_F(CountDownTest, StopsAtZeroShowingZeroAndTheMissionIsLost) {
    StartMission(2);
    // Half a second is left and a whole one is run, so the clock has to be held at zero instead of
    // reaching -0.5.
    CountDown::timeLeft = 0.5f;
    Run(1.0);
    EXPECT_TRUE(CountDown::stop);
    EXPECT_TRUE(CountDown::finalState);
    EXPECT_FLOAT_EQ(CountDown::timeLeft, 0.0f);
    EXPECT_EQ(TextOf("CountDownText"), "0:00");
    Run(1.0);
    EXPECT_EQ(TextOf("CountDownText"), "0:00");
    EXPECT_FALSE(Shown("winPanel"));
    EXPECT_TRUE(Shown("losePanel"));
    EXPECT_EQ(TextOf("loseCause"), "Out of time");
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kMissionScene);
}

TEST_F(CountDownTest, AnotherNumberLeavesTheClockAndTheStoredTimeAlone) {
    // The clock is static and outlives a mission, so it is put back to its starting state before
    // the test checks that nothing changed it.
    CountDown::ResetClassWide();
    // An arbitrary marker that must survive the start.
    store().SetInt("Time", 77);
    StartMission(0);
    Run(1.0);
    EXPECT_TRUE(CountDown::stop);
    EXPECT_FLOAT_EQ(CountDown::timeLeft, CountDown::kStartSeconds);
    EXPECT_EQ(store().GetInt("Time", 0), 77);
}

}  // namespace
}  // namespace ws::game
