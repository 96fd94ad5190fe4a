#include "kit/BodyPartReceiver.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "kit/DamageReceiver.h"

namespace ws::kit {

void BodyPartReceiver::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                   Transform* attacker, bool isPlayer, bool isExplosion) {
    DamageReceiver* target = Receiver();
    if (!target) return;
    const float dealt = isPlayer ? damage * damageMultiplier : damage;
    target->ApplyDamage(dealt, attackDir, attackerPos, attacker, isPlayer, isExplosion,
                        GetComponent<Rigidbody>(), damageForce);
}

NpcAi* BodyPartReceiver::Ai() const {
    DamageReceiver* target = Receiver();
    return target ? target->Ai() : nullptr;
}

}  // namespace ws::kit
