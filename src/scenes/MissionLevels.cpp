#include "scenes/MissionLevels.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/missions/MissionTables.h"

namespace ws::scenes {

namespace {

using animals::Species;

constexpr std::array<Species, 4> kDangerous{Species::Lion, Species::Boar, Species::Rhino, Species::Hippo};
// Enemies stand this far in front of the pose and this far apart across the view.
constexpr float kNearest = 24.0f;
constexpr float kDepthStep = 7.0f;
constexpr float kAcross = 4.5f;

float YawTowards(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

int AnimalsIn(int mission) {
    return mission < game::missions::kFirstMissionWithBeasts ? 0 : std::min(3, 1 + mission / 12);
}

MissionPlan Plan(int mission) {
    MissionPlan plan;
    plan.number = mission;
    // The dry savanna first, then the open woods, then the autumn evening.
    constexpr std::array<landscape::Biome, 3> kChapters{
        landscape::Biome::Savanna, landscape::Biome::Grassland, landscape::Biome::Autumn};
    plan.biome = kChapters[static_cast<std::size_t>((mission - 1) / 10)];
    // Consecutive missions sit on opposite sides of the camp, so the next one looks new.
    const int slot = (mission - 1) % 2 == 0 ? (mission - 1) / 2 : 15 + (mission - 1) / 2;
    const float angle = glm::radians(static_cast<float>(slot) * 12.0f + 3.0f);
    plan.playerPosition =
        Vec3(std::sin(angle) * kMissionRingRadius, 0.0f, std::cos(angle) * kMissionRingRadius);
    plan.playerYaw = YawTowards(plan.playerPosition, Vec3(0.0f));
    plan.cratesBeforeSoldiers = mission != 1;

    const Vec3 forward = glm::normalize(-plan.playerPosition);
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const int count = game::missions::KillTarget(mission) + 1;
    const int animalCount = AnimalsIn(mission);
    for (int i = 0; i < count; ++i) {
        MissionEnemy enemy;
        const int row = i / 4;
        const float across =
            (static_cast<float>(i % 4) - 1.5f) * kAcross + static_cast<float>(row % 2) * 2.0f;
        enemy.position = plan.playerPosition + forward * (kNearest + kDepthStep * static_cast<float>(row)) +
                         right * across;
        // The beasts in the camp's back rows: a charge from there can be met in time.
        enemy.soldier = i < count - animalCount;
        enemy.patrol = enemy.soldier && i % 3 == 2;
        enemy.species = kDangerous[static_cast<std::size_t>((mission + i) % 4)];
        // One in three watches the way the player comes; the others keep an eye on the
        // camp's flanks, so not every rifle has the player in sight when he arrives.
        const float look[] = {0.0f, 95.0f, -110.0f};
        enemy.yaw = YawTowards(enemy.position, plan.playerPosition) + look[i % 3];
        plan.enemies.push_back(enemy);
    }
    return plan;
}

std::array<MissionPlan, kMissionCount> BuildPlans() {
    std::array<MissionPlan, kMissionCount> plans;
    for (int mission = 1; mission <= kMissionCount; ++mission)
        plans[static_cast<std::size_t>(mission - 1)] = Plan(mission);
    return plans;
}

}  // namespace

const MissionPlan& MissionLevel(int mission) {
    static const std::array<MissionPlan, kMissionCount> plans = BuildPlans();
    if (mission < 1 || mission > kMissionCount)
        throw std::out_of_range("there is no mission " + std::to_string(mission));
    return plans[static_cast<std::size_t>(mission - 1)];
}

}  // namespace ws::scenes
