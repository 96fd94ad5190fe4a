/*
 * Keeps a count and a best shot per species in the store, and sorts the names of animal parts into
 * zones. RecordKill reads the old record through Read, so damaged values are already turned into
 * none before the new kill is compared with them. Both refuse a species that fails IsValidSpecies,
 * since its name becomes part of the store keys.
 */
#include "game/hunting/Trophies.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {

constexpr std::size_t kLongestSpeciesName = 32;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The parameter is unsigned because std::tolower is undefined for negative char values other
    // than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

ShotZone ZoneFromStore(int value) {
    // The range is checked before the cast, so a stored 7 becomes Unknown and not a zone without a
    // name.
    if (value < static_cast<int>(ShotZone::Unknown) || value > static_cast<int>(ShotZone::Head))
        return ShotZone::Unknown;
    return static_cast<ShotZone>(value);
}

bool IsBelievableShot(float metres) {
    return std::isfinite(metres) && metres > 0.0f && metres <= Trophies::kLongestBelievableShot;
}

}  // namespace

bool Trophies::IsValidSpecies(std::string_view species) {
    if (species.empty() || species.size() > kLongestSpeciesName) return false;
    return std::all_of(species.begin(), species.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

void Trophies::RecordKill(ProgressStore& store, std::string_view species, std::optional<float> distanceMetres,
                          ShotZone zone) {
    if (!IsValidSpecies(species)) {
        Log::Warning("Trophy not kept: the animal's species name '" + std::string(species) +
                     "' is no plain lower-case word");
        return;
    }
    const Trophy before = Read(store, species);
    // The count is written before the distance is looked at, so a kill without a measured shot
    // still counts; it saturates and cannot wrap round.
    store.SetInt(keys::TrophyTaken(species), SaturatingAdd(before.taken, 1));
    // Ties keep the older shot: with a best of 120 m, another at 120 m changes nothing, one at 121
    // m replaces it.
    if (!distanceMetres || !IsBelievableShot(*distanceMetres) || *distanceMetres <= before.bestShotMetres)
        return;
    // Distance and zone are written together so that they describe the same shot.
    store.SetFloat(keys::TrophyBestShot(species), *distanceMetres);
    store.SetInt(keys::TrophyBestZone(species), static_cast<int>(zone));
}

Trophy Trophies::Read(const ProgressStore& store, std::string_view species) {
    Trophy trophy;
    if (!IsValidSpecies(species)) return trophy;
    trophy.taken = std::max(0, store.GetInt(keys::TrophyTaken(species), 0));
    const float best = store.GetFloat(keys::TrophyBestShot(species), 0.0f);
    // The zone is read only beside a believable distance; otherwise both stay at their defaults.
    if (IsBelievableShot(best)) {
        trophy.bestShotMetres = best;
        trophy.bestShotZone = ZoneFromStore(store.GetInt(keys::TrophyBestZone(species), 0));
    }
    return trophy;
}

ShotZone Trophies::ZoneOfPart(std::string_view partName) {
    const std::string name = Lowered(partName);
    // The first match wins, so the order matters: a part named "body_leg" counts as Legs, not
    // Body.
    if (Contains(name, "head")) return ShotZone::Head;
    if (Contains(name, "heart") || Contains(name, "lung")) return ShotZone::Heart;
    if (Contains(name, "leg")) return ShotZone::Legs;
    if (Contains(name, "body")) return ShotZone::Body;
    return ShotZone::Unknown;
}

std::string Trophies::ZoneName(ShotZone zone) {
    switch (zone) {
        case ShotZone::Head:
            return "HEAD";
        case ShotZone::Heart:
            return "HEART";
        case ShotZone::Body:
            return "BODY";
        case ShotZone::Legs:
            return "LEGS";
        case ShotZone::Unknown:
            break;
    }
    return "";
}

}  // namespace ws::game
