/*
 * Turns the trigger, pulled by key or by autofire, into ray shots and deals out what they strike.
 * Update runs the timers, then the bullets in flight, then input and autofire, so a reload that
 * ends in a frame can be followed by a shot in the same one. Fire casts the straight part of a
 * shot; a hit goes to Land, and with a wind a miss may become a Flight that AdvanceFlights carries
 * on until it lands or runs out. There is no reloading flag: reloadTimer_ above zero is the state.
 */
#include "kit/Weapon.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/FogSight.h"
#include "kit/ImpactPuff.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerController.h"

namespace ws::kit {

namespace {
// All layer bits but bit 8, so a ray from the player's own camera passes through the player's
// colliders.
constexpr std::uint32_t kShotMask = ~(1u << Weapon::kPlayerLayer);
// Where the barrel of the held rifle ends, in the weapon object's space.
constexpr Vec3 kMuzzle{0.0f, 0.02f, 0.52f};
constexpr Color kFlashColor{3.0f, 2.4f, 1.2f, 1.0f};

// An untagged collider gives null even below a DamageReceiver. A body part is asked before the
// parents are searched; DeliverHit picks in the same order, so keep the two alike.
DamageReceiver* ReceiverOf(const Collider& collider) {
    if (collider.gameObject().tag != kFleshTag) return nullptr;
    if (auto* part = collider.GetComponent<BodyPartReceiver>()) return part->Receiver();
    return collider.gameObject().GetComponentInParent<DamageReceiver>();
}
}  // namespace

void Weapon::Start() {
    const KitRules& rules = Rules(gameObject().GetRuntime());
    autofire = rules.Autofire();
    FogSight::Of(gameObject().GetRuntime());  // made now, not in the middle of play
    // SetStats clears statsFromRules, so stats a holder set before this ran are kept.
    if (statsFromRules) stats = rules.DefaultWeapon();
    bulletsLeft = stats.magazineSize;
    if (!audio) audio = Handle<AudioSource>(GetComponent<AudioSource>());
    if (!muzzleFlash) MakeMuzzleFlash();
}

void Weapon::MakeMuzzleFlash() {
    GameObject& flash = gameObject().GetRuntime().CreateObject("MuzzleFlash", &gameObject());
    flash.layer = gameObject().layer;
    flash.transform.localPosition = kMuzzle;
    flash.transform.localScale = Vec3(0.06f, 0.06f, 0.1f);
    auto& mesh = flash.AddComponent<MeshRenderer>();
    mesh.mesh = "sphere";
    mesh.material->name = "muzzle_flash";
    mesh.material->color = kFlashColor;
    flash.SetActive(false);
    muzzleFlash = Handle<GameObject>(flash);
}

// Carries the rounds over, but no more than the new magazine holds: once a shot has been fired, 4
// rounds stay 4 in a magazine of 8, and 7 become 5 in a magazine of 5. A reload under way goes on,
// and Update then fills to the new size.
void Weapon::SetStats(const WeaponStats& newStats) {
    stats = newStats;
    statsFromRules = false;
    bulletsLeft = std::min(bulletsLeft, stats.magazineSize);
    // The gun the level hands over comes loaded: a 6-round rifle does not start at 5.
    if ((bulletsLeft <= 0 || shotsFired == 0) && !IsReloading()) bulletsLeft = stats.magazineSize;
}

void Weapon::Update() {
    const float dt = Time::DeltaTime();
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (flashTimer_ > 0.0f) {
        flashTimer_ -= dt;
        if (flashTimer_ <= 0.0f)
            if (GameObject* flash = muzzleFlash.TryGet()) flash->SetActive(false);
    }
    if (reloadTimer_ > 0.0f) {
        reloadTimer_ -= dt;
        if (reloadTimer_ <= 0.0f) {
            reloadTimer_ = 0.0f;
            bulletsLeft = stats.magazineSize;
        }
    }
    // Before the input, so a bullet fired below first moves in the next frame.
    AdvanceFlights(dt);
    if (Time::TimeScale() > 0.0f) {
        ReadInput();
        if (autofire) Autofire(dt);
        if (bulletsLeft <= 0 && !IsReloading()) Reload();
    }
    PublishBulletsLeft();
}

// A glance across an animal is no aim: the reticle must stay on the same body,
// through the scope, before the trigger goes by itself.
void Weapon::Autofire(float dt) {
    const PlayerController* controller = PlayerController::instance.TryGet();
    DamageReceiver* target = controller && controller->IsScoped() ? TargetInSights() : nullptr;
    // A new body, or none, starts the count afresh. With 0.35 seconds to wait and frames of 0.1,
    // the dwell goes 0, 0.1, 0.2, 0.3, 0.4 and the shot comes on the fifth frame. A shot does not
    // reset it: the next one at the same body waits only for CanFire.
    if (!target || target != dwellTarget_.TryGet()) {
        dwellTarget_ = Handle<DamageReceiver>(target);
        dwell_ = 0.0f;
        return;
    }
    dwell_ += dt;
    if (dwell_ >= autofireDwellSeconds && CanFire()) Fire();
}

void Weapon::ReadInput() {
    if (Input::GetButtonDown("Fire1")) Fire();
    if (Input::GetActionDown(InputAction::Reload)) Reload();
    if (Input::GetActionDown(InputAction::Scope)) {
        if (PlayerController* controller = PlayerController::instance.TryGet()) controller->ToggleScope();
    }
}

void Weapon::PublishBulletsLeft() const {
    if (PlayerController::instance)
        Rules(gameObject().GetRuntime()).Magazine(bulletsLeft, stats.magazineSize, IsReloading());
}

bool Weapon::CanFire() const {
    return IsActiveAndEnabled() && bulletsLeft > 0 && !IsReloading() && cooldown_ <= 0.0f &&
           Time::TimeScale() > 0.0f && AimCamera() != nullptr;
}

void Weapon::Reload() {
    if (IsReloading() || bulletsLeft >= stats.magazineSize) return;
    // With a reload time of zero the timer would stay at 0, IsReloading would be false and Update
    // would not fill the magazine; the floor of 0.01 prevents that.
    reloadTimer_ = std::max(0.01f, stats.reloadTime);
    if (audio && !reloadClip.empty()) audio->PlayOneShot(reloadClip);
}

Camera* Weapon::AimCamera() const {
    if (Camera* own = aimCamera.TryGet()) return own;
    if (PlayerController* controller = PlayerController::instance.TryGet())
        if (Camera* camera = controller->playerCamera.TryGet()) return camera;
    return Camera::Main();
}

// The weapon's own forward serves callers that ask while there is no camera; Fire does not get
// this far then, since CanFire needs one.
Ray Weapon::AimRay() const {
    const Camera* camera = AimCamera();
    return camera ? camera->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f))
                  : Ray{transform().Position(), transform().Forward()};
}

float Weapon::SightRange() const {
    return std::min(stats.range, FogSight::HidingDistance(gameObject().GetRuntime()));
}

DamageReceiver* Weapon::TargetInSights() const {
    RaycastHit hit;
    // Only the nearest hit counts, so a rock or a dead body in front hides a living one behind it.
    if (!Physics::Raycast(AimRay(), hit, SightRange(), kShotMask, TriggerQuery::Ignore)) return nullptr;
    DamageReceiver* receiver = ReceiverOf(*hit.collider);
    return receiver && receiver->IsAlive() ? receiver : nullptr;
}

bool Weapon::Fire() {
    if (!CanFire()) {
        if (bulletsLeft <= 0 && audio && !emptyClip.empty()) audio->PlayOneShot(emptyClip);
        return false;
    }
    --bulletsLeft;
    cooldown_ = stats.fireInterval;
    ++shotsFired;
    Rules(gameObject().GetRuntime()).ShotFired();
    if (audio && !fireClip.empty()) audio->PlayOneShot(fireClip);
    // Taken before ShowShotEffects kicks the view, so the recoil moves the next shot and not this
    // one.
    const Ray ray = AimRay();
    const std::optional<Vec3> wind = Rules(gameObject().GetRuntime()).BulletWind();
    // With a wind the instant ray stops at the zero range, and the Flight made below starts from
    // there to cover the rest.
    const float straight = wind ? std::min(stats.range, Ballistics::kZeroRange) : stats.range;
    RaycastHit hit;
    lastShotHit = Physics::Raycast(ray, hit, straight, kShotMask, TriggerQuery::Ignore);
    ShowShotEffects();
    if (lastShotHit) {
        Land(hit, ray, stats.damage);
        return true;
    }
    // Nothing is struck yet, so the warning goes to a point on the line of fire, at most 60 from
    // the shooter. A bullet that flies on warns again where it lands.
    NpcAi::ShotNear(ray.origin + ray.direction * std::min(stats.range, 60.0f), ray.origin);
    if (wind && stats.range > straight)
        flights_.push_back(
            Flight{ray, straight, stats.range, stats.damage, Ballistics(stats.muzzleSpeed, *wind)});
    return true;
}

void Weapon::Land(const RaycastHit& hit, const Ray& ray, float damage) {
    const bool flesh = hit.collider->gameObject().tag == kFleshTag;
    if (impactPuffs) ImpactPuff::Spawn(gameObject().GetRuntime(), hit.point, flesh);
    lastHit = hit;
    // Looked up before DeliverHit: after the damage, a body killed by this bullet would no longer
    // be alive and the rules would get null for it.
    DamageReceiver* target = ReceiverOf(*hit.collider);
    Rules(gameObject().GetRuntime())
        .ShotLanded(hit.point, *hit.collider, target && target->IsAlive() ? target : nullptr);
    DeliverHit(hit, ray, damage);
    NpcAi::ShotNear(hit.point, ray.origin);
}

void Weapon::AdvanceFlights(float dt) {
    if (dt <= 0.0f) return;
    // What a landing sets off may fire again: it adds to a fresh list, not the one walked.
    std::vector<Flight> going = std::move(flights_);
    flights_.clear();
    for (Flight& flight : going)
        if (!Advance(flight, dt)) flights_.push_back(flight);
}

bool Weapon::Advance(Flight& flight, float dt) {
    // Short straight pieces follow the curve closely enough for a body's width.
    constexpr float kPiece = 20.0f;
    // Progress is a distance, cut at the reach. At a speed of 800 and a dt of 0.05 the goal lies
    // 40 further on, so the loop casts two pieces of 20, each from where the last one ended, and
    // leaves no gap between them.
    const float goal = std::min(flight.reach, flight.flown + flight.path.Speed() * dt);
    while (flight.flown < goal) {
        const float next = std::min(goal, flight.flown + kPiece);
        const Vec3 from = flight.path.PointAt(flight.aim, flight.flown);
        const Vec3 to = flight.path.PointAt(flight.aim, next);
        const float length = glm::length(to - from);
        flight.flown = next;
        // A zero length gives no direction to divide out; flown has already moved on, so the loop
        // still ends.
        if (length <= 0.0f) continue;
        const Ray piece{from, (to - from) / length};
        RaycastHit hit;
        if (Physics::Raycast(piece, hit, length, kShotMask, TriggerQuery::Ignore)) {
            lastShotHit = true;
            // It strikes as hard as the weapon that fired it, whatever is in hand now.
            Land(hit, Ray{flight.aim.origin, piece.direction}, flight.damage);
            return true;
        }
    }
    return flight.flown >= flight.reach;
}

void Weapon::ShowShotEffects() {
    if (GameObject* flash = muzzleFlash.TryGet()) {
        flash->SetActive(true);
        flashTimer_ = muzzleFlashSeconds;
    }
    if (PlayerController* controller = PlayerController::instance.TryGet()) {
        controller->sway.Shot();
        if (MouseLook* look = controller->look.TryGet()) look->Kick(stats.recoilDegrees);
    }
}

void Weapon::DeliverHit(const RaycastHit& hit, const Ray& ray, float damage) {
    GameObject& object = hit.collider->gameObject();
    if (object.tag != kFleshTag) return;
    // Goes by the tag alone, so a hit on a dead body counts too.
    ++fleshHits;
    // A bullet still flying when the camera went strikes for the weapon itself.
    Camera* camera = AimCamera();
    Transform* attacker = camera ? &camera->transform() : &transform();
    if (auto* part = object.GetComponent<BodyPartReceiver>()) {
        part->ApplyDamage(damage, ray.direction, ray.origin, attacker, true, false);
    } else if (auto* receiver = object.GetComponentInParent<DamageReceiver>()) {
        receiver->ApplyDamage(damage, ray.direction, ray.origin, attacker, true, false,
                              object.GetComponent<Rigidbody>(), 0.0f);
    }
}

}  // namespace ws::kit
