#include "kit/Weapon.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"
#include "kit/PlayerController.h"

namespace ws::kit {

namespace {
constexpr std::uint32_t kShotMask = ~(1u << Weapon::kPlayerLayer);

DamageReceiver* ReceiverOf(const Collider& collider) {
    if (collider.gameObject().tag != kFleshTag) return nullptr;
    if (auto* part = collider.GetComponent<BodyPartReceiver>()) return part->Receiver();
    return collider.gameObject().GetComponentInParent<DamageReceiver>();
}
}  // namespace

void Weapon::Start() {
    const KitRules& rules = Rules(gameObject().GetRuntime());
    autofire = rules.Autofire();
    if (statsFromRules) stats = rules.DefaultWeapon();
    bulletsLeft = stats.magazineSize;
    if (!audio) audio = Handle<AudioSource>(GetComponent<AudioSource>());
}

void Weapon::SetStats(const WeaponStats& newStats) {
    stats = newStats;
    statsFromRules = false;
    bulletsLeft = std::min(bulletsLeft, stats.magazineSize);
    if (bulletsLeft <= 0 && !IsReloading()) bulletsLeft = stats.magazineSize;
}

void Weapon::Update() {
    const float dt = Time::DeltaTime();
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (reloadTimer_ > 0.0f) {
        reloadTimer_ -= dt;
        if (reloadTimer_ <= 0.0f) {
            reloadTimer_ = 0.0f;
            bulletsLeft = stats.magazineSize;
        }
    }
    if (Time::TimeScale() > 0.0f) {
        ReadInput();
        if (autofire && CanFire() && TargetUnderCrosshair()) Fire();
        if (bulletsLeft <= 0 && !IsReloading()) Reload();
    }
    PublishBulletsLeft();
}

void Weapon::ReadInput() {
    if (Input::GetButtonDown("Fire1")) Fire();
    if (Input::GetKeyDown("R")) Reload();
    if (Input::GetMouseButtonDown(1)) {
        if (PlayerController* controller = PlayerController::instance.TryGet()) controller->ToggleScope();
    }
}

void Weapon::PublishBulletsLeft() const {
    if (PlayerController::instance) Rules(gameObject().GetRuntime()).BulletsLeft(bulletsLeft);
}

bool Weapon::CanFire() const {
    return IsActiveAndEnabled() && bulletsLeft > 0 && !IsReloading() && cooldown_ <= 0.0f &&
           Time::TimeScale() > 0.0f && AimCamera() != nullptr;
}

void Weapon::Reload() {
    if (IsReloading() || bulletsLeft >= stats.magazineSize) return;
    reloadTimer_ = std::max(0.01f, stats.reloadTime);
    if (audio && !reloadClip.empty()) audio->PlayOneShot(reloadClip);
}

Camera* Weapon::AimCamera() const {
    if (Camera* own = aimCamera.TryGet()) return own;
    if (PlayerController* controller = PlayerController::instance.TryGet())
        if (Camera* camera = controller->playerCamera.TryGet()) return camera;
    return Camera::Main();
}

Ray Weapon::AimRay() const {
    const Camera* camera = AimCamera();
    return camera ? camera->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f))
                  : Ray{transform().Position(), transform().Forward()};
}

DamageReceiver* Weapon::TargetUnderCrosshair() const {
    RaycastHit hit;
    if (!Physics::Raycast(AimRay(), hit, stats.range, kShotMask, TriggerQuery::Ignore)) return nullptr;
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
    if (audio && !fireClip.empty()) audio->PlayOneShot(fireClip);
    const Ray ray = AimRay();
    RaycastHit hit;
    lastShotHit = Physics::Raycast(ray, hit, stats.range, kShotMask, TriggerQuery::Ignore);
    if (lastShotHit) {
        lastHit = hit;
        DeliverHit(hit, ray);
        NpcAi::ShotNear(hit.point, ray.origin);
    } else {
        NpcAi::ShotNear(ray.origin + ray.direction * std::min(stats.range, 60.0f), ray.origin);
    }
    return true;
}

void Weapon::DeliverHit(const RaycastHit& hit, const Ray& ray) {
    GameObject& object = hit.collider->gameObject();
    if (object.tag != kFleshTag) return;
    ++fleshHits;
    Transform* attacker = &AimCamera()->transform();
    if (auto* part = object.GetComponent<BodyPartReceiver>()) {
        part->ApplyDamage(stats.damage, ray.direction, ray.origin, attacker, true, false);
    } else if (auto* receiver = object.GetComponentInParent<DamageReceiver>()) {
        receiver->ApplyDamage(stats.damage, ray.direction, ray.origin, attacker, true, false,
                              object.GetComponent<Rigidbody>(), 0.0f);
    }
}

}  // namespace ws::kit
