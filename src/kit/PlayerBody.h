#pragma once
// The player's body: 100 hit points, damage from attacking animals, and the death
// flag "PlayerKill" = 1 written once when the hit points fall below 1. Every hit
// and who dealt it go to the rules.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::kit {

class PlayerBody : public Component {
  public:
    static Handle<PlayerBody> instance;

    void Awake() override;
    void ApplyDamage(float damage, const Vec3& attackerPosition = Vec3(0.0f), GameObject* attacker = nullptr);
    bool IsDead() const { return dead_; }

    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;
    // Scaled time of the last hit taken; negative before the first.
    float lastDamageTime = -1.0f;
    Vec3 lastAttackerPosition{0.0f};
    Handle<GameObject> lastAttacker;

  private:
    bool dead_ = false;
};

}  // namespace ws::kit
