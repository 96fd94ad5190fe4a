/*
 * Carries a hit on one body part to the receiver the whole animal shares. In ApplyDamage, hits
 * that are not the player's go on unscaled and end there; the player's are scaled or judged by
 * zone first, and may then sound the head shot. OnEnable looks up the rigid body passed along with
 * each hit and re-arms that sound.
 */
#include "game/world/Run_LocationDamage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "game/world/AnimalWound.h"
#include "kit/DamageReceiver.h"
#include "kit/NpcAi.h"
#include "kit/PlayClipAtPoint.h"

namespace ws::game {

void Run_LocationDamage::OnEnable() {
    myTransform = &transform();
    headShotState = false;
    thisRigidBody = Handle<Rigidbody>(GetComponent<Rigidbody>());
}

void Run_LocationDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                     Transform* attacker, bool isPlayer, bool isExplosion) {
    kit::DamageReceiver* receiver = CharacterDamageComponent.TryGet();
    if (!receiver) {
        Log::Warning(
            "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script "
            "component, "
            "please set reference in inspector.");
        return;
    }
    Rigidbody* body = thisRigidBody.TryGet();
    if (!isPlayer) {
        receiver->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, body,
                              damageForce);
        return;
    }
    // A shot (no blast) at an animal with zones deals what the zone it strikes says.
    AnimalWound* wound = isExplosion || receiver->IsDead() ? nullptr : receiver->GetComponent<AnimalWound>();
    // Judged before the damage is dealt, since the result sets its amount. Without a wound, 10
    // damage on a part with multiplier 2 deals 20.
    const AnimalWound::Shot shot = wound
                                       ? wound->Judge(attackerPos, attackDir, damage, damageMultiplier)
                                       : AnimalWound::Shot{VitalZone::None, damage * damageMultiplier, 0.0f};
    receiver->ApplyDamage(shot.damage, attackDir, attackerPos, attacker, true, isExplosion, body,
                          damageForce);
    // The wound was looked up only for a receiver still alive, so if it is dead here, it died
    // during this hit.
    if (wound) wound->Struck(shot, receiver->IsDead());
    const Vec3 position = (myTransform ? *myTransform : transform()).Position();
    // Hit points are read after the damage above. The limit is strict: a kill from 14.9 units away
    // can play the clip, one from exactly 15 cannot.
    if (!headShot.empty() && !headShotState && receiver->hitPoints <= 0.0f &&
        glm::length(position - attackerPos) < kHeadShotRange && !isExplosion) {
        kit::PlayClipAtPoint(headShot, position, 0.6f, 0.0f, 1.0f, 1.0f, 500.0f);
        headShotState = true;
    }
}

void Run_LocationDamage::OnCollisionEnter(const Collision& collision) {
    Collider* other = collision.collider;
    if (!other) return;
    auto* part = other->GetComponent<kit::BodyPartReceiver>();
    if (!part) return;
    kit::NpcAi* ai = part->Ai();
    // Parts of an NPC whose AI is still enabled go on colliding as usual.
    if (!ai || ai->IsEnabled()) return;
    if (auto* own = GetComponent<Collider>()) Physics::IgnoreCollision(*other, *own);
}

}  // namespace ws::game
