#pragma once
// The hunting levels as data: resources/hunting_levels.json holds one explicit row
// per level (its named animal, biome, herd or waves with every spawn, player stand,
// toughness, speed and time limit), so adding a species or a biome never moves an
// existing level. The number of levels is the number of rows; nothing else says it.
//
// The catalogue is read and checked here, where the game and the scene builders both
// see it. Species and biome names stay names at this layer; the scene builders resolve
// them and report an unknown one the same way (CatalogueError::At).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ws::game::content {

// A catalogue that cannot be used; the message names the file, the row and the field.
class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    // "<file>: row <row>: field "<field>": <problem>"; row 0 is the file as a whole.
    static CatalogueError At(std::string_view file, int row, std::string_view field,
                             std::string_view problem);
};

struct SpawnRow {
    std::string species;
    Vec3 position{0.0f};  // relative to the player's position, in the player's facing frame
    float yaw = 0.0f;     // degrees, relative to the player's facing
};

struct HerdRow {
    std::string species;
    std::optional<int> killTarget;  // kills that clear the level; the game's default without
    int runners = 0;                // animals in the herd that runs in at the start
    int extraRunners = 0;           // animals of the extra herd; 0 for none
    int extraCondition = 0;         // kills that bring the extra herd
    float distance = 0.0f;          // from the player to the herd's front row once in place
    float scrollSpeed = 0.0f;
    float sway = 0.0f;
};

struct HuntingLevelRow {
    int number = 0;
    std::string animal;  // the species the level is named after
    std::string biome;
    bool herd = false;
    HerdRow herdRow;         // herd levels
    bool valleyRun = false;  // a herd run up a valley of the biome's landscape (the first hunt)
    std::vector<std::vector<SpawnRow>> waves;  // wave levels
    Vec3 playerPosition{0.0f};
    float playerYaw = 0.0f;
    float toughness = 1.0f;
    float speed = 1.0f;
    int timeLimit = 0;  // seconds, time mode
};

class HuntingCatalogue {
  public:
    static constexpr std::string_view kResource = "hunting_levels";
    static constexpr std::string_view kFile = "hunting_levels.json";

    // Reads and checks a catalogue's text; throws CatalogueError naming `file`.
    static HuntingCatalogue Parse(std::string_view json, std::string_view file = kFile);
    // The catalogue in play: the built-in one, read on first use, unless replaced.
    static const HuntingCatalogue& Current();
    // Puts a catalogue in play (a test's, or the built-in one again), while no level is
    // being read: at start, or between a test's runtimes.
    static void Use(HuntingCatalogue catalogue);
    static void UseBuiltIn();
    // Changes with every Use, so readers that derive from the rows know to derive again.
    static int Generation();

    int Count() const { return static_cast<int>(rows_.size()); }
    const std::vector<HuntingLevelRow>& Rows() const { return rows_; }
    // Level `number`'s row; numbers outside are clamped.
    const HuntingLevelRow& Row(int number) const;

  private:
    std::vector<HuntingLevelRow> rows_;
};

// The last hunting level: the catalogue's row count.
int HuntingLevelCount();
// The kill target a herd level's row gives; none for a level outside the catalogue, a
// wave level, or a herd row without one.
std::optional<int> HerdKillTargetOf(int level);

}  // namespace ws::game::content
