#pragma once
// The trophy board's record, kept in the store per species: how many were taken, and
// the best shot, the longest that killed one, with the zone it struck. The species is
// the animal's NPC type ("deer"); a name that is no plain lower-case word is refused.
#include <optional>
#include <string>
#include <string_view>

namespace ws {
class ProgressStore;
}

namespace ws::game {

// Where a shot struck an animal, in the store's numbers; higher is the cleaner kill.
enum class ShotZone { Unknown = 0, Legs = 1, Body = 2, Heart = 3, Head = 4 };

struct Trophy {
    int taken = 0;
    float bestShotMetres = 0.0f;  // 0: no killing shot measured yet
    ShotZone bestShotZone = ShotZone::Unknown;
};

class Trophies {
  public:
    // Beyond this a stored distance is taken for damage, not a shot.
    static constexpr float kLongestBelievableShot = 5000.0f;

    // One more animal of `species` taken; a measured killing shot longer than the best replaces it.
    static void RecordKill(ProgressStore& store, std::string_view species,
                           std::optional<float> distanceMetres, ShotZone zone);
    // What the store holds for `species`; values out of range read as none.
    static Trophy Read(const ProgressStore& store, std::string_view species);

    static bool IsValidSpecies(std::string_view species);
    // The zone an animal's part stands for, from its name ("Head", "Heart", "Lungs", "Body", "Legs").
    static ShotZone ZoneOfPart(std::string_view partName);
    static bool IsVital(ShotZone zone) { return zone == ShotZone::Head || zone == ShotZone::Heart; }
    // "HEAD", "HEART", "BODY", "LEGS"; empty when unknown.
    static std::string ZoneName(ShotZone zone);
};

}  // namespace ws::game
