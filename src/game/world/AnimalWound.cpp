/*
 * Decides what a shot does to an animal and plays out the wound over time. Judge only computes the
 * zone, distance and damage; Struck then applies the outcome, starting a bleed, slowing the animal
 * or announcing a kill, and publishes it. While the animal bleeds, Update slows it further, leaves
 * a trail of drops and finally kills it. Judge reads the bleeding state that earlier calls to
 * Struck have left, so a shot is judged before it is applied.
 */
#include "game/world/AnimalWound.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/presentation/VitalShotNotice.h"
#include "game/world/BloodDrop.h"
#include "game/world/RunAnimal.h"
#include "game/world/ShotOutcomeFeed.h"
#include "kit/DamageReceiver.h"
#include "kit/NpcAi.h"

namespace ws::game {

namespace {
// Under a running herd the ground scrolls by: its drops go with it and soon.
constexpr float kHerdDropSeconds = 2.5f;
constexpr float kDropSize = 0.28f;
// Added at random on top of kDropSize, so drops measure from 0.28 to 0.42.
constexpr float kDropSizeSpread = 0.14f;
constexpr float kDropScatter = 0.25f;
// Over the drawn ground, whose triangles lie a little off the true height.
constexpr float kDropLift = 0.06f;
}  // namespace

kit::DamageReceiver* AnimalWound::Receiver() const {
    return GetComponent<kit::DamageReceiver>();
}

bool AnimalWound::IsHerdMember() const {
    const kit::NpcAi* ai = GetComponent<kit::NpcAi>();
    return ai && ai->herdMember;
}

int AnimalWound::DropsOnGround() const {
    return static_cast<int>(std::count_if(drops_.begin(), drops_.end(), [](const Handle<GameObject>& drop) {
        const GameObject* object = drop.TryGet();
        return object && !object->IsDestroyRequested();
    }));
}

AnimalWound::Shot AnimalWound::Judge(const Vec3& attackerPos, const Vec3& attackDir, float damage,
                                     float partMultiplier) const {
    // The answer when no zone is hit: the ordinary damage for the part, with no distance.
    Shot shot{VitalZone::None, damage * partMultiplier, 0.0f};
    const kit::DamageReceiver* receiver = Receiver();
    const SpeciesZones* zones =
        VitalZones::For(!species.empty() ? species : (receiver ? receiver->npcType : std::string()));
    // A direction of almost no length cannot be normalised, so it counts as hitting no zone.
    if (!receiver || receiver->IsDead() || !zones || glm::length(attackDir) < 1e-6f) return shot;
    const Transform& own = transform();
    const Quat toLocal = glm::inverse(own.Rotation());
    // The zones are laid out in the animal's own space, so the shot is brought there instead of
    // moving each zone into the world.
    const Ray local{own.InverseTransformPoint(attackerPos), glm::normalize(toLocal * attackDir)};
    const ZoneHit hit = VitalZones::AlongRay(*zones, local);
    if (hit.zone == VitalZone::None) return shot;
    shot.zone = hit.zone;
    // The hit distance belongs to the animal's own space, so the point is taken back to the world
    // and measured from the shooter there.
    shot.distance =
        glm::length(own.TransformPoint(local.origin + local.direction * hit.distance) - attackerPos);
    // The zone's multiplier replaces partMultiplier rather than adding to it: with damage 40, a
    // part at 2 would give 80, but a zone at 1.5 gives 60.
    shot.damage = damage * VitalZones::DamageMultiplier(hit.zone);
    // A vital shot, or any hit on one already bleeding, leaves it no hit points.
    if (VitalZones::KillsAtOnce(hit.zone) || bleeding_)
        shot.damage = std::max(shot.damage, receiver->hitPoints);
    return shot;
}

void AnimalWound::Struck(const Shot& shot, bool killed) {
    if (shot.zone == VitalZone::None) return;
    Runtime& runtime = gameObject().GetRuntime();
    const kit::DamageReceiver* receiver = Receiver();
    if (killed) {
        bleeding_ = false;
        const std::string_view title = VitalZones::ShotTitle(shot.zone);
        if (!title.empty())
            VitalShotNotice::Announce(runtime, VitalShotNotice::NoticeText(title, shot.distance));
    } else if (shot.zone == VitalZone::Body) {
        Wound();
    } else if (shot.zone == VitalZone::Legs) {
        // A leg hit slows without starting a bleed; min keeps it from speeding up an animal that
        // is already slower.
        Slow(std::min(speedFactor_, legSpeed));
    }
    ShotOutcomeFeed::Of(runtime).Publish(
        {shot.zone, shot.distance, killed, receiver ? receiver->npcType : species});
}

void AnimalWound::Wound() {
    // A second body hit does not restart the clock, which would put off the death.
    if (bleeding_) return;
    bleeding_ = true;
    bleedLeft_ = bleedSeconds;
    // Zero makes the first drop fall on the next bleeding frame.
    dropTimer_ = 0.0f;
    Slow(std::min(speedFactor_, woundSpeed));
}

void AnimalWound::Slow(float factor) {
    kit::NpcAi* ai = GetComponent<kit::NpcAi>();
    // A negative base means the speeds have not been read yet. They are taken once, so later
    // factors scale the original: from 4, a factor of 0.5 and then 0.4 gives 1.6, not 0.8.
    if (ai && baseWalk_ < 0.0f) {
        baseWalk_ = ai->walkSpeed;
        baseRun_ = ai->runSpeed;
    }
    speedFactor_ = std::clamp(factor, 0.0f, 1.0f);
    if (ai) {
        ai->walkSpeed = baseWalk_ * speedFactor_;
        ai->runSpeed = baseRun_ * speedFactor_;
    }
}

void AnimalWound::Update() {
    // An unhurt animal costs a frame nothing.
    if (!bleeding_ && speedFactor_ >= 1.0f) return;
    const kit::DamageReceiver* receiver = Receiver();
    if (!receiver || receiver->IsDead()) {
        bleeding_ = false;
        return;
    }
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    if (bleeding_) Bleed(dt);
    // Bleed may just have killed the animal, so its state is checked again before it is moved.
    if (speedFactor_ < 1.0f && IsHerdMember() && !gameObject().IsDestroyRequested()) {
        // Backwards in its own space: a herd's animals face the hunter.
        Transform& own = transform();
        // With herdLagSpeed 5 and a factor of 0.6 it falls back 2 units a second.
        own.localPosition += own.localRotation * Vec3(0.0f, 0.0f, -herdLagSpeed * (1.0f - speedFactor_) * dt);
    }
}

void AnimalWound::Bleed(float dt) {
    bleedLeft_ -= dt;
    // The longer it bleeds, the slower it goes.
    const float bled = 1.0f - std::clamp(bleedLeft_ / std::max(bleedSeconds, 0.01f), 0.0f, 1.0f);
    // Runs from woundSpeed to bledSpeed as the time goes: at 0.7 and 0.3 with 60 percent gone, the
    // factor is 0.46.
    Slow(std::min(speedFactor_, woundSpeed + (bledSpeed - woundSpeed) * bled));
    dropTimer_ -= dt;
    if (dropTimer_ <= 0.0f) {
        dropTimer_ = trailSeconds;
        DropBlood();
    }
    if (bleedLeft_ <= 0.0f) BleedOut();
}

void AnimalWound::DropBlood() {
    // Also keeps the modulo below from dividing by zero.
    if (maxDrops <= 0) return;
    if (drops_.size() < static_cast<std::size_t>(maxDrops)) drops_.resize(static_cast<std::size_t>(maxDrops));
    // The slots are used in a circle, so with three of them the fourth drop takes the first one's
    // place.
    Handle<GameObject>& slot = drops_[nextDrop_ % drops_.size()];
    ++nextDrop_;
    // The oldest drop makes room: the trail never holds more than maxDrops.
    if (GameObject* old = slot.TryGet(); old && !old->IsDestroyRequested())
        gameObject().GetRuntime().Destroy(*old);
    const Vec3 at = transform().Position();
    Vec3 point(at.x + Random::Range(-kDropScatter, kDropScatter), at.y,
               at.z + Random::Range(-kDropScatter, kDropScatter));
    const bool herd = IsHerdMember();
    Vec3 slide(0.0f);
    if (herd) {
        const RunAnimal* run = GetComponent<RunAnimal>();
        // Points the drop's slide backwards at the herd's backSpeed; without a RunAnimal it stays
        // where it falls.
        slide = -transform().Forward() * (run ? run->backSpeed : 0.0f);
    } else {
        point.y = Physics::GroundHeight(point.x, point.z, at.y);
    }
    point.y += kDropLift;
    BloodDrop& drop =
        BloodDrop::Spawn(gameObject().GetRuntime(), point, kDropSize + Random::Range(0.0f, kDropSizeSpread),
                         herd ? kHerdDropSeconds : dropSeconds, slide);
    slot = Handle<GameObject>(drop.gameObject());
}

void AnimalWound::BleedOut() {
    // Cleared before the damage, so anything that the death calls finds the bleeding over.
    bleeding_ = false;
    if (kit::DamageReceiver* receiver = Receiver(); receiver && receiver->IsAlive()) {
        const Vec3 at = transform().Position();
        // Deals exactly the remaining hit points, with no attacker named.
        receiver->ApplyDamage(receiver->hitPoints, -transform().Forward(), at, nullptr, false, false);
    }
}

}  // namespace ws::game
