#pragma once
// A running animal's body part: forwards hits to the animal's damage receiver,
// scaling player hits by the part's multiplier, and plays the head-shot sound once
// per activation for a close killing shot. On an animal with a wound (AnimalWound),
// a player's shot deals what the vital zone it strikes says instead.
#include <string>

#include "engine/Handle.h"
#include "kit/BodyPartReceiver.h"

namespace ws {
class Rigidbody;
class Transform;
}  // namespace ws

namespace ws::game {

class Run_LocationDamage : public kit::BodyPartReceiver {
  public:
    // Closer than this, a killing shot on a part with a head-shot clip plays it.
    static constexpr float kHeadShotRange = 15.0f;

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                     bool isPlayer, bool isExplosion) override;
    kit::DamageReceiver* Receiver() const override { return CharacterDamageComponent.TryGet(); }
    bool HeadShotPlayed() const { return headShotState; }

    Handle<kit::DamageReceiver> CharacterDamageComponent;
    // damageMultiplier (1) and damageForce (2.75) come from the kit's body part.
    std::string headShot;

  private:
    bool headShotState = false;
    Transform* myTransform = nullptr;
    Handle<Rigidbody> thisRigidBody;
};

}  // namespace ws::game
