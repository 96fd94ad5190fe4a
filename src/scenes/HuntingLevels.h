#pragma once
// What each hunting level holds: the named animal, where the player stands, which
// animals come in which waves (or, on herd levels, how big the running herd is), and
// the time-mode limit. The rows come from the hunting catalogue
// (resources/hunting_levels.json); here their species and biome names become the
// scene builders' own, and a name that is neither is an error at load.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

namespace ws::scenes {

struct SpawnPoint {
    animals::Species species;
    Vec3 position;  // relative to the player's position, in the player's facing frame
    float yaw;      // degrees, relative to the player's facing
};

struct WavePlan {
    std::vector<SpawnPoint> spawns;
};

struct HerdPlan {
    animals::Species species = animals::Species::Deer;
    int runners = 0;           // animals in the herd that runs in at the start
    int extraRunners = 0;      // animals of the extra herd; 0 for none
    int extraCondition = 0;    // kills that bring the extra herd
    float distance = 35.0f;    // from the player to the herd's front row once in place
    float scrollSpeed = 0.5f;  // how fast the ground runs under the herd
    float sway = 1.5f;         // side-to-side amplitude of the herd
};

struct HuntingLevelPlan {
    int number = 1;
    std::string animalName;
    bool herd = false;
    HerdPlan herdPlan;
    Vec3 playerPosition{0.0f};
    float playerYaw = 0.0f;
    std::vector<WavePlan> waves;
    float toughness = 1.0f;
    float speed = 1.0f;  // multiplier of the grazers' walk and run speeds
    int timeLimit = 0;   // seconds, time mode
    landscape::Biome biome = landscape::Biome::Grassland;
    bool valleyRun = false;  // the herd runs up a valley of the biome's landscape

    int KillTarget() const;
    int PredatorCount() const;
    float FarthestShot() const;
};

// Level 1 to the catalogue's last; numbers outside are clamped.
const HuntingLevelPlan& HuntingLevel(int number);
// Reads, checks and resolves a catalogue's text; throws game::content::CatalogueError.
std::vector<HuntingLevelPlan> LoadHuntingLevels(std::string_view json,
                                                std::string_view file = "hunting_levels.json");
// Puts a checked catalogue in play for the game and the scene builders alike.
void UseHuntingLevels(std::string_view json);
// Checks the built-in catalogue (at program start): throws what is wrong with it.
void CheckHuntingLevels();
std::vector<int> HuntingTimeLimits();
std::string AnimalDisplayName(animals::Species species);

}  // namespace ws::scenes
