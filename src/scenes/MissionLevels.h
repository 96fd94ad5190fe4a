#pragma once
// Where each mission of the catalogue is played in the poachers' camp: the player's pose
// on the ring around the camp, facing in, and the enemies between the player and the
// camp's heart: soldiers, and the row's dangerous animals behind them. Every mission
// has one enemy more than its kill target, so one that hides does not strand the player.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/missions/MissionCatalogue.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

namespace ws::scenes {

// The missions in the catalogue in play.
int MissionCount();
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

// Missions 1 to MissionCount(); a number outside that is an error (std::out_of_range).
MissionPlan MissionLevel(int mission);

// Parses a catalogue and checks what only the scenes know: the landscapes and species it
// names. Throws game::missions::CatalogueDamaged naming the row and field.
game::missions::MissionCatalogue LoadMissionCatalogue(std::string_view text);
// Checks the built-in catalogue the same way, for the program to refuse a damaged one at start.
void CheckBuiltInMissions();

}  // namespace ws::scenes
