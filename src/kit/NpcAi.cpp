/*
 * Runs one animal as a state machine: it grazes and strolls by timer until a shot, an alert or,
 * for a predator, a player close by sends it into flight or into a charge that ends in bites.
 * Update calls Think, which runs the current state's method; those methods move through
 * MoveTowards, and Update then puts the animal on the ground. Graze, HeadsUp and Flee share
 * stateTimer_, so whoever enters one of them must refill it. Herd members stay in their own state
 * until Die, whose Dead state is final.
 */
#include "kit/NpcAi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/FogSight.h"
#include "kit/KitRules.h"
#include "kit/PlayerBody.h"

namespace ws::kit {

namespace {
// A fleeing animal gives up this far from where it first stood, so herds stay in the level,
// and this far short of where the fog would hide it from the hunter, so he can follow it.
constexpr float kRoamLimit = 90.0f;
constexpr float kFogEdgeMargin = 20.0f;
// MoveTowards counts a point as reached within this distance.
constexpr float kArriveDistance = 0.5f;
// Steer adds 0.4 seconds of travel to this, so at speed 5 the probe reaches 4.5 ahead.
constexpr float kSteerLookAhead = 2.5f;
constexpr float kSteerProbeHeight = 0.6f;
constexpr float kSteerProbeRadius = 0.4f;

Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}
}  // namespace

NpcAi::NpcAi() {
    Bind("Die", &NpcAi::Die);
}

void NpcAi::Awake() {
    if (!animator) animator = Handle<Animator>(GetComponent<Animator>());
    if (!voice) voice = Handle<AudioSource>(GetComponent<AudioSource>());
}

void NpcAi::Start() {
    // Levels below 1 count as 1, where both factors are exactly 1; level 3 adds twice the gain.
    const int level = std::max(1, Rules(gameObject().GetRuntime()).Difficulty());
    levelFactor_ = 1.0f + speedGainPerLevel * static_cast<float>(level - 1);
    awarenessFactor_ = 1.0f + awarenessGainPerLevel * static_cast<float>(level - 1);
    home = transform().Position();
    // home moves when a flight ends or a predator stalks, while origin_ keeps the first place, so
    // the roam limit does not creep along with the animal.
    origin_ = home;
    if (herdMember) {
        state_ = NpcState::Herd;
        SetRunning(true);
        return;
    }
    state_ = NpcState::Graze;
    // The random wait keeps animals that start together from strolling off in step.
    stateTimer_ = Random::Range(1.0f, 4.0f);
}

void NpcAi::Update() {
    if (state_ == NpcState::Dead) return;
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    Think(dt);
    // MoveTowards leaves the height alone, so it is corrected after every Think. A herd member's
    // height is not touched here.
    if (!herdMember) {
        Vec3 position = transform().Position();
        position.y = Physics::GroundHeight(position.x, position.z, groundHeight);
        transform().SetPosition(position);
    }
}

void NpcAi::Think(float dt) {
    // Counts down in every state, so an animal that breaks off to chase has its next bite ready in
    // time.
    attackCooldown_ = std::max(0.0f, attackCooldown_ - dt);
    Vec3 player;
    if (state_ == NpcState::Herd) {
        // Carried by the herd; a hostile one still bites whoever comes within reach.
        // (A calm herd's animals never look where the player is: there are many.)
        if (IsHostile() && PlayerPosition(player) &&
            glm::length(Flat(player - transform().Position())) <= attackReach)
            Attack(dt);
        return;
    }
    const bool playerAlive = PlayerPosition(player);
    // With no living player the huge distance fails every reach and awareness test.
    const float playerDistance = playerAlive ? glm::length(Flat(player - transform().Position())) : 1e9f;
    // Checked ahead of the switch, so a predator that notices the player acts on it in the same
    // frame, even if it was fleeing from something else.
    if (temper == NpcTemper::Predator && playerAlive && playerDistance <= EffectiveAwareness() &&
        !IsChargingPlayer())
        TurnOnPlayer();
    switch (state_) {
        case NpcState::Graze:
            Graze(dt);
            break;
        case NpcState::Wander:
            Wander(dt);
            break;
        case NpcState::HeadsUp:
            HeadsUp(dt);
            break;
        case NpcState::Flee:
            Flee(dt);
            break;
        case NpcState::Charge:
            // Coming within reach is not enough to bite: the warning stand-off must have run out
            // too, and until then Charge keeps the animal waiting.
            if (!playerAlive) {
                state_ = NpcState::Graze;
                stateTimer_ = 2.0f;
            } else if (playerDistance <= attackReach && standOff_ <= 0.0f) {
                state_ = NpcState::Attack;
                Attack(dt);
            } else {
                Charge(dt);
            }
            break;
        case NpcState::Attack:
            if (!playerAlive) {
                state_ = NpcState::Graze;
                stateTimer_ = 2.0f;
            } else if (playerDistance > attackReach * 1.3f) {
                state_ = NpcState::Charge;
            } else {
                Attack(dt);
            }
            break;
        case NpcState::Herd:
        case NpcState::Dead:
            break;
    }
}

void NpcAi::Graze(float dt) {
    SetRunning(false);
    stateTimer_ -= dt;
    if (stateTimer_ > 0.0f) return;
    PickWanderPoint();
    state_ = NpcState::Wander;
}

void NpcAi::Wander(float dt) {
    SetRunning(false);
    if (MoveTowards(wanderPoint_, walkSpeed, dt)) {
        state_ = NpcState::Graze;
        stateTimer_ = Random::Range(2.0f, 6.0f);
    }
}

void NpcAi::HeadsUp(float dt) {
    SetRunning(false);
    // Only turns towards the threat while the timer runs; the flight itself begins on the next
    // frame.
    FaceDirection(Flat(threat_ - transform().Position()), dt);
    stateTimer_ -= dt;
    if (stateTimer_ > 0.0f) return;
    state_ = NpcState::Flee;
    stateTimer_ = fleeSeconds;
}

void NpcAi::Flee(float dt) {
    SetRunning(true);
    stateTimer_ -= dt;
    const Vec3 position = transform().Position();
    Vec3 away = Flat(position - threat_);
    // Standing right on the threat leaves no direction to normalize, so the animal runs the way it
    // faces.
    if (glm::length(away) < 0.01f) away = Flat(transform().Forward());
    Vec3 player;
    const bool lostInFog =
        PlayerPosition(player) && glm::length(Flat(position - player)) >
                                      FogSight::HidingDistance(gameObject().GetRuntime()) - kFogEdgeMargin;
    // With a hiding distance of 120 the flight ends once the player is more than 100 away. Without
    // a living player only the timer and the roam limit end it.
    const bool tooFar = glm::length(Flat(position - origin_)) > kRoamLimit || lostInFog;
    if (stateTimer_ <= 0.0f || tooFar) {
        // Later strolls start from here; with the old home the animal would walk back towards what
        // frightened it.
        home = position;
        state_ = NpcState::Graze;
        stateTimer_ = Random::Range(2.0f, 4.0f);
        SetRunning(false);
        return;
    }
    // The point is set 10 ahead afresh each frame, so it gives a direction and is not itself
    // reached.
    MoveTowards(position + glm::normalize(away) * 10.0f, EffectiveRunSpeed(), dt);
}

void NpcAi::Charge(float dt) {
    Vec3 player;
    if (!PlayerPosition(player)) return;
    // The animal stands and faces the player until the stand-off has run down, then runs.
    if (standOff_ > 0.0f) {
        standOff_ -= dt;
        SetRunning(false);
        FaceDirection(Flat(player - transform().Position()), dt);
        return;
    }
    SetRunning(true);
    MoveTowards(player, EffectiveRunSpeed(), dt);
}

void NpcAi::TurnOnPlayer() {
    // Without this, further shots or alerts during a charge would restart the stand-off and play
    // the clip again.
    if (IsChargingPlayer()) return;
    state_ = NpcState::Charge;
    chargeStart_ = Time::TimeSinceStart();
    standOff_ = 0.0f;
    Vec3 player;
    if (PlayerPosition(player)) {
        const float run = glm::length(Flat(player - transform().Position())) - attackReach;
        const float speed = std::max(EffectiveRunSpeed(), 0.1f);
        // The wait tops the run up to the warning time: with a lead of 3 seconds, a run of 10 at
        // speed 5 takes 2, so it stands for 1. A run longer than the lead starts at once.
        standOff_ = std::max(0.0f, kWarningLeadSeconds - std::max(run, 0.0f) / speed);
    }
    if (voice && !attackClip.empty()) voice->PlayOneShot(attackClip);
}

// Does not measure the distance itself; Think calls it only for a player close enough to bite.
void NpcAi::Attack(float dt) {
    (void)dt;
    Vec3 player;
    if (!PlayerPosition(player)) return;
    SetRunning(false);
    // Passing a whole second lets the animal turn by up to turnDegreesPerSecond in one frame, so
    // it faces the player as it bites.
    if (!herdMember) FaceDirection(Flat(player - transform().Position()), 1.0f);
    if (attackCooldown_ > 0.0f) return;
    attackCooldown_ = attackInterval;
    ++attacksDealt;
    if (voice && !attackClip.empty()) voice->PlayOneShot(attackClip);
    // The instance can be used directly, because PlayerPosition has just found a living body
    // through it.
    PlayerBody::instance->ApplyDamage(attackDamage, transform().Position(), &gameObject());
}

void NpcAi::PickWanderPoint() {
    const float angle = Random::Range(0.0f, 6.2831853f);
    // Strolls cover at least 0.3 of the radius: with a radius of 10 they end 3 to 10 from home.
    const float distance = Random::Range(wanderRadius * 0.3f, wanderRadius);
    const Vec3 offset(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance);
    Vec3 player;
    if (temper == NpcTemper::Predator && PlayerPosition(player)) {
        // A predator out of sight of the hunter stalks towards him, one stroll at a time.
        const Vec3 position = transform().Position();
        const Vec3 toPlayer = Flat(player - position);
        if (glm::length(toPlayer) > 0.01f) {
            // The step is capped at the radius: with a radius of 10 and the player 40 away, home
            // moves 10 closer and the stroll ends within 3 of it. A nearer player becomes the new
            // home himself.
            home = position + glm::normalize(toPlayer) * std::min(glm::length(toPlayer), wanderRadius);
            wanderPoint_ = home + offset * 0.3f;
            return;
        }
    }
    wanderPoint_ = home + offset;
}

bool NpcAi::MoveTowards(const Vec3& point, float speed, float dt) {
    const Vec3 position = transform().Position();
    Vec3 toPoint = Flat(point - position);
    const float distance = glm::length(toPoint);
    // Returning here also keeps the division below away from a zero distance.
    if (distance <= kArriveDistance) return true;
    toPoint /= distance;
    const Vec3 heading = Steer(toPoint, speed);
    FaceDirection(heading, dt);
    // Capped at the distance left, so a long frame does not overshoot the point.
    const float step = std::min(distance, speed * dt);
    // Moves along the heading at once, even while the body is still turning towards it.
    transform().SetPosition(position + heading * step);
    return distance - step <= kArriveDistance;
}

Vec3 NpcAi::Steer(const Vec3& direction, float speed) const {
    // An empty mask switches avoidance off.
    if (obstacleMask == 0) return direction;
    // A probe at knee height: over the grass, under the crowns, into trunks and rocks.
    const float look = kSteerLookAhead + speed * 0.4f;
    const Vec3 from = transform().Position() + Vec3(0.0f, kSteerProbeHeight, 0.0f);
    RaycastHit hit;
    if (!Physics::SphereCast(Ray{from, direction}, kSteerProbeRadius, hit, look, obstacleMask,
                             TriggerQuery::Ignore))
        return direction;
    // Turn away from the side the obstacle is on, more the closer it is; try the other
    // side when that way is blocked too.
    const Vec3 toHit = Flat(hit.point - from);
    // The sign of the flat cross product tells the side. Heading along +z with the hit at x 1
    // gives -1, and a turn of -45 degrees then points to x -0.71, away from it.
    const float side = direction.x * toHit.z - direction.z * toHit.x >= 0.0f ? 1.0f : -1.0f;
    // The gentle turn is tried before the sharp one on the free side, then both on the other; the
    // first clear probe wins.
    for (const float sign : {side, -side}) {
        for (const float degrees : {45.0f, 80.0f}) {
            const float a = glm::radians(degrees) * sign;
            const Vec3 turned(direction.x * std::cos(a) + direction.z * std::sin(a), 0.0f,
                              -direction.x * std::sin(a) + direction.z * std::cos(a));
            RaycastHit blocked;
            if (!Physics::SphereCast(Ray{from, turned}, kSteerProbeRadius, blocked, look, obstacleMask,
                                     TriggerQuery::Ignore))
                return turned;
        }
    }
    // With all four ways blocked the animal keeps the direction it asked for.
    return direction;
}

void NpcAi::FaceDirection(const Vec3& direction, float dt) {
    // A zero direction has no angle, so the heading stays.
    if (glm::length(direction) < 0.001f) return;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    const float current = glm::degrees(std::atan2(transform().Forward().x, transform().Forward().z));
    // Wraps the difference so the turn goes the short way round: from -170 to 170 the raw 340
    // becomes -20. Adding 540 keeps the value given to fmod positive.
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = turnDegreesPerSecond * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    // Built from the yaw alone, so any tilt the body had is dropped.
    transform().SetRotation(EulerDegrees(Vec3(0.0f, current + delta, 0.0f)));
}

void NpcAi::SetRunning(bool running) {
    if (Animator* anim = animator.TryGet()) anim->SetBool("Run", running);
}

// False for a missing, dead or inactive player, and then out is left untouched; callers must test
// the result before reading it.
bool NpcAi::PlayerPosition(Vec3& out) const {
    PlayerBody* body = PlayerBody::instance.TryGet();
    if (!body || body->IsDead() || !body->gameObject().activeInHierarchy()) return false;
    out = body->transform().Position();
    return true;
}

// Grazers flee from any threat at once, without the heads-up pause. The other tempers flee only
// from threats that are not the player's and charge when he is the cause. A herd member stays with
// its herd and at most becomes provoked.
void NpcAi::Alert(const Vec3& threatPosition, bool byPlayer) {
    if (state_ == NpcState::Dead) return;
    threat_ = threatPosition;
    if (state_ == NpcState::Herd) {
        if (temper != NpcTemper::Grazer && byPlayer) provoked_ = true;
        return;
    }
    if (temper == NpcTemper::Grazer || !byPlayer) {
        state_ = NpcState::Flee;
        stateTimer_ = fleeSeconds;
        return;
    }
    provoked_ = true;
    TurnOnPlayer();
}

void NpcAi::Startle(const Vec3& threatPosition) {
    if (state_ == NpcState::Dead || state_ == NpcState::Herd) return;
    threat_ = threatPosition;
    if (temper == NpcTemper::Predator) {
        TurnOnPlayer();
        return;
    }
    // An animal already looking up keeps its timer; if each shot refilled it, steady fire would
    // hold it on the spot.
    if (state_ == NpcState::Charge || state_ == NpcState::Attack || state_ == NpcState::HeadsUp) return;
    if (IsCalm()) {
        state_ = NpcState::HeadsUp;
        stateTimer_ = headsUpSeconds;
        return;
    }
    state_ = NpcState::Flee;
    stateTimer_ = fleeSeconds;
}

namespace {
// Flat distance from a point to the path of a shot.
float DistanceToPath(const Vec3& at, const Vec3& from, const Vec3& to) {
    const Vec3 path = Flat(to - from);
    // This is the squared length, so the division below gives a fraction of the path. For a shot
    // from (0, 0) to (0, 100) and an animal at (5, 40), 4000 / 10000 gives 0.4, and the distance
    // is 5.
    const float length = glm::dot(path, path);
    // The clamp measures animals behind the shooter or past the end to the nearer end point. A
    // path of no length counts as its start.
    const float along =
        length > 0.0f ? std::clamp(glm::dot(Flat(at - from), path) / length, 0.0f, 1.0f) : 0.0f;
    return glm::length(Flat(at - from) - path * along);
}
}  // namespace

// Works in two passes: first each animal judges the shot by its own hearing, then the fright
// spreads to calm neighbours.
void NpcAi::ShotNear(const Vec3& point, const Vec3& shooterPosition) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return;
    const std::vector<NpcAi*> all = runtime->FindComponents<NpcAi>();
    std::vector<Vec3> frightened;
    std::vector<NpcAi*> calm;
    for (NpcAi* ai : all) {
        if (ai->state_ == NpcState::Dead || ai->state_ == NpcState::Herd) continue;
        const Vec3 at = ai->transform().Position();
        // Heard within half the awareness range of the point hit, or close to the shot's path.
        // With an awareness of 60 the first range is 30.
        const bool heard = glm::length(Flat(at - point)) <= ai->EffectiveAwareness() * 0.5f ||
                           DistanceToPath(at, shooterPosition, point) <= kCrackDistance;
        if (heard) {
            ai->Startle(shooterPosition);
            frightened.push_back(at);
        } else if (ai->IsCalm() && ai->temper != NpcTemper::Predator) {
            calm.push_back(ai);
        }
    }
    // The calm ones near a frightened one go with it.
    for (NpcAi* ai : calm) {
        const Vec3 at = ai->transform().Position();
        // Animals startled in this pass are not added to the list, so one shot's fright spreads a
        // single step and does not run on from neighbour to neighbour.
        for (const Vec3& other : frightened)
            if (glm::length(Flat(at - other)) <= kHerdRadius) {
                ai->Startle(shooterPosition);
                break;
            }
    }
}

void NpcAi::RecordAttackTime() {
    attackTime = Time::TimeSinceStart();
}

void NpcAi::LieOnGround() {
    // A herd member's body is left at the place and tilt it has.
    if (herdMember) return;
    Vec3 normal(0, 1, 0);
    Vec3 position = transform().Position();
    position.y = Physics::GroundHeight(position.x, position.z, groundHeight, &normal);
    transform().SetPosition(position);
    // The body settles into the slope: its up turns to the ground's, its heading kept.
    if (normal.y > 0.0f && normal.y < 0.9999f)
        transform().SetRotation(Quat(Vec3(0, 1, 0), glm::normalize(normal)) * transform().Rotation());
}

void NpcAi::Die() {
    // Update, Alert, Startle and ShotNear all check for this state, so nothing they do can set a
    // dead animal moving again.
    state_ = NpcState::Dead;
    // Looks the animator up afresh when the handle is empty, as it is before Awake has run.
    if (Animator* anim = animator ? animator.TryGet() : GetComponent<Animator>()) {
        anim->SetBool("Run", false);
        anim->SetBool("Dead", true);
    }
    // Clears any speed left, so the body does not slide on after death.
    if (auto* body = GetComponent<Rigidbody>()) body->velocity = Vec3(0.0f);
    LieOnGround();
    SetEnabled(false);
}

}  // namespace ws::kit
