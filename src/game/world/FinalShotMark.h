#pragma once
// Where the final-shot bullet strikes the last animal. That animal died before the
// bullet was made and its hit zones no longer count as flesh, so the bullet would
// pass through it and the world would stay frozen: this small flesh-tagged trigger
// rides on the corpse, takes the blow, and brings normal time back as the kill would
// have. It sits where the killing shot struck, so the replay shows that shot. Shots
// and sight rays ignore triggers, so nothing else meets it.
#include "engine/Handle.h"
#include "engine/Math.h"
#include "kit/BodyPartReceiver.h"

namespace ws {
class Collider;
}

namespace ws::game {

class FinalShotMark : public kit::BodyPartReceiver {
  public:
    void LateUpdate() override;
    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                     bool isPlayer, bool isExplosion) override;
    kit::DamageReceiver* Receiver() const override { return nullptr; }

    // The corpse's collider it stays on while that is shown, at this point of it (in
    // the collider object's own frame): where the killing shot struck.
    Handle<Collider> follow;
    Vec3 localPoint{0.0f};
    bool struck = false;
};

}  // namespace ws::game
