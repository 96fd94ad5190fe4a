#include "kit/Weapon.h"

#include <algorithm>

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
constexpr std::uint32_t kShotMask = ~(1u << Weapon::kPlayerLayer);
// Where the barrel of the held rifle ends, in the weapon object's space.
constexpr Vec3 kMuzzle{0.0f, 0.02f, 0.52f};
constexpr Color kFlashColor{3.0f, 2.4f, 1.2f, 1.0f};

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

void Weapon::SetStats(const WeaponStats& newStats) {
    stats = newStats;
    statsFromRules = false;
    bulletsLeft = std::min(bulletsLeft, stats.magazineSize);
    if (bulletsLeft <= 0 && !IsReloading()) bulletsLeft = stats.magazineSize;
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

float Weapon::SightRange() const {
    return std::min(stats.range, FogSight::HidingDistance(gameObject().GetRuntime()));
}

DamageReceiver* Weapon::TargetInSights() const {
    RaycastHit hit;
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
    if (audio && !fireClip.empty()) audio->PlayOneShot(fireClip);
    const Ray ray = AimRay();
    RaycastHit hit;
    lastShotHit = Physics::Raycast(ray, hit, stats.range, kShotMask, TriggerQuery::Ignore);
    const bool flesh = lastShotHit && hit.collider->gameObject().tag == kFleshTag;
    ShowShotEffects(lastShotHit ? &hit : nullptr, flesh);
    if (lastShotHit) {
        lastHit = hit;
        DamageReceiver* target = ReceiverOf(*hit.collider);
        Rules(gameObject().GetRuntime())
            .ShotLanded(hit.point, *hit.collider, target && target->IsAlive() ? target : nullptr);
        DeliverHit(hit, ray);
        NpcAi::ShotNear(hit.point, ray.origin);
    } else {
        NpcAi::ShotNear(ray.origin + ray.direction * std::min(stats.range, 60.0f), ray.origin);
    }
    return true;
}

void Weapon::ShowShotEffects(const RaycastHit* hit, bool flesh) {
    if (GameObject* flash = muzzleFlash.TryGet()) {
        flash->SetActive(true);
        flashTimer_ = muzzleFlashSeconds;
    }
    if (PlayerController* controller = PlayerController::instance.TryGet()) {
        controller->sway.Shot();
        if (MouseLook* look = controller->look.TryGet()) look->Kick(recoilDegrees);
    }
    if (hit && impactPuffs) ImpactPuff::Spawn(gameObject().GetRuntime(), hit->point, flesh);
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
