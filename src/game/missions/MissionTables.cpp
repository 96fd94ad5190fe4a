/*
 * Answers questions about a mission by its number from its row in the catalogue in play. Each
 * lookup goes through RowOf, and a number without a row gets a neutral answer: zero, empty text,
 * false or no gate. The star lines and the briefing's texts are built from the same row values
 * that the star tests and the reward use.
 */
#include "game/missions/MissionTables.h"

#include <cmath>
#include <cstdio>

namespace ws::game::missions {

namespace {

// Looked up anew on each call, so a catalogue swapped in by Replace takes effect at once; callers
// here hand out copies and do not keep the pointer.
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

std::string StarLine(const StarTest& test) {
    // Rounded for display alone, halves away from zero, so 89.5 reads 90; the test keeps its own
    // limit.
    const long limit = std::lround(test.limit);
    switch (test.kind) {
        case StarTest::Kind::TimeAtMost: {
            char clock[32];
            // 65 seconds reads 1:05 and 3600 reads 60:00, as minutes do not roll over into hours.
            std::snprintf(clock, sizeof(clock), "%ld:%02ld", limit / 60, limit % 60);
            return std::string("Target Time->") + clock;
        }
        case StarTest::Kind::HealthAtLeast:
            return "Over " + std::to_string(limit) + "% HP";
        case StarTest::Kind::HeadShotsAtLeast:
            return std::to_string(limit) + " HeadShots";
    }
    return {};
}

Objectives StarLines(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? Objectives{StarLine(row->starTwo), StarLine(row->starThree)} : Objectives{};
}

Reward MissionReward(int mission) {
    const MissionRow* row = RowOf(mission);
    return row ? row->reward : Reward{};
}

std::string BriefingObjective(int mission) {
    const MissionRow* row = RowOf(mission);
    if (!row) return {};
    const std::string kills = std::to_string(row->killTarget);
    // The number is the whole kill target; beasts change the wording, not the count.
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
