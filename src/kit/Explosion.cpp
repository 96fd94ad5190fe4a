/*
 * Gathers the living receivers whose colliders touch the sphere, then damages each of them once,
 * at full strength whatever the distance.
 */
#include "kit/Explosion.h"

#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"

namespace ws::kit {

int Explode(const Vec3& center, float radius, float damage, Transform* attacker, bool isPlayer) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return 0;
    std::vector<DamageReceiver*> hit;
    std::set<DamageReceiver*> seen;
    for (Collider* collider : runtime->Physics().OverlapSphere(center, radius)) {
        DamageReceiver* receiver = nullptr;
        // A body part names its receiver directly; when it has none, the collider's parents are
        // searched.
        if (auto* part = collider->GetComponent<BodyPartReceiver>()) receiver = part->Receiver();
        if (!receiver) receiver = collider->gameObject().GetComponentInParent<DamageReceiver>();
        // An NPC with five colliders in range is found five times, but the set lets it in once.
        if (receiver && receiver->IsAlive() && seen.insert(receiver).second) hit.push_back(receiver);
    }
    for (DamageReceiver* receiver : hit) {
        Vec3 direction = receiver->transform().Position() - center;
        // A receiver exactly at the centre has no direction to normalize, so it is pushed straight
        // up.
        direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : Vec3(0, 1, 0);
        receiver->ApplyDamage(damage, direction, center, attacker, isPlayer, true, nullptr, 0.0f);
    }
    return static_cast<int>(hit.size());
}

}  // namespace ws::kit
