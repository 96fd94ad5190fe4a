/*
 * Turns a catalogue row into a mission's layout: a player pose on the ring and a block of enemies
 * between it and the origin. Plan does this work and keeps no state, so a row gives the same plan
 * each time. The catalogue checks run the same Plan over the rows and drop the results, so an
 * unknown landscape or species name surfaces there.
 */
#include "scenes/MissionLevels.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/missions/MissionCatalogue.h"

namespace ws::scenes {

namespace {

using animals::Species;
using game::missions::CatalogueDamaged;
using game::missions::MissionCatalogue;
using game::missions::MissionRow;

// Enemies stand this far in front of the pose and this far apart across the view.
constexpr float kNearest = 24.0f;
constexpr float kDepthStep = 7.0f;
constexpr float kAcross = 4.5f;

// Yaw 0 looks along +z and 90 along +x, hence x before z in atan2; height is ignored.
float YawTowards(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

// Being noreturn lets BiomeOf end on a call to it without returning a value.
[[noreturn]] void Refuse(const MissionRow& row, const std::string& field, const std::string& what) {
    throw CatalogueDamaged(std::string(MissionCatalogue::kFileName) + ": row " + std::to_string(row.number) +
                           ": field \"" + field + "\" " + what);
}

landscape::Biome BiomeOf(const MissionRow& row) {
    if (const std::optional<landscape::Biome> biome = landscape::BiomeByName(row.place.biome)) return *biome;
    Refuse(row, "place.biome", "names no landscape: \"" + row.place.biome + "\"");
}

// Keeps the row's order and its repeats, since Plan hands the beasts out by index.
std::vector<Species> BeastsOf(const MissionRow& row) {
    std::vector<Species> beasts;
    for (const std::string& name : row.beasts) {
        const std::optional<Species> species = animals::SpeciesByName(name);
        if (!species) Refuse(row, "beasts", "names no species: \"" + name + "\"");
        beasts.push_back(*species);
    }
    return beasts;
}

MissionPlan Plan(const MissionRow& row) {
    MissionPlan plan;
    plan.number = row.number;
    plan.biome = BiomeOf(row);
    const float angle = glm::radians(row.place.ringAngle);
    plan.playerPosition =
        Vec3(std::sin(angle) * kMissionRingRadius, 0.0f, std::cos(angle) * kMissionRingRadius);
    // At ring angle 0 the player stands at (0, 0, 58) and this gives 180, facing the origin.
    plan.playerYaw = YawTowards(plan.playerPosition, Vec3(0.0f));
    plan.cratesBeforeSoldiers = row.crates;

    const Vec3 forward = glm::normalize(-plan.playerPosition);
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const std::vector<Species> beasts = BeastsOf(row);
    const int count = row.killTarget + 1;
    const int animalCount = static_cast<int>(beasts.size());
    for (int i = 0; i < count; ++i) {
        MissionEnemy enemy;
        const int row = i / 4;
        // Four abreast, centred on the view line, with odd ranks shifted by 2: i = 5 is in rank 1,
        // 31 ahead and -2.25 + 2 = -0.25 across.
        const float across =
            (static_cast<float>(i % 4) - 1.5f) * kAcross + static_cast<float>(row % 2) * 2.0f;
        enemy.position = plan.playerPosition + forward * (kNearest + kDepthStep * static_cast<float>(row)) +
                         right * across;
        // The beasts in the camp's back rows: a charge from there can be met in time.
        enemy.soldier = i < count - animalCount;
        enemy.patrol = enemy.soldier && i % 3 == 2;
        // With ten enemies and two beasts, i = 8 and 9 take beasts 0 and 1.
        if (!enemy.soldier) enemy.species = beasts[static_cast<std::size_t>(i - (count - animalCount))];
        // One in three watches the way the player comes; the others keep an eye on the
        // camp's flanks, so not every rifle has the player in sight when he arrives.
        const float look[] = {0.0f, 95.0f, -110.0f};
        // The sum is not wrapped, so it can leave the range -180 to 180.
        enemy.yaw = YawTowards(enemy.position, plan.playerPosition) + look[i % 3];
        plan.enemies.push_back(enemy);
    }
    return plan;
}

// Stops at the first bad row, as Plan throws.
void CheckScenesKnow(const MissionCatalogue& catalogue) {
    for (const MissionRow& row : catalogue.Rows()) Plan(row);
}

}  // namespace

int MissionCount() {
    return MissionCatalogue::Current().Count();
}

MissionPlan MissionLevel(int mission) {
    const MissionRow* row = MissionCatalogue::Current().Find(mission);
    if (!row) throw std::out_of_range("there is no mission " + std::to_string(mission));
    return Plan(*row);
}

// The catalogue is only returned once its rows pass; the one in play is not replaced here.
MissionCatalogue LoadMissionCatalogue(std::string_view text) {
    MissionCatalogue catalogue = MissionCatalogue::Parse(text);
    CheckScenesKnow(catalogue);
    return catalogue;
}

void CheckBuiltInMissions() {
    CheckScenesKnow(MissionCatalogue::Current());
}

}  // namespace ws::scenes
