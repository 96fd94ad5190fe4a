// The per-mission numbers: kill targets, clock limits, rewards, objective lines,
// the rate prompt's missions and the chapter gates.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "game/missions/MissionTables.h"

namespace ws::game::missions {
namespace {

// Integer division forms the pairs: missions 5 and 6 give 4 / 2 and 5 / 2, both 2, so each needs 4
// kills. The loop ends at LastMission(), so missions added later must follow the same formula.
TEST(MissionTables, KillTargetGrowsByOneEveryTwoMissions) {
    // Missions 1-2 need 2, 3-4 need 3, ... 29-30 need 16.
    for (int mission = 1; mission <= LastMission(); ++mission)
        EXPECT_EQ(KillTarget(mission), 2 + (mission - 1) / 2) << "mission " << mission;
}

TEST(MissionTables, TimeLimitBands) {
    struct Band {
        int first, last, seconds;
    };
    // Both ends of a band are inclusive and the bands join without a gap from 1 to 30, so moving
    // one boundary means editing two neighbours.
    const Band bands[] = {{1, 2, 180},   {3, 4, 200},   {5, 5, 220},   {6, 7, 230},   {8, 12, 250},
                          {13, 13, 300}, {14, 15, 400}, {16, 23, 450}, {24, 24, 500}, {25, 30, 600}};
    for (const Band& band : bands)
        for (int mission = band.first; mission <= band.last; ++mission)
            EXPECT_EQ(TimeLimit(mission), band.seconds) << "mission " << mission;
    // Outside the missions the limit is 0, not that of the nearest band.
    EXPECT_EQ(TimeLimit(0), 0);
    EXPECT_EQ(TimeLimit(LastMission() + 1), 0);
}

TEST(MissionTables, RewardsOfEveryMission) {
    // Row n - 1 belongs to mission n. Gold rises with each mission but cash does not: mission 3
    // pays 150 after mission 2's 170, so a sorted or computed table would fail here.
    const Reward rewards[30] = {{150, 5},  {170, 7},  {150, 10}, {170, 12}, {200, 14}, {210, 16},
                                {220, 18}, {230, 20}, {240, 21}, {250, 22}, {260, 24}, {270, 26},
                                {280, 28}, {290, 30}, {300, 32}, {310, 34}, {320, 36}, {330, 38},
                                {340, 40}, {350, 42}, {360, 44}, {370, 46}, {380, 48}, {390, 50},
                                {400, 52}, {410, 54}, {420, 56}, {430, 58}, {450, 60}, {500, 70}};
    // The bound comes from the array, not from LastMission(), so the index stays inside the rows
    // even if the campaign grows.
    for (int mission = 1; mission <= static_cast<int>(std::size(rewards)); ++mission) {
        EXPECT_EQ(MissionReward(mission).cash, rewards[mission - 1].cash) << "mission " << mission;
        EXPECT_EQ(MissionReward(mission).gold, rewards[mission - 1].gold) << "mission " << mission;
    }
    EXPECT_EQ(MissionReward(0).cash, 0);
    EXPECT_EQ(MissionReward(LastMission() + 1).gold, 0);
}

TEST(MissionTables, ObjectiveLinesAsWritten) {
    // The expected texts are matched character for character. Missions 18 and 19 write their
    // minutes with a leading zero ("02:30"), unlike the rest, so a common formatter could not
    // reproduce the table.
    struct Lines {
        int mission;
        const char* second;
        const char* third;
    };
    // Every mission, since a slip in any one line shows on its results screen.
    const Lines lines[] = {
        {1, "Target Time->4:30", "Over 60% HP"},   {2, "Over 60% HP", "3 HeadShots"},
        {3, "Target Time->3:30", "4 HeadShots"},   {4, "Target Time->3:00", "Over 55% HP"},
        {5, "Over 50% HP", "4 HeadShots"},         {6, "Over 60% HP", "4 HeadShots"},
        {7, "Target Time->2:30", "Over 60% HP"},   {8, "Over 60% HP", "5 HeadShots"},
        {9, "Target Time->2:30", "5 HeadShots"},   {10, "Over 60% HP", "5 HeadShots"},
        {11, "Target Time->3:30", "Over 40% HP"},  {12, "Target Time->2:30", "5 HeadShots"},
        {13, "Target Time->3:30", "Over 40% HP"},  {14, "Target Time->4:00", "Over 40% HP"},
        {15, "Target Time->3:30", "5 HeadShots"},  {16, "Target Time->3:00", "Over 40% HP"},
        {17, "5 HeadShots", "Over 35% HP"},        {18, "Target Time->02:30", "5 HeadShots"},
        {19, "Target Time->02:00", "Over 30% HP"}, {20, "Target Time->2:00", "4 HeadShots"},
        {21, "Target Time->2:30", "5 HeadShots"},  {22, "Target Time->2:00", "Over 30% HP"},
        {23, "Target Time->2:30", "6 HeadShots"},  {24, "Target Time->2:00", "Over 30% HP"},
        {25, "Target Time->2:00", "6 HeadShots"},  {26, "Target Time->2:30", "Over 30% HP"},
        {27, "Target Time->2:30", "7 HeadShots"},  {28, "Target Time->2:30", "Over 20% HP"},
        {29, "Target Time->3:30", "8 HeadShots"},  {30, "Target Time->3:30", "Over 20% HP"},
    };
    for (const Lines& line : lines) {
        EXPECT_EQ(ObjectiveLines(line.mission).second, line.second) << "mission " << line.mission;
        EXPECT_EQ(ObjectiveLines(line.mission).third, line.third) << "mission " << line.mission;
    }
    EXPECT_TRUE(ObjectiveLines(LastMission() + 1).second.empty());
}

// StarLines is built from the conditions that award the stars, while ObjectiveLines returns the
// catalogue's text. The two agree on mission 1 and differ on mission 3.
TEST(MissionTables, TheWinPanelLinesSayTheTestsThatEarnTheStars) {
    EXPECT_EQ(StarLines(1).second, "Target Time->4:30");
    EXPECT_EQ(StarLines(1).third, "Over 60% HP");
    // Mission 3's catalogue lines promise a star for time and for 4 head shots; the
    // tests give it for health and for 3.
    EXPECT_EQ(StarLines(3).second, "Over 60% HP");
    EXPECT_EQ(StarLines(3).third, "3 HeadShots");
    // 125 seconds are 2 minutes and 5 seconds; the seconds are padded to two digits, the minutes
    // are not.
    EXPECT_EQ(StarLine({StarTest::Kind::TimeAtMost, 125.0f}), "Target Time->2:05");
    // The time has to become 60 whole seconds before it is split into minutes and seconds.
    // Splitting 59.6 first would give zero minutes.
    EXPECT_EQ(StarLine({StarTest::Kind::TimeAtMost, 59.6f}), "Target Time->1:00");
    EXPECT_TRUE(StarLines(LastMission() + 1).second.empty());
}

struct StarCase {
    int mission;
    float timeUsed, healthPercent;
    int headShots;
    // Whether the second and the third star are expected; the two are judged independently, so
    // either can be earned without the other.
    bool two, three;
};

TEST(MissionTables, StarTestsOfMissionOneAndOfTheOthers) {
    // A comparison with NaN is false, so an undefined health cannot reach a health limit,
    // whichever star that test belongs to.
    const float undefined = std::nanf("");
    // The limits themselves count: on mission 1, 270 s and exactly 60% earn both stars, while 271
    // s and 59.9% earn neither. On the other missions listed, health decides the second star and
    // head shots the third, so 999 s on mission 3 costs nothing.
    const StarCase cases[] = {
        {1, 200.0f, 70.0f, 0, true, true},    // time and health
        {1, 270.0f, 60.0f, 9, true, true},    // both at their limits
        {1, 271.0f, 59.9f, 9, false, false},  // head shots do not count on mission 1
        {1, 100.0f, undefined, 0, true, false},
        {3, 999.0f, 50.0f, 4, false, true},  // mission 3 uses mission 2's tests whatever its lines
        {17, 0.0f, 75.0f, 2, true, false},
        {2, 0.0f, undefined, 3, false, true},
        {30, 0.0f, 60.0f, 3, true, true},
    };
    for (const StarCase& c : cases) {
        const WinRecord win{c.timeUsed, c.healthPercent, c.headShots};
        EXPECT_EQ(StarTwoEarned(c.mission, win), c.two) << "mission " << c.mission << " time " << c.timeUsed;
        EXPECT_EQ(StarThreeEarned(c.mission, win), c.three)
            << "mission " << c.mission << " time " << c.timeUsed;
    }
}

TEST(MissionTables, RatePromptMissions) {
    // Starts at 0 and ends one past the last mission, so numbers outside the campaign must answer
    // false as well.
    for (int mission = 0; mission <= LastMission() + 1; ++mission) {
        const bool asks = mission == 3 || mission == 8 || mission == 15 || mission == 22 || mission == 28;
        EXPECT_EQ(AsksForRating(mission), asks) << "mission " << mission;
    }
}

TEST(MissionTables, ChapterGatesAfterMissionsTenToTwentyNine) {
    // A gate looks back at a block of ten finished missions: 19 still refers to 1-10, and 20 is
    // the first to refer to 11-20. Missions below 10, the final one and the numbers outside the
    // campaign have none.
    for (int mission = 0; mission <= LastMission() + 1; ++mission) {
        const auto gate = GateAfter(mission);
        if (mission >= 10 && mission <= 19) {
            // An assertion that ends the test, because the lines below dereference the gate.
            ASSERT_TRUE(gate) << mission;
            EXPECT_EQ(gate->first, 1);
            EXPECT_EQ(gate->last, 10);
            EXPECT_EQ(gate->needed, 22);
        } else if (mission >= 20 && mission <= 29) {
            ASSERT_TRUE(gate) << mission;
            EXPECT_EQ(gate->first, 11);
            EXPECT_EQ(gate->last, 20);
            EXPECT_EQ(gate->needed, 23);
        } else {
            EXPECT_FALSE(gate) << mission;
        }
    }
}

}  // namespace
}  // namespace ws::game::missions
