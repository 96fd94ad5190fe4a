#pragma once
// What each mission asks and pays: the kill target, the clock's limit, the two objective
// lines, the reward, the star tests and the chapter gates, read from the mission
// catalogue's rows so the controller, the clock and the briefing agree.
#include <optional>
#include <string>

#include "game/missions/MissionCatalogue.h"

namespace ws::game::missions {

inline bool IsMission(int mission) {
    return MissionCatalogue::Current().Find(mission) != nullptr;
}

// Kills that win the mission; 0 outside the catalogue.
int KillTarget(int mission);
// Seconds on the mission clock; 0 outside the catalogue.
int TimeLimit(int mission);
// The display lines of the mission; empty outside the catalogue. The star tests do not read them.
Objectives ObjectiveLines(int mission);
// The lines the win panel shows beside stars 2 and 3, said from the tests that earn
// them, so a line never promises a star for what the test does not count.
Objectives StarLines(int mission);
std::string StarLine(const StarTest& test);
// Cash and gold paid for every win; nothing outside the catalogue.
Reward MissionReward(int mission);

// The briefing's orders and pay, from the same rows the mission plays by:
// "Kill 2 poachers", "150 cash + 5 gold". Empty outside the catalogue.
std::string BriefingObjective(int mission);
std::string BriefingReward(int mission);

// Not earned outside the catalogue.
bool StarTwoEarned(int mission, const WinRecord& win);
bool StarThreeEarned(int mission, const WinRecord& win);

// The missions after which the rate prompt may ask for a rating.
bool AsksForRating(int mission);

std::optional<ChapterGate> GateAfter(int missionWon);

}  // namespace ws::game::missions
