#pragma once
// What each of the 60 hunting levels holds: the named animal, where the player
// stands, which animals come in which waves (or, on herd levels, how big the
// running herd is), and the time-mode limit. Later levels bring more and faster
// animals, more predators and longer shots.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

namespace ws::scenes {

inline constexpr int kHuntingLevelCount = 60;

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
    int timeLimit = 60;  // seconds, time mode
    landscape::Biome biome = landscape::Biome::Grassland;

    int KillTarget() const;
    int PredatorCount() const;
    float FarthestShot() const;
};

// Level 1 to 60; numbers outside are clamped.
const HuntingLevelPlan& HuntingLevel(int number);
std::vector<int> HuntingTimeLimits();
std::string AnimalDisplayName(animals::Species species);

}  // namespace ws::scenes
