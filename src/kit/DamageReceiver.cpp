/*
 * Keeps an NPC's hit points and runs its death once they reach zero. A surviving hit only alerts
 * the AI and updates the hit records. The killing hit goes on through the rules, the hit zones,
 * the death event and the corpse's push, and ends in Die.
 */
#include "kit/DamageReceiver.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"

namespace ws::kit {

void DamageReceiver::OnEnable() {
    // Every activation adds the bonus again: a re-activated NPC grows tougher.
    hitPoints += Rules(gameObject().GetRuntime()).ToughnessBonus();
    initialHitPoints = hitPoints;
}

NpcAi* DamageReceiver::Ai() const {
    return GetComponent<NpcAi>();
}

void DamageReceiver::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                 Transform* attacker, bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                                 float bodyForce) {
    if (hitPoints <= 0.0f) return;
    (void)isExplosion;
    NpcAi* ai = Ai();
    const Vec3 threat = attacker ? attacker->Position() : attackerPos;
    if (ai && ai->IsEnabled()) ai->Alert(threat, isPlayer);
    // Clamped, so 30 hit points less 160 damage leave 0, not -130.
    hitPoints = std::max(0.0f, hitPoints - damage);
    ++hitsTaken;
    lastHitDirection = attackDir;
    if (ai) ai->RecordAttackTime();
    if (hitPoints > 0.0f) return;

    Rules(gameObject().GetRuntime()).NpcKilled(*this);
    for (const Handle<GameObject>& zone : hitZones)
        if (GameObject* object = zone.TryGet()) object->tag = std::string(kUntaggedTag);
    // Reset before onDeath is raised, so a time scale set by a listener is not overwritten here.
    Time::SetTimeScale(1.0f);
    onDeath.Invoke("DamageReceiver.onDeath");
    if (ai && ai->voice) ai->voice->Stop();
    // Added to the body's present velocity; explosions pass no body, so they give no push here.
    if (hitBody && !hitBody->isKinematic) hitBody->velocity += attackDir * bodyForce;
    Die(attackDir);
}

void DamageReceiver::Die(const Vec3& attackDir) {
    (void)attackDir;
    // An NPC with an AI leaves its death to it; the animator flags are set here only without one.
    if (NpcAi* ai = Ai()) {
        ai->Die();
    } else if (auto* animator = GetComponent<Animator>()) {
        animator->SetBool("Run", false);
        animator->SetBool("Dead", true);
    }
}

}  // namespace ws::kit
