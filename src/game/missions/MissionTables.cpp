#include "game/missions/MissionTables.h"

#include <array>

namespace ws::game::missions {

namespace {

struct TimeBand {
    int lastMission;
    int seconds;
};
constexpr std::array<TimeBand, 10> kTimeLimits{{{2, 180},
                                                {4, 200},
                                                {5, 220},
                                                {7, 230},
                                                {12, 250},
                                                {13, 300},
                                                {15, 400},
                                                {23, 450},
                                                {24, 500},
                                                {30, 600}}};

struct Lines {
    const char* second;
    const char* third;
};
// Missions 1 to 30 in order; several missions share lines, copied out so each reads alone.
constexpr std::array<Lines, 30> kObjectives{{
    {"Target Time->4:30", "Over 60% HP"},   // 1
    {"Over 60% HP", "3 HeadShots"},         // 2
    {"Target Time->3:30", "4 HeadShots"},   // 3
    {"Target Time->3:00", "Over 55% HP"},   // 4
    {"Over 50% HP", "4 HeadShots"},         // 5
    {"Over 60% HP", "4 HeadShots"},         // 6
    {"Target Time->2:30", "Over 60% HP"},   // 7
    {"Over 60% HP", "5 HeadShots"},         // 8
    {"Target Time->2:30", "5 HeadShots"},   // 9
    {"Over 60% HP", "5 HeadShots"},         // 10
    {"Target Time->3:30", "Over 40% HP"},   // 11
    {"Target Time->2:30", "5 HeadShots"},   // 12
    {"Target Time->3:30", "Over 40% HP"},   // 13
    {"Target Time->4:00", "Over 40% HP"},   // 14
    {"Target Time->3:30", "5 HeadShots"},   // 15
    {"Target Time->3:00", "Over 40% HP"},   // 16
    {"5 HeadShots", "Over 35% HP"},         // 17
    {"Target Time->02:30", "5 HeadShots"},  // 18
    {"Target Time->02:00", "Over 30% HP"},  // 19
    {"Target Time->2:00", "4 HeadShots"},   // 20
    {"Target Time->2:30", "5 HeadShots"},   // 21
    {"Target Time->2:00", "Over 30% HP"},   // 22
    {"Target Time->2:30", "6 HeadShots"},   // 23
    {"Target Time->2:00", "Over 30% HP"},   // 24
    {"Target Time->2:00", "6 HeadShots"},   // 25
    {"Target Time->2:30", "Over 30% HP"},   // 26
    {"Target Time->2:30", "7 HeadShots"},   // 27
    {"Target Time->2:30", "Over 20% HP"},   // 28
    {"Target Time->3:30", "8 HeadShots"},   // 29
    {"Target Time->3:30", "Over 20% HP"},   // 30
}};

constexpr std::array<Reward, 30> kRewards{{{150, 5},  {170, 7},  {150, 10}, {170, 12}, {200, 14}, {210, 16},
                                           {220, 18}, {230, 20}, {240, 21}, {250, 22}, {260, 24}, {270, 26},
                                           {280, 28}, {290, 30}, {300, 32}, {310, 34}, {320, 36}, {330, 38},
                                           {340, 40}, {350, 42}, {360, 44}, {370, 46}, {380, 48}, {390, 50},
                                           {400, 52}, {410, 54}, {420, 56}, {430, 58}, {450, 60}, {500, 70}}};

constexpr float kHealthForStar = 60.0f;
constexpr float kFirstMissionTime = 270.0f;
constexpr int kHeadShotsForStar = 3;

std::size_t Index(int mission) {
    return static_cast<std::size_t>(mission - kFirstMission);
}

// A NaN per cent (a maximum of 0) compares false, so the test is not met.
bool HealthMet(const WinRecord& win) {
    return win.healthPercent >= kHealthForStar;
}

}  // namespace

int KillTarget(int mission) {
    return (mission + 1) / 2 + 1;
}

int TimeLimit(int mission) {
    if (!IsMission(mission)) return 0;
    for (const TimeBand& band : kTimeLimits)
        if (mission <= band.lastMission) return band.seconds;
    return 0;
}

Objectives ObjectiveLines(int mission) {
    if (!IsMission(mission)) return {};
    const Lines& lines = kObjectives[Index(mission)];
    return {lines.second, lines.third};
}

Reward MissionReward(int mission) {
    return IsMission(mission) ? kRewards[Index(mission)] : Reward{};
}

std::string BriefingObjective(int mission) {
    if (!IsMission(mission)) return {};
    const std::string kills = std::to_string(KillTarget(mission));
    return mission < kFirstMissionWithBeasts ? "Kill " + kills + " poachers"
                                             : "Kill " + kills + " poachers and beasts";
}

std::string BriefingReward(int mission) {
    if (!IsMission(mission)) return {};
    const Reward reward = MissionReward(mission);
    return std::to_string(reward.cash) + " cash + " + std::to_string(reward.gold) + " gold";
}

bool StarTwoEarned(int mission, const WinRecord& win) {
    if (mission == 1) return win.timeUsed <= kFirstMissionTime;
    return HealthMet(win);
}

bool StarThreeEarned(int mission, const WinRecord& win) {
    if (mission == 1) return HealthMet(win);
    return win.headShots >= kHeadShotsForStar;
}

bool AsksForRating(int mission) {
    return mission == 3 || mission == 8 || mission == 15 || mission == 22 || mission == 28;
}

std::optional<ChapterGate> GateAfter(int missionWon) {
    if (missionWon >= 10 && missionWon <= 19) return ChapterGate{1, 10, 22};
    if (missionWon >= 20 && missionWon <= 29) return ChapterGate{11, 20, 23};
    return std::nullopt;
}

}  // namespace ws::game::missions
