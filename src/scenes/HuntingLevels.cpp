/*
 * Computes the plan of each hunting level from its number and keeps the results in one table,
 * built on first use. A level becomes either a herd plan or a set of spawn waves; the dice for the
 * waves are seeded by the level, so the layout repeats from run to run. The time limit is worked
 * out last, because it reads the finished plan through KillTarget and FarthestShot. Callers get
 * references into the table through HuntingLevel.
 */
#include "scenes/HuntingLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/hunting/GameplayControl.h"

namespace ws::scenes {

using animals::Species;

namespace {

// A small deterministic generator, so every level is laid out the same on every run.
class LevelDice {
  public:
    explicit LevelDice(int level) : state_(0x9E3779B9u ^ static_cast<std::uint32_t>(level * 7919)) {}
    float Unit() {
        // The unsigned state wraps modulo 2^32, and bits 8 to 31 divided by 2^24 give a value from
        // 0 up to, but not including, 1. Each call advances the state, so an added or reordered
        // draw shifts the rest of that level's layout.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>((state_ >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    std::uint32_t state_;
};

constexpr std::array<Species, 3> kGrazers{Species::Deer, Species::Boar, Species::Zebra};
constexpr std::array<Species, 3> kDefenders{Species::Hippo, Species::Rhino, Species::Elephant};
constexpr std::array<Species, 2> kPredators{Species::Lion, Species::Alligator};

Species MainSpecies(int level) {
    // Integer division holds a species for five levels: 5 to 9 give index 1, Boar, and 15 to 19
    // come round to Deer again.
    return kGrazers[static_cast<std::size_t>((level / 5) % 3)];
}

// The `index`-th of the candidates that live in the biome, else the fallback.
template <std::size_t N>
Species FittingSpecies(const std::array<Species, N>& candidates, std::size_t index, landscape::Biome biome,
                       Species fallback) {
    // The search wraps round from the index: with three candidates and index 2 it tries 2, 0, 1.
    // The fallback is returned without a check against the biome.
    for (std::size_t tried = 0; tried < N; ++tried) {
        const Species species = candidates[(index + tried) % N];
        if (landscape::Fits(species, biome)) return species;
    }
    return fallback;
}

SpawnPoint PlaceAhead(LevelDice& dice, Species species, float distance) {
    // Zero degrees is straight ahead along +Z. Angle, distance and yaw are drawn in this order; a
    // distance of 40 lands between 34 and 46.
    const float angle = glm::radians(dice.Range(-32.0f, 32.0f));
    const float d = distance * dice.Range(0.85f, 1.15f);
    return {species, Vec3(std::sin(angle) * d, 0.0f, std::cos(angle) * d), dice.Range(-180.0f, 180.0f)};
}

// The seconds a good player needs, with little to spare: a herd stands close
// together and falls quickly once it has run in; waves take a shot every few
// seconds (longer ones further out) and a pause between waves.
int TimeLimitFor(const HuntingLevelPlan& plan) {
    const float kills = static_cast<float>(plan.KillTarget());
    float seconds = 0.0f;
    if (plan.herd)
        seconds = 15.0f + 2.2f * kills;
    else
        seconds = 10.0f + 4.0f * static_cast<float>(plan.waves.size()) +
                  (2.6f + plan.FarthestShot() / 60.0f) * kills;
    // Rounds up to a multiple of five: a herd target of 10 needs 15 + 22 = 37 seconds and gets 40.
    return static_cast<int>(std::ceil(seconds / 5.0f) * 5.0f);
}

HuntingLevelPlan HerdLevel(int level) {
    HuntingLevelPlan plan;
    plan.number = level;
    plan.herd = true;
    const int target = game::GameplayControl::HerdKillTarget(level);
    HerdPlan& herd = plan.herdPlan;
    herd.species = level == 1 ? Species::Deer : kGrazers[static_cast<std::size_t>((level / 5) % 3)];
    if (target <= 10) {
        herd.runners = target + 2;
    } else {
        // A target of 20 gives 12 runners and 20 - 12 + 3 = 11 extras, three animals more than
        // needed. The extras are due at 10 kills, when two of the first herd may still stand.
        herd.runners = (target * 3) / 5;
        herd.extraRunners = target - herd.runners + 3;
        herd.extraCondition = herd.runners - 2;
    }
    // The herd levels' fog ends at 60: even the longest herd shot stays inside it.
    herd.distance = 26.0f + static_cast<float>(level) * 0.2f;
    herd.scrollSpeed = 0.5f + static_cast<float>(level) / 60.0f;
    herd.sway = 1.5f + static_cast<float>(level) / 30.0f;
    plan.animalName = AnimalDisplayName(herd.species);
    plan.biome = landscape::BiomeForLevel(level, herd.species);
    plan.toughness = 1.0f + static_cast<float>(level) / 150.0f;
    return plan;
}

HuntingLevelPlan WaveLevel(int level) {
    HuntingLevelPlan plan;
    plan.number = level;
    LevelDice dice(level);
    const Species main = MainSpecies(level);
    plan.animalName = AnimalDisplayName(main);
    const landscape::Biome biome = landscape::BiomeForLevel(level, main);
    plan.biome = biome;
    // Each level stands somewhere else in the valley, facing its own way.
    const float around = glm::radians(static_cast<float>(level) * 47.0f);
    plan.playerPosition = Vec3(std::cos(around) * 18.0f, 0.0f, std::sin(around) * 18.0f);
    plan.playerYaw = static_cast<float>((level * 37) % 120) - 60.0f;
    plan.toughness = 1.0f + static_cast<float>(level) / 120.0f;
    plan.speed = 1.0f + static_cast<float>(level) / 150.0f;

    // For level 34 these formulas give 9 animals in 3 waves: 3 predators, 1 defender and so 5
    // grazers, at a base distance of 74.2. Grazers are what is left of the count, so higher caps
    // on the others eat into them.
    const int count = 3 + level / 5;
    const int waveCount = 1 + (level >= 12 ? 1 : 0) + (level >= 33 ? 1 : 0);
    const int predators = level < 6 ? 0 : std::min(4, 1 + (level - 6) / 14);
    const int defenders = level < 20 ? 0 : std::min(3, 1 + (level - 20) / 15);
    const float distance = 30.0f + static_cast<float>(level) * 1.3f;

    plan.waves.resize(static_cast<std::size_t>(waveCount));
    const int grazers = count - predators - defenders;
    for (int i = 0; i < grazers; ++i) {
        const Species species =
            (i % 3 == 2) ? FittingSpecies(kGrazers, static_cast<std::size_t>((level + i) % 3), biome, main)
                         : main;
        plan.waves[static_cast<std::size_t>(i % waveCount)].spawns.push_back(
            PlaceAhead(dice, species, distance));
    }
    for (int i = 0; i < defenders; ++i)
        plan.waves[static_cast<std::size_t>((i + 1) % waveCount)].spawns.push_back(PlaceAhead(
            dice, FittingSpecies(kDefenders, static_cast<std::size_t>((level + i) % 3), biome, Species::Boar),
            distance * 1.1f));
    // Predators come with the last wave and prowl just beyond their notice of the
    // hunter: a wander or a shot landing near them brings the charge.
    for (int i = 0; i < predators; ++i) {
        const Species predator =
            FittingSpecies(kPredators, static_cast<std::size_t>((level + i) % 2), biome, Species::Alligator);
        // At level 21 the notice has grown by a fifth. The min below keeps the predators' base
        // distance from exceeding the grazers'.
        const float notice =
            animals::Info(predator).awareness * (1.0f + 0.01f * static_cast<float>(level - 1));
        plan.waves.back().spawns.push_back(PlaceAhead(dice, predator, std::min(distance, notice + 8.0f)));
    }
    return plan;
}

std::array<HuntingLevelPlan, kHuntingLevelCount> BuildPlans() {
    std::array<HuntingLevelPlan, kHuntingLevelCount> plans;
    for (int level = 1; level <= kHuntingLevelCount; ++level) {
        HuntingLevelPlan plan =
            game::GameplayControl::IsHerdLevel(level) ? HerdLevel(level) : WaveLevel(level);
        plan.timeLimit = TimeLimitFor(plan);
        plans[static_cast<std::size_t>(level - 1)] = std::move(plan);
    }
    return plans;
}

}  // namespace

int HuntingLevelPlan::KillTarget() const {
    if (herd) return game::GameplayControl::HerdKillTarget(number);
    int spawners = 0;
    for (const auto& wave : waves) spawners += static_cast<int>(wave.spawns.size());
    return spawners;
}

int HuntingLevelPlan::PredatorCount() const {
    int predators = 0;
    for (const auto& wave : waves)
        for (const auto& spawn : wave.spawns) predators += animals::IsPredator(spawn.species) ? 1 : 0;
    return predators;
}

float HuntingLevelPlan::FarthestShot() const {
    if (herd) return herdPlan.distance + 12.0f;
    // Spawn positions are relative to the hunter, so their length is the range; an empty wave list
    // gives 0.
    float farthest = 0.0f;
    for (const auto& wave : waves)
        for (const auto& spawn : wave.spawns) farthest = std::max(farthest, glm::length(spawn.position));
    return farthest;
}

const HuntingLevelPlan& HuntingLevel(int number) {
    // Built once, on the first call; BuildPlans must not come back here while it runs. Number 0
    // gives level 1 and 99 gives level 60, and the returned reference stays valid until the
    // program ends.
    static const std::array<HuntingLevelPlan, kHuntingLevelCount> plans = BuildPlans();
    return plans[static_cast<std::size_t>(std::clamp(number, 1, kHuntingLevelCount) - 1)];
}

std::vector<int> HuntingTimeLimits() {
    std::vector<int> limits;
    for (int level = 1; level <= kHuntingLevelCount; ++level) limits.push_back(HuntingLevel(level).timeLimit);
    return limits;
}

std::string AnimalDisplayName(Species species) {
    switch (species) {
        case Species::Deer:
            return "Deer";
        case Species::Zebra:
            return "Zebra";
        case Species::Boar:
            return "Wild Boar";
        case Species::Lion:
            return "Lion";
        case Species::Alligator:
            return "Alligator";
        case Species::Hippo:
            return "Hippo";
        case Species::Rhino:
            return "Rhino";
        case Species::Elephant:
            return "Elephant";
    }
    return "Animal";
}

}  // namespace ws::scenes
