#pragma once
// Where each of the 30 missions is played in the poachers' camp: the player's pose
// on the ring around the camp, facing in, and the enemies between the player and the
// camp's heart: soldiers, and from mission 5 on a few dangerous animals. Every
// mission has one enemy more than its kill target, so one that hides does not
// strand the player.
#include <vector>

#include "engine/Math.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

namespace ws::scenes {

inline constexpr int kMissionCount = 30;
// The camp's heart is the origin; the poses stand on a ring this far out.
inline constexpr float kMissionRingRadius = 58.0f;

struct MissionEnemy {
    bool soldier = true;
    bool patrol = false;  // a soldier who walks his round rather than stands guard
    animals::Species species = animals::Species::Lion;  // when not a soldier
    Vec3 position{0.0f};
    float yaw = 0.0f;  // degrees
};

struct MissionPlan {
    int number = 0;
    // The landscape round the camp: a chapter of ten missions shares one.
    landscape::Biome biome = landscape::Biome::Savanna;
    Vec3 playerPosition{0.0f};
    float playerYaw = 0.0f;
    std::vector<MissionEnemy> enemies;
    // A crate before every other soldier; mission 1 is fought in the open.
    bool cratesBeforeSoldiers = true;
};

// Missions 1 to 30; a number outside that is an error (std::out_of_range).
const MissionPlan& MissionLevel(int mission);

}  // namespace ws::scenes
