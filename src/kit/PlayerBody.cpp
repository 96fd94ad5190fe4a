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

void PlayerBody::ApplyDamage(float damage, const Vec3& attackerPosition) {
    if (dead_ || damage <= 0.0f) return;
    hitPoints -= damage;
    lastDamageTime = Time::TimeSinceStart();
    lastAttackerPosition = attackerPosition;
    if (hitPoints < 1.0f) {
        hitPoints = 0.0f;
        dead_ = true;
        Rules(gameObject().GetRuntime()).PlayerKilled(*this);
    }
}

}  // namespace ws::kit
