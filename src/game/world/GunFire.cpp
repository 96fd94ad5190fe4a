#include "game/world/GunFire.h"

#include <glm/geometric.hpp>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/ImpactPuff.h"
#include "kit/KitTags.h"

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
}

void GunFire::Update() {
    const GameObject* target = bulletTarget.TryGet();
    if (!target) return;
    const Vec3 position = transform().Position();
    const Vec3 goal = target->transform.Position();
    const Vec3 offset = goal - position;
    if (glm::dot(offset, offset) <= kStep * kStep) {
        transform().SetPosition(goal);
    } else {
        transform().SetPosition(position + glm::normalize(offset) * kStep);
    }
    TouchWhatItReaches();
}

void GunFire::TouchWhatItReaches() {
    if (once) return;
    const auto* trigger = GetComponent<Collider>();
    if (!trigger || !trigger->IsActiveAndEnabled()) return;
    const ColliderShape& shape = trigger->Shape();
    for (Collider* other : gameObject().GetRuntime().Physics().OverlapSphere(shape.center, shape.radius)) {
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
    cameraMain->GetComponent<Camera>()->cullingMask = 0xFFFFFFFFu;
    gameObject().GetRuntime().Destroy(gameObject());
}

}  // namespace ws::game
