#pragma once
// What a player's shot does to an animal, by the zone it strikes (see VitalZones):
//  - head or heart: it dies at once, and the notice names the shot and its range;
//  - body: it is wounded: it runs (its brain takes the hit), bleeds a trail, slows
//    as it bleeds, and dies when bleedSeconds have run out or at the next hit, whatever
//    that hit strikes;
//  - legs: it is slowed for good.
// Damage is the weapon's times the zone's multiplier. The kill goes through the
// animal's damage receiver like any other, so it is counted once, however it comes.
// Every judged shot goes to the runtime's ShotOutcomeFeed.
//
// A herd's animal is carried by its herd: slowed, it drops back through the herd.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "game/world/VitalZones.h"

namespace ws::kit {
class DamageReceiver;
}

namespace ws::game {

class AnimalWound : public Component {
  public:
    struct Shot {
        VitalZone zone = VitalZone::None;
        float damage = 0.0f;
        // Metres from the attacker to where the shot struck.
        float distance = 0.0f;
    };

    // Before the damage: the zone a player's shot from `attackerPos` along `attackDir`
    // strikes, and what it deals. A ray that crosses no zone deals the body part's
    // plain `damage` × `partMultiplier` and judges nothing.
    Shot Judge(const Vec3& attackerPos, const Vec3& attackDir, float damage, float partMultiplier) const;
    // After the damage: wounds or slows a survivor, names a vital kill, tells the feed.
    void Struck(const Shot& shot, bool killed);

    void Update() override;

    bool IsBleeding() const { return bleeding_; }
    float BleedLeft() const { return bleedLeft_; }
    // 1 unhurt; below 1 the share of its speeds it keeps.
    float SpeedFactor() const { return speedFactor_; }
    int DropsOnGround() const;

    // The species' zones are looked up by this name; empty takes the receiver's NPC type.
    std::string species;
    float bleedSeconds = 10.0f;
    // The share of its speed a body wound leaves at first, and at the end of the bleeding.
    float woundSpeed = 0.75f;
    float bledSpeed = 0.45f;
    float legSpeed = 0.6f;
    // Metres per second a herd animal at no speed at all would drop back through its herd.
    float herdLagSpeed = 4.0f;
    // A drop of blood every trailSeconds while it bleeds; at most maxDrops lie on the ground.
    float trailSeconds = 0.3f;
    int maxDrops = 14;
    float dropSeconds = 18.0f;

  private:
    kit::DamageReceiver* Receiver() const;
    bool IsHerdMember() const;
    void Wound();
    void Slow(float factor);
    void Bleed(float dt);
    void DropBlood();
    void BleedOut();

    bool bleeding_ = false;
    float bleedLeft_ = 0.0f;
    float speedFactor_ = 1.0f;
    // The species' speeds before any slowing; walk below 0 until taken.
    float baseWalk_ = -1.0f;
    float baseRun_ = -1.0f;
    float dropTimer_ = 0.0f;
    std::vector<Handle<GameObject>> drops_;
    std::size_t nextDrop_ = 0;
};

}  // namespace ws::game
