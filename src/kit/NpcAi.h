#pragma once
// The kit's animal brain. Grazers graze and wander around their home and flee from
// shots and hits; predators stalk the player once they notice him, charge and bite
// within reach; defenders (the big animals) graze like grazers but charge whoever
// hurt them. Speeds and awareness grow with the rules' difficulty. A disabled AI is a
// corpse's: it moves nothing and attacks nobody.
//
// An animal that turns on the player gives him a fair chance: it calls out, and
// when it stands so near that its run would reach him sooner than
// kWarningLeadSeconds, it first stands its ground, facing him, for the difference.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "kit/KitTags.h"

namespace ws {
class Animator;
class AudioSource;
}  // namespace ws

namespace ws::kit {

enum class NpcTemper { Grazer, Predator, Defender };
enum class NpcState { Graze, Wander, Flee, Charge, Attack, Herd, Dead, HeadsUp };

class NpcAi : public Component {
  public:
    NpcAi();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Someone hurt this NPC: grazers run from the threat, predators and defenders turn on it.
    void Alert(const Vec3& threatPosition, bool byPlayer);
    // A shot from `shooterPosition` landed at `point`: every living NPC within half its
    // awareness of the point, or within kCrackDistance of the shot's path, startles, and
    // so do the calm ones within kHerdRadius of a startled one.
    static void ShotNear(const Vec3& point, const Vec3& shooterPosition);
    static constexpr float kCrackDistance = 6.0f;
    static constexpr float kHerdRadius = 15.0f;
    void RecordAttackTime();
    // The kit's plain death: the animal stops, its Animator shows "Dead", the AI switches off.
    void Die();

    NpcState State() const { return state_; }
    // Running at the player or biting him (a herd's animals are carried, never running at him).
    bool IsChargingPlayer() const { return state_ == NpcState::Charge || state_ == NpcState::Attack; }
    // Scaled time at which it last turned on the player; negative before.
    float ChargeStartTime() const { return chargeStart_; }
    // Seconds from turning on the player to the first bite, at the least.
    static constexpr float kWarningLeadSeconds = 2.5f;
    bool IsHostile() const { return temper == NpcTemper::Predator || provoked_; }
    // Run speed and awareness after the level bonus (valid from the first frame on).
    float EffectiveRunSpeed() const { return runSpeed * levelFactor_; }
    float EffectiveAwareness() const { return awareness * awarenessFactor_; }

    NpcTemper temper = NpcTemper::Grazer;
    // Herd animals are carried by their herd object: they show the run and never move themselves.
    bool herdMember = false;
    float walkSpeed = 1.2f;
    float runSpeed = 7.0f;
    float turnDegreesPerSecond = 270.0f;
    // Distance at which a predator notices the player and a grazer notices a shot.
    float awareness = 30.0f;
    float wanderRadius = 12.0f;
    float fleeSeconds = 6.0f;
    // Seconds a startled animal stands, head up, before it runs.
    float headsUpSeconds = 0.6f;
    float attackReach = 2.2f;
    float attackDamage = 20.0f;
    float attackInterval = 1.0f;
    // Fraction added to the run speed per level, and to the awareness.
    float speedGainPerLevel = 0.015f;
    float awarenessGainPerLevel = 0.01f;
    // Where no landscape ground lies under the animal, it stands at this height.
    float groundHeight = 0.0f;
    // Layers whose colliders the animal steers round; 0 walks straight through all.
    std::uint32_t obstacleMask = (1u << kCoverLayer) | (1u << kSmallPropsLayer);

    Handle<Animator> animator;
    // The animal's voice (calls, growls); stopped at the kill.
    Handle<AudioSource> voice;
    std::string attackClip;
    // Scaled time of the last hit taken; negative before the first.
    float attackTime = -1.0f;
    int attacksDealt = 0;
    Vec3 home{0.0f};

  private:
    void Think(float dt);
    void Graze(float dt);
    void Wander(float dt);
    void HeadsUp(float dt);
    void Flee(float dt);
    void Charge(float dt);
    void Attack(float dt);
    void Startle(const Vec3& threatPosition);
    bool IsCalm() const { return state_ == NpcState::Graze || state_ == NpcState::Wander; }
    // Starts the charge at the player (calling out, and standing first when he is near).
    void TurnOnPlayer();
    void PickWanderPoint();
    bool MoveTowards(const Vec3& point, float speed, float dt);
    // The way to go towards `direction` that no obstacle blocks within a few strides.
    Vec3 Steer(const Vec3& direction, float speed) const;
    void FaceDirection(const Vec3& direction, float dt);
    void SetRunning(bool running);
    void LieOnGround();
    bool PlayerPosition(Vec3& out) const;

    NpcState state_ = NpcState::Graze;
    float stateTimer_ = 0.0f;
    float attackCooldown_ = 0.0f;
    float chargeStart_ = -1.0f;
    // Seconds it still stands before running at the player.
    float standOff_ = 0.0f;
    float levelFactor_ = 1.0f;
    float awarenessFactor_ = 1.0f;
    bool provoked_ = false;
    Vec3 threat_{0.0f};
    Vec3 wanderPoint_{0.0f};
    Vec3 origin_{0.0f};
};

}  // namespace ws::kit
