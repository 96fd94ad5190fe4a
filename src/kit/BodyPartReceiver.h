#pragma once
// A body part of an NPC: sits on a collider tagged "Flesh" and forwards hits to the
// NPC's damage receiver. Player hits are scaled by the part's multiplier (a head
// counts more than a leg). Game code may derive its own body parts from it; the
// kit's weapons reach every body part through this class. A part flagged as the head
// tells the rules (and the HUD's notices) of every player's shot that strikes it
// and kills its NPC; an explosion is no shot.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Rigidbody;
class Transform;
}  // namespace ws

namespace ws::kit {

class DamageReceiver;
class NpcAi;

class BodyPartReceiver : public Component {
  public:
    virtual void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion);
    // The receiver this part forwards to; null when it was never set or is gone.
    virtual DamageReceiver* Receiver() const { return receiver.TryGet(); }
    NpcAi* Ai() const;

    Handle<DamageReceiver> receiver;
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    bool head = false;
};

}  // namespace ws::kit
