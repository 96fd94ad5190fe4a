#include "game/hunting/HuntStats.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/progress/ProgressKeys.h"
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
    finished_ = TargetMet();
}

bool HuntStats::TargetMet() const {
    const ProgressStore& store = gameObject().GetRuntime().Store();
    const int target = store.GetInt(keys::TotalEnemies, 0);
    return target > 0 && store.GetInt(keys::EnemyKilled, 0) >= target;
}

void HuntStats::RecordShot() {
    if (!finished_) ++tally_.shots;
}

void HuntStats::RecordHit(float distanceMetres, bool vital) {
    if (finished_) return;
    ++tally_.hits;
    if (vital) ++tally_.vitalHits;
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

void HuntStats::RecordHit(const Vec3& point, const Collider& part) {
    const ShotZone zone = Trophies::ZoneOfPart(part.gameObject().name);
    RecordHit(DistanceFromShooter(point).value_or(0.0f), Trophies::IsVital(zone));
}

void HuntStats::RecordKill(std::string_view species, const Collider* part, const Vec3& point) {
    if (!part) {
        RecordKill(species, std::nullopt, ShotZone::Unknown);
        return;
    }
    RecordKill(species, DistanceFromShooter(point), Trophies::ZoneOfPart(part->gameObject().name));
}

}  // namespace ws::game
