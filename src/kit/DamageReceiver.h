#pragma once
// The per-NPC damage receiver of the shooter kit:
//  - every activation adds the rules' toughness bonus to the hit points, and the
//    result becomes the initial hit points;
//  - a hit on a dead NPC is ignored, so every NPC is killed exactly once;
//  - the killing hit tells the rules (the game counts it), re-tags the hit zones "Untagged",
//    restores the time scale to 1, raises onDeath, stops the AI's voice and then
//    lets the corpse fall over (Animator "Dead", AI disabled).
// Scenes bind the animal's own death presentation (RunAnimal "Die") to onDeath.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace ws {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace ws

namespace ws::kit {

class NpcAi;

class DamageReceiver : public Component {
  public:
    void OnEnable() override;

    // Damage from any source: weapons, explosions, body parts, other NPCs, the final-shot bullet.
    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr, float bodyForce = 0.0f);

    bool IsDead() const { return hitPoints <= 0.0f; }
    bool IsAlive() const { return !IsDead(); }
    NpcAi* Ai() const;

    float hitPoints = 100.0f;
    float initialHitPoints = 100.0f;
    UiEvent onDeath;
    // Body objects (the "Flesh" colliders) re-tagged at the kill.
    std::vector<Handle<GameObject>> hitZones;
    // Name of the species or NPC type, for debug dumps.
    std::string npcType;
    // Push given to the corpse by the killing hit, along the attack direction.
    Vec3 lastHitDirection{0.0f};
    int hitsTaken = 0;

  private:
    void Die(const Vec3& attackDir);
};

}  // namespace ws::kit
