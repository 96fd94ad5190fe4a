#pragma once
// What each of the 30 missions asks and pays: the kill target, the clock's limit, the
// two objective lines, the reward, the star tests and the chapter gates. One place for
// every per-mission number, so the controller, the clock and the briefing agree.
#include <optional>
#include <string>

namespace ws::game::missions {

inline constexpr int kFirstMission = 1;
inline constexpr int kLastMission = 30;

inline bool IsMission(int mission) {
    return mission >= kFirstMission && mission <= kLastMission;
}

// Kills that win the mission: (mission + 1) / 2 + 1.
int KillTarget(int mission);
// Seconds on the mission clock; 0 outside 1 to 30.
int TimeLimit(int mission);

struct Objectives {
    std::string second;  // shown in the second objective line
    std::string third;   // shown in the third
};
// The display lines of the mission; empty outside 1 to 30. The star tests do not read them.
Objectives ObjectiveLines(int mission);

struct Reward {
    int cash = 0;
    int gold = 0;
};
// Cash and gold paid for every win; nothing outside 1 to 30.
Reward MissionReward(int mission);

// Dangerous beasts join the poachers from this mission on.
inline constexpr int kFirstMissionWithBeasts = 5;
// The briefing's orders and pay, from the same tables the mission plays by:
// "Kill 2 poachers", "150 cash + 5 gold". Empty outside 1 to 30.
std::string BriefingObjective(int mission);
std::string BriefingReward(int mission);

// What the star tests read at the win.
struct WinRecord {
    float timeUsed = 0.0f;       // seconds on the clock spent
    float healthPercent = 0.0f;  // NaN when the maximum was 0: no health test is met
    int headShots = 0;
};
bool StarTwoEarned(int mission, const WinRecord& win);
bool StarThreeEarned(int mission, const WinRecord& win);

// The missions after which the rate prompt may ask for a rating.
bool AsksForRating(int mission);

// The star gate that "next" passes after the mission just won, when there is one:
// the stars summed over missions first..last must reach `needed`.
struct ChapterGate {
    int first = 0;
    int last = 0;
    int needed = 0;
};
std::optional<ChapterGate> GateAfter(int missionWon);

}  // namespace ws::game::missions
