/*
 * Takes damage off the player's hit points, notes when, where from and by whom, then reports the
 * hit to the rules, and after it the death.
 */
#include "kit/PlayerBody.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/KitRules.h"

namespace ws::kit {

Handle<PlayerBody> PlayerBody::instance;

void PlayerBody::Awake() {
    instance = Handle<PlayerBody>(this);
}

void PlayerBody::ApplyDamage(float damage, const Vec3& attackerPosition, GameObject* attacker) {
    if (dead_ || damage <= 0.0f) return;
    hitPoints -= damage;
    lastDamageTime = Time::TimeSinceStart();
    lastAttackerPosition = attackerPosition;
    lastAttacker = attacker ? Handle<GameObject>(*attacker) : Handle<GameObject>();
    // With 20.5 points, a hit of 20 leaves 0.5, which counts as dead and becomes 0.
    const bool killed = hitPoints < 1.0f;
    if (killed) {
        hitPoints = 0.0f;
        dead_ = true;
    }
    KitRules& rules = Rules(gameObject().GetRuntime());
    rules.PlayerHurt(*this, damage, attacker);
    if (killed) {
        rules.PlayerKilled(*this);
    }
}

}  // namespace ws::kit
