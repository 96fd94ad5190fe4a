/*
 * Turns the hunting catalogue's rows into the plans the scene builders work from, replacing
 * species and biome names by their enum values and throwing a CatalogueError that names file, row
 * and field when a name does not fit. Level lookups, time limits and the start-up check share one
 * cached list, which is derived again when the hunting, animal or biome catalogue in play changes.
 * Loading or putting a new catalogue in play resolves the given text directly, without touching
 * that cache.
 */
#include "scenes/HuntingLevels.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeCatalogue.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/GameplayControl.h"

namespace ws::scenes {

using animals::Species;

namespace {

using game::content::AnimalCatalogue;
using game::content::BiomeCatalogue;
using game::content::CatalogueError;
using game::content::HuntingCatalogue;
using game::content::HuntingLevelRow;

// Turns one row's names into the scene builders' species and biomes.
class RowResolver {
  public:
    // The file name is held as a view, not copied, so it must outlive the resolver. Resolve keeps
    // one just for the length of a single row.
    RowResolver(std::string_view file, int row) : file_(file), row_(row) {}

    Species SpeciesNamed(const std::string& name, const std::string& field) const {
        if (const std::optional<Species> species = animals::SpeciesByName(name)) return *species;
        throw CatalogueError::At(file_, row_, field, "unknown species \"" + name + "\"");
    }
    // A species the level places must live in the level's biome.
    Species Dweller(const std::string& name, const std::string& field, landscape::Biome biome) const {
        // The name is looked up before the biome is checked, so a misspelt species is reported as
        // unknown rather than as living elsewhere.
        const Species species = SpeciesNamed(name, field);
        if (!landscape::Fits(species, biome))
            throw CatalogueError::At(file_, row_, field,
                                     "\"" + name + "\" does not live in " + landscape::Look(biome).name +
                                         " (biomes.json lists who does)");
        return species;
    }
    landscape::Biome BiomeNamed(const std::string& name) const {
        if (const std::optional<landscape::Biome> biome = landscape::BiomeByName(name)) return *biome;
        throw CatalogueError::At(file_, row_, "biome", "unknown biome \"" + name + "\"");
    }

  private:
    std::string_view file_;
    int row_;
};

HerdPlan ResolveHerd(const game::content::HerdRow& row, const RowResolver& resolve, landscape::Biome biome) {
    HerdPlan herd;
    herd.species = resolve.Dweller(row.species, "herd.species", biome);
    herd.runners = row.runners;
    herd.extraRunners = row.extraRunners;
    herd.extraCondition = row.extraCondition;
    herd.distance = row.distance;
    herd.scrollSpeed = row.scrollSpeed;
    herd.sway = row.sway;
    return herd;
}

std::vector<WavePlan> ResolveWaves(const HuntingLevelRow& row, const RowResolver& resolve,
                                   landscape::Biome biome) {
    std::vector<WavePlan> waves;
    for (std::size_t w = 0; w < row.waves.size(); ++w) {
        WavePlan& wave = waves.emplace_back();
        for (std::size_t s = 0; s < row.waves[w].size(); ++s) {
            const game::content::SpawnRow& spawn = row.waves[w][s];
            // Both indices count from 0: the first spawn of the second wave is reported as
            // "waves[1][0].species".
            const std::string field = "waves[" + std::to_string(w) + "][" + std::to_string(s) + "].species";
            wave.spawns.push_back({resolve.Dweller(spawn.species, field, biome), spawn.position, spawn.yaw});
        }
    }
    return waves;
}

HuntingLevelPlan Resolve(const HuntingLevelRow& row, std::string_view file) {
    const RowResolver resolve(file, row.number);
    HuntingLevelPlan plan;
    plan.number = row.number;
    // The animal named here gives just the display name, so it is not held to the level's biome as
    // the placed species are.
    plan.animalName = AnimalDisplayName(resolve.SpeciesNamed(row.animal, "animal"));
    // Must come before the herd and the waves, whose species are checked against this biome.
    plan.biome = resolve.BiomeNamed(row.biome);
    plan.herd = row.herd;
    // On a level without a herd the herd row is not read, so its species goes unchecked and the
    // plan keeps HerdPlan's defaults.
    if (row.herd) plan.herdPlan = ResolveHerd(row.herdRow, resolve, plan.biome);
    plan.valleyRun = row.valleyRun;
    plan.waves = ResolveWaves(row, resolve, plan.biome);
    plan.playerPosition = row.playerPosition;
    plan.playerYaw = row.playerYaw;
    plan.toughness = row.toughness;
    plan.speed = row.speed;
    plan.timeLimit = row.timeLimit;
    return plan;
}

std::vector<HuntingLevelPlan> ResolveAll(const HuntingCatalogue& catalogue, std::string_view file) {
    std::vector<HuntingLevelPlan> plans;
    for (const HuntingLevelRow& row : catalogue.Rows()) plans.push_back(Resolve(row, file));
    return plans;
}

// The plans of the catalogue in play, derived again whenever another is put in play.
const std::vector<HuntingLevelPlan>& Plans() {
    static std::mutex deriving;
    static std::vector<HuntingLevelPlan> plans;
    static std::array<int, 3> builtFrom = {-1, -1, -1};
    const std::lock_guard<std::mutex> lock(deriving);
    // The plans hold species and biomes by row: another species or biome catalogue
    // in play is read again too.
    const std::array<int, 3> generation = {HuntingCatalogue::Generation(), AnimalCatalogue::Generation(),
                                           BiomeCatalogue::Generation()};
    // The generations were read before deriving, and are stored after it has succeeded. If a name
    // fails to resolve, the exception leaves the old plans and the old generations in place, and
    // the next call tries again.
    if (builtFrom != generation) {
        plans = ResolveAll(HuntingCatalogue::Current(), HuntingCatalogue::kFile);
        builtFrom = generation;
    }
    return plans;
}

}  // namespace

int HuntingLevelPlan::KillTarget() const {
    // A herd level's target comes from the game rules by level number. Otherwise each spawn point
    // counts as one kill: waves of 2 and 3 spawns give 5.
    if (herd) return game::GameplayControl::HerdKillTarget(number);
    int spawners = 0;
    for (const auto& wave : waves) spawners += static_cast<int>(wave.spawns.size());
    return spawners;
}

// Counts the spawn points of the waves alone; the herd's species does not enter into it.
int HuntingLevelPlan::PredatorCount() const {
    int predators = 0;
    for (const auto& wave : waves)
        for (const auto& spawn : wave.spawns) predators += animals::IsPredator(spawn.species) ? 1 : 0;
    return predators;
}

float HuntingLevelPlan::FarthestShot() const {
    // Allows 12 units beyond the herd's front row: a herd at the default distance of 35 gives 47.
    if (herd) return herdPlan.distance + 12.0f;
    // Spawn positions are relative to the player, so their length is the distance of the shot.
    // Without spawns the result is 0.
    float farthest = 0.0f;
    for (const auto& wave : waves)
        for (const auto& spawn : wave.spawns) farthest = std::max(farthest, glm::length(spawn.position));
    return farthest;
}

// The reference points into the cached list, so it holds until a change of catalogue makes a later
// call derive the plans again. Don't keep it across such a change.
const HuntingLevelPlan& HuntingLevel(int number) {
    const std::vector<HuntingLevelPlan>& plans = Plans();
    // With 20 plans, level 0 gives index 0 and level 25 gives index 19. The list must not be
    // empty, as clamp needs an upper bound no lower than 1.
    return plans[static_cast<std::size_t>(std::clamp(number, 1, static_cast<int>(plans.size())) - 1)];
}

std::vector<HuntingLevelPlan> LoadHuntingLevels(std::string_view json, std::string_view file) {
    return ResolveAll(HuntingCatalogue::Parse(json, file), file);
}

// Both the parsing and the resolving can throw, and both come before Use, so a bad text leaves the
// catalogue in play as it was. The plans resolved here are dropped; the next lookup derives its
// own.
void UseHuntingLevels(std::string_view json) {
    HuntingCatalogue catalogue = HuntingCatalogue::Parse(json);
    ResolveAll(catalogue, HuntingCatalogue::kFile);  // every name resolves before it is in play
    HuntingCatalogue::Use(std::move(catalogue));
}

// Deriving the plans is the check: an unresolved name throws from here. On success the cache is
// already filled for the first level lookup.
void CheckHuntingLevels() {
    Plans();
}

// Limits stand in catalogue order, so index 0 belongs to the first row.
std::vector<int> HuntingTimeLimits() {
    std::vector<int> limits;
    for (const HuntingLevelPlan& plan : Plans()) limits.push_back(plan.timeLimit);
    return limits;
}

std::string AnimalDisplayName(Species species) {
    return animals::Info(species).displayName;
}

}  // namespace ws::scenes
