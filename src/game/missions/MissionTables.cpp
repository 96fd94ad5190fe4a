#include "game/missions/MissionTables.h"

namespace ws::game::missions {

namespace {

const MissionRow* RowOf(int mission) {
    return MissionCatalogue::Current().Find(mission);
}

}  // namespace

int KillTarget(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? row->killTarget : 0;
}

int TimeLimit(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? row->timeLimit : 0;
}

Objectives ObjectiveLines(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? row->objectives : Objectives{};
}

Reward MissionReward(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? row->reward : Reward{};
}

std::string BriefingObjective(int mission) {
    const MissionRow* row = RowOf(mission);
    if (!row) return {};
    const std::string kills = std::to_string(row->killTarget);
    return row->beasts.empty() ? "Kill " + kills + " poachers" : "Kill " + kills + " poachers and beasts";
}

std::string BriefingReward(int mission) {
    const MissionRow* row = RowOf(mission);
    if (!row) return {};
    return std::to_string(row->reward.cash) + " cash + " + std::to_string(row->reward.gold) + " gold";
}

bool StarTwoEarned(int mission, const WinRecord& win) {
    const MissionRow* row = RowOf(mission);
    return row && row->starTwo.Met(win);
}

bool StarThreeEarned(int mission, const WinRecord& win) {
    const MissionRow* row = RowOf(mission);
    return row && row->starThree.Met(win);
}

bool AsksForRating(int mission) {
    const MissionRow* row = RowOf(mission);
    return row && row->asksForRating;
}

std::optional<ChapterGate> GateAfter(int missionWon) {
    const MissionRow* row = RowOf(missionWon);
    return row ? row->gateAfter : std::nullopt;
}

}  // namespace ws::game::missions
