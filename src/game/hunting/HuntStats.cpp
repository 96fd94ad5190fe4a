/*
 * Keeps the running tally of a hunt and works out how far away a struck animal was and which zone
 * the shot met. HuntingRules reaches it through the shared instance handle; the overloads that
 * take a point and a collider derive distance and zone, then pass them to the plain ones. Update
 * adds the frame's time and compares the store's kill counter with the target. Once that is met,
 * shots and hits stop counting, while kills still go to Trophies.
 */
#include "game/hunting/HuntStats.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/AnimalWound.h"
#include "game/world/VitalZones.h"
#include "kit/PlayerController.h"

namespace ws::game {

Handle<HuntStats> HuntStats::instance;

float ShotTally::Accuracy() const {
    if (shots <= 0) return 0.0f;
    return std::clamp(static_cast<float>(hits) / static_cast<float>(shots), 0.0f, 1.0f);
}

void HuntStats::Awake() {
    instance = this;
}

void HuntStats::Update() {
    if (finished_) return;
    // A shot and its kill land in one frame: the frame's time still belongs to the hunt.
    tally_.seconds += Time::DeltaTime();
    // Only Update sets this, so shots and hits recorded earlier in the frame of the last kill
    // still count.
    finished_ = TargetMet();
}

bool HuntStats::TargetMet() const {
    const ProgressStore& store = gameObject().GetRuntime().Store();
    const int target = store.GetInt(keys::TotalEnemies, 0);
    // A missing target reads as 0; without the first test, 0 kills would meet it and end the hunt
    // on its first frame.
    return target > 0 && store.GetInt(keys::EnemyKilled, 0) >= target;
}

void HuntStats::RecordShot() {
    if (!finished_) ++tally_.shots;
}

void HuntStats::RecordHit(float distanceMetres, bool vital) {
    if (finished_) return;
    ++tally_.hits;
    if (vital) ++tally_.vitalHits;
    // The hit counts even when its distance is unusable; an infinite one would otherwise stay the
    // longest for good.
    if (std::isfinite(distanceMetres))
        tally_.longestHitMetres = std::max(tally_.longestHitMetres, std::max(0.0f, distanceMetres));
}

void HuntStats::RecordKill(std::string_view species, std::optional<float> distanceMetres, ShotZone zone) {
    Trophies::RecordKill(gameObject().GetRuntime().Store(), species, distanceMetres, zone);
}

std::optional<float> HuntStats::DistanceFromShooter(const Vec3& point) {
    const Camera* eye = nullptr;
    if (const kit::PlayerController* player = kit::PlayerController::instance.TryGet())
        eye = player->playerCamera.TryGet();
    if (!eye) eye = Camera::Main();
    if (!eye) return std::nullopt;
    return glm::length(point - eye->transform().Position());
}

namespace {

ShotZone FromVital(VitalZone zone) {
    switch (zone) {
        case VitalZone::Head:
            return ShotZone::Head;
        case VitalZone::Heart:
            return ShotZone::Heart;
        case VitalZone::Body:
            return ShotZone::Body;
        case VitalZone::Legs:
            return ShotZone::Legs;
        case VitalZone::None:
            break;
    }
    return ShotZone::Unknown;
}

}  // namespace

ShotZone HuntStats::ZoneStruck(const Vec3& point, const Collider& part) {
    // The heart lies inside the body's collider, so only the animal's zone boxes, met
    // along the line from the eye to the point, tell a heart shot from a body shot.
    const AnimalWound* wound = part.gameObject().GetComponentInParent<AnimalWound>();
    const SpeciesZones* zones = wound ? VitalZones::For(wound->species) : nullptr;
    const Camera* eye = nullptr;
    if (const kit::PlayerController* player = kit::PlayerController::instance.TryGet())
        eye = player->playerCamera.TryGet();
    if (!eye) eye = Camera::Main();
    if (zones && eye) {
        const Vec3 from = eye->transform().Position();
        const Vec3 along = point - from;
        // With the eye practically on the point there is no direction to normalise, so the part's
        // name decides.
        if (glm::length(along) > 1e-4f) {
            const Transform& body = wound->transform();
            const Quat toLocal = glm::inverse(body.Rotation());
            // The zones are tested in the animal's own space: the start goes there as a point, the
            // direction through the inverse rotation alone.
            const Ray local{body.InverseTransformPoint(from), glm::normalize(toLocal * along)};
            const ShotZone zone = FromVital(VitalZones::AlongRay(*zones, local).zone);
            if (zone != ShotZone::Unknown) return zone;
        }
    }
    return Trophies::ZoneOfPart(part.gameObject().name);
}

void HuntStats::RecordHit(const Vec3& point, const Collider& part) {
    // Without a camera the distance becomes 0, which counts the hit and leaves the longest one
    // unchanged.
    RecordHit(DistanceFromShooter(point).value_or(0.0f), Trophies::IsVital(ZoneStruck(point, part)));
}

void HuntStats::RecordKill(std::string_view species, const Collider* part, const Vec3& point) {
    if (!part) {
        RecordKill(species, std::nullopt, ShotZone::Unknown);
        return;
    }
    RecordKill(species, DistanceFromShooter(point), ZoneStruck(point, *part));
}

}  // namespace ws::game
