#pragma once
// The missions as data (resources/missions.json): one row per mission, numbered from 1
// with no gap, and the count they add up to. Everything a mission asks, pays and where it
// is played is read from its row; a damaged catalogue is refused whole at load, naming
// the file, the mission and the field.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/HuntingCatalogue.h"

namespace ws::game::missions {

// One error for every content catalogue, so the start-up check catches them alike.
using CatalogueDamaged = content::CatalogueError;

struct Objectives {
    std::string second;  // shown in the second objective line
    std::string third;   // shown in the third
};

struct Reward {
    int cash = 0;
    int gold = 0;
};

// What the star tests read at the win.
struct WinRecord {
    float timeUsed = 0.0f;       // seconds on the clock spent
    float healthPercent = 0.0f;  // NaN when the maximum was 0: no health test is met
    int headShots = 0;
};

// One star's test: "timeAtMost", "healthAtLeast" or "headShotsAtLeast" with its limit.
struct StarTest {
    enum class Kind { TimeAtMost, HealthAtLeast, HeadShotsAtLeast };
    Kind kind = Kind::HealthAtLeast;
    float limit = 0.0f;
    bool Met(const WinRecord& win) const;
};

// The star gate that "next" passes after the mission just won, when there is one:
// the stars summed over missions first..last must reach `needed`.
struct ChapterGate {
    int first = 0;
    int last = 0;
    int needed = 0;
};

// Where the mission is played: its chapter's landscape and its pose on the camp's ring
// (degrees round the camp from +Z towards +X). No two missions share a pose.
struct MissionPlace {
    int chapter = 0;
    std::string biome;  // a landscape's name; the scene builder knows them
    float ringAngle = 0.0f;
};

struct MissionRow {
    int number = 0;
    int killTarget = 0;
    int timeLimit = 0;  // seconds on the mission clock
    Objectives objectives;
    Reward reward;
    StarTest starTwo;
    StarTest starThree;
    bool asksForRating = false;
    std::optional<ChapterGate> gateAfter;
    MissionPlace place;
    std::vector<std::string> beasts;  // species in the camp's back rows, by name
    bool crates = true;               // a crate before every other soldier
};

class MissionCatalogue {
  public:
    // The name errors are reported under.
    static constexpr std::string_view kFileName = "missions.json";
    // Parses and checks a whole catalogue; throws CatalogueDamaged.
    static MissionCatalogue Parse(std::string_view text);
    // The one in play: the built-in resource, parsed at first use, unless replaced.
    static const MissionCatalogue& Current();
    // Puts another catalogue in play (tests); Restore goes back to the built-in one.
    static void Replace(MissionCatalogue catalogue);
    static void RestoreBuiltIn();

    int Count() const { return static_cast<int>(rows.size()); }
    // The row of that mission; null outside 1..Count().
    const MissionRow* Find(int mission) const;
    const std::vector<MissionRow>& Rows() const { return rows; }

  private:
    std::vector<MissionRow> rows;
};

// Missions are numbered from 1 to the catalogue's count.
inline constexpr int kFirstMission = 1;
inline int LastMission() {
    return MissionCatalogue::Current().Count();
}

}  // namespace ws::game::missions
