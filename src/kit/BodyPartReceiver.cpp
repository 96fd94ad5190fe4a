#include "kit/BodyPartReceiver.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/DamageReceiver.h"
#include "kit/HeadShotNotice.h"
#include "kit/KitRules.h"

namespace ws::kit {

void BodyPartReceiver::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                   Transform* attacker, bool isPlayer, bool isExplosion) {
    DamageReceiver* target = Receiver();
    if (!target) return;
    // A head shot counts, and is announced, only when it kills: a head hit the target
    // lives through is no head-shot kill.
    const bool headShot = head && isPlayer && !isExplosion && target->IsAlive();
    const float dealt = isPlayer ? damage * damageMultiplier : damage;
    target->ApplyDamage(dealt, attackDir, attackerPos, attacker, isPlayer, isExplosion,
                        GetComponent<Rigidbody>(), damageForce);
    if (headShot && target->IsDead()) {
        Runtime& runtime = gameObject().GetRuntime();
        Rules(runtime).HeadShot(*target);
        HeadShotNotice::Announce(runtime);
    }
}

NpcAi* BodyPartReceiver::Ai() const {
    DamageReceiver* target = Receiver();
    return target ? target->Ai() : nullptr;
}

}  // namespace ws::kit
