#include "game/world/GunFire.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/ImpactPuff.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/Weapon.h"

namespace ws::game {

Handle<GameObject> GunFire::bulletTarget;

void GunFire::Start() {
    cameraMain = gameObject().GetRuntime().FindWithTag(kit::kMainCameraTag);
    cameraMain->GetComponent<Camera>()->cullingMask = 0;
    bulletshooter->PlayOneShot(shotsound);
    Time::SetTimeScale(kSlowTimeScale);
    // The killing shot's own puff would hang in the frozen air through the whole
    // flight; the replay throws up its own where it strikes.
    Runtime& runtime = gameObject().GetRuntime();
    for (kit::ImpactPuff* puff : runtime.FindComponents<kit::ImpactPuff>())
        if (!puff->gameObject().IsDestroyRequested()) runtime.Destroy(puff->gameObject());
    if (const std::optional<Vec3> wind = kit::Rules(runtime).BulletWind()) {
        // The replay flies as fast as the weapon in hand shoots.
        const std::vector<kit::Weapon*> weapons = runtime.FindComponents<kit::Weapon>();
        const float speed =
            weapons.empty() ? kit::WeaponStats{}.muzzleSpeed : weapons.front()->stats.muzzleSpeed;
        flight_.emplace(speed, *wind);
        start_ = transform().Position();
    }
}

void GunFire::Update() {
    const GameObject* target = bulletTarget.TryGet();
    if (!target) return;
    transform().SetPosition(NextPoint(transform().Position(), target->transform.Position()));
    TouchWhatItReaches();
}

Vec3 GunFire::NextPoint(const Vec3& position, const Vec3& goal) {
    if (!flight_) {
        const Vec3 offset = goal - position;
        if (glm::dot(offset, offset) <= kStep * kStep) return goal;
        return position + glm::normalize(offset) * kStep;
    }
    // Along the line from where the bullet left to the target, bent as the shot's
    // own flight is: the barrel held over by the drop at the target, the bullet
    // falling away from that line as it goes, and the wind's push the same way.
    const Vec3 chord = goal - start_;
    const float distance = glm::length(chord);
    if (distance - flown_ <= kStep || distance <= 0.0f) return goal;
    flown_ += kStep;
    const Vec3 along = chord / distance;
    const float share = flown_ / distance;
    const kit::Ballistics& path = *flight_;
    const float lift = path.Drop(distance) * share - path.Drop(flown_);
    const Vec3 push = path.Drift(flown_, along) - path.Drift(distance, along) * share;
    return start_ + along * flown_ + Vec3(0.0f, lift, 0.0f) + push;
}

void GunFire::TouchWhatItReaches() {
    if (once) return;
    const auto* trigger = GetComponent<Collider>();
    if (!trigger || !trigger->IsActiveAndEnabled()) return;
    const ColliderShape& shape = trigger->Shape();
    for (Collider* other : gameObject().GetRuntime().Physics().OverlapSphere(shape.center, shape.radius)) {
        // The sphere sits on the bullet's own collider, so the bullet itself is skipped.
        if (&other->gameObject() == &gameObject()) continue;
        OnTriggerEnter(*other);
        if (once) return;
    }
}

void GunFire::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag(kit::kFleshTag) || once) return;
    bulletModel->SetActive(false);
    bulletshooter->PlayOneShot(clipshoot);
    once = true;
    kit::ImpactPuff::Spawn(gameObject().GetRuntime(), transform().Position(), true);
    const Vec3 forward(0.0f, 0.0f, 1.0f);
    if (auto* receiver = object.GetComponent<kit::DamageReceiver>()) {
        receiver->ApplyDamage(kDamage, forward, forward, &transform(), true, false, nullptr, 0.0f);
    } else if (auto* part = object.GetComponent<kit::BodyPartReceiver>()) {
        part->ApplyDamage(kDamage, forward, forward, &transform(), true, false);
    }
    StartSequence(CleanUp());
}

Sequence GunFire::CleanUp() {
    co_await Wait(kCleanUpSeconds);
    // Sets all 32 layer bits; the mask from before Start is not kept.
    cameraMain->GetComponent<Camera>()->cullingMask = 0xFFFFFFFFu;
    gameObject().GetRuntime().Destroy(gameObject());
}

}  // namespace ws::game
