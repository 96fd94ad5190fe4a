#include "kit/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/Autoplay.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::kit {

namespace {
constexpr std::uint32_t kSightMask = ~(1u << Weapon::kPlayerLayer);
// Within this angle (degrees) of the aim point the bot counts itself on target.
constexpr float kAimTolerance = 0.4f;

float AngleDelta(float from, float to) {
    return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}

DamageReceiver* ReceiverOf(const Collider& collider) {
    if (collider.gameObject().tag != kFleshTag) return nullptr;
    if (auto* part = collider.GetComponent<BodyPartReceiver>()) return part->Receiver();
    return collider.gameObject().GetComponentInParent<DamageReceiver>();
}

bool Threatening(const DamageReceiver& receiver) {
    const NpcAi* ai = receiver.Ai();
    return ai && (ai->State() == NpcState::Charge || ai->State() == NpcState::Attack);
}
}  // namespace

bool AutoplayBot::AimPointOf(const DamageReceiver& receiver, const Vec3& from, Vec3& point) const {
    // The part that hurts most first (a head), then the biggest.
    struct Part {
        Collider* collider;
        float multiplier;
    };
    std::vector<Part> parts;
    for (const Handle<GameObject>& zone : receiver.hitZones) {
        GameObject* object = zone.TryGet();
        if (!object || !object->activeInHierarchy() || object->tag != kFleshTag) continue;
        auto* collider = object->GetComponent<Collider>();
        if (!collider) continue;
        const auto* bodyPart = object->GetComponent<BodyPartReceiver>();
        parts.push_back({collider, bodyPart ? bodyPart->damageMultiplier : 1.0f});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        if (a.multiplier != b.multiplier) return a.multiplier > b.multiplier;
        return a.collider->BoundsRadius() > b.collider->BoundsRadius();
    });
    for (const Part& part : parts) {
        const Vec3 centre = part.collider->BoundsCenter();
        const Vec3 offset = centre - from;
        const float distance = glm::length(offset);
        if (distance < 0.01f || distance > maxRange) continue;
        RaycastHit hit;
        if (!Physics::Raycast(Ray{from, offset / distance}, hit, maxRange, kSightMask, TriggerQuery::Ignore))
            continue;
        if (ReceiverOf(*hit.collider) == &receiver) {
            point = centre;
            return true;
        }
    }
    return false;
}

DamageReceiver* AutoplayBot::PickTarget(Vec3& aimPoint) const {
    const MouseLook* view = look.TryGet();
    if (!view) return nullptr;
    const Vec3 from = view->transform().Position();
    DamageReceiver* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (DamageReceiver* receiver : gameObject().GetRuntime().FindComponents<DamageReceiver>()) {
        if (receiver->IsDead()) continue;
        Vec3 point;
        if (!AimPointOf(*receiver, from, point)) continue;
        // Whatever is coming for the player goes first.
        const float score = glm::length(point - from) - (Threatening(*receiver) ? 1000.0f : 0.0f);
        if (score < bestScore) {
            bestScore = score;
            best = receiver;
            aimPoint = point;
        }
    }
    return best;
}

void AutoplayBot::Update() {
    if (!IsAutoplay() || Time::TimeScale() <= 0.0f) return;
    if (!weapon) weapon = Handle<Weapon>(gameObject().GetComponentInChildren<Weapon>());
    if (!look) look = Handle<MouseLook>(gameObject().GetComponentInChildren<MouseLook>());
    if (!controller)
        controller = Handle<PlayerController>(gameObject().GetComponentInParent<PlayerController>());
    Weapon* gun = weapon.TryGet();
    MouseLook* view = look.TryGet();
    if (!gun || !view || !gun->IsActiveAndEnabled()) return;
    const float dt = Time::DeltaTime();

    retarget_ -= dt;
    DamageReceiver* current = target.TryGet();
    if (current && (current->IsDead() || !current->IsActiveAndEnabled())) current = nullptr;
    if (current && !AimPointOf(*current, view->transform().Position(), aimPoint_)) current = nullptr;
    if (!current || retarget_ <= 0.0f) {
        retarget_ = retargetSeconds;
        Vec3 point;
        if (DamageReceiver* picked = PickTarget(point); picked) {
            if (picked != current) settled_ = 0.0f;
            current = picked;
            aimPoint_ = point;
        }
    }
    target = Handle<DamageReceiver>(current);
    PlayerController* player = controller.TryGet();
    if (!current) {
        if (player && player->IsScoped()) player->SetScoped(false);
        if (gun->BulletsLeft() < gun->stats.magazineSize) gun->Reload();
        return;
    }
    if (player && !player->IsScoped()) player->SetScoped(true);

    const Vec2 wanted = view->AnglesTowards(aimPoint_);
    const float maxTurn = turnDegreesPerSecond * dt;
    const float yawStep = std::clamp(AngleDelta(view->Yaw(), wanted.x), -maxTurn, maxTurn);
    const float pitchStep = std::clamp(wanted.y - view->Pitch(), -maxTurn, maxTurn);
    view->SetAngles(view->Yaw() + yawStep, view->Pitch() + pitchStep);

    const float error =
        std::max(std::abs(AngleDelta(view->Yaw(), wanted.x)), std::abs(wanted.y - view->Pitch()));
    settled_ = error <= kAimTolerance ? settled_ + dt : 0.0f;
    if (gun->BulletsLeft() <= 0) {
        gun->Reload();
        return;
    }
    if (settled_ >= settleSeconds && gun->CanFire() && gun->TargetUnderCrosshair() == current) {
        if (gun->Fire()) ++shotsFired;
    }
}

}  // namespace ws::kit
