#include "kit/SoldierAi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/DamageReceiver.h"
#include "kit/KitRules.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::kit {

namespace {
constexpr float kNoticeInterval = 0.2f;
constexpr float kArrived = 0.3f;
// A soldier gives up running to cover after this long and fights where he is.
constexpr float kCoverRunSeconds = 10.0f;
// Gap between the cover's edge and the soldier's body.
constexpr float kCoverGap = 0.7f;
// Cover that no longer hides him (the player moved round) is left for a better spot this far off.
constexpr float kCoverShift = 1.5f;
// How far he moves up when no spot of his cover lets him see the player.
constexpr float kAdvance = 6.0f;
// He moves up no nearer the player than this, and keeps this far from a comrade.
constexpr float kClosest = 10.0f;
constexpr float kElbowRoom = 1.5f;
// Player eye height when no mission player tells it.
constexpr float kPlayerEye = 1.6f;
// Each level of difficulty above the first adds this share to the damage of a shot.
constexpr float kDamagePerDifficulty = 0.02f;
// How many missions a chapter holds.
constexpr int kChapterLength = 10;
// A soldier who finds the others' turn taken looks again after about this long.
constexpr float kTurnWait = 0.6f;

// Drops the height, so distances and headings are measured along the ground and a slope or the eye
// height does not distort them.
Vec3 Flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}
}  // namespace

void SoldierAi::Start() {
    if (!receiver) receiver = Handle<DamageReceiver>(GetComponent<DamageReceiver>());
    if (!animator) animator = Handle<Animator>(GetComponent<Animator>());
    if (!model) model = Handle<MeshRenderer>(GetComponent<MeshRenderer>());
    if (!voice) voice = Handle<AudioSource>(GetComponent<AudioSource>());
    home = transform().Position();
    groundHeight = home.y;
    // Hits and shots from before this moment are taken as already known; otherwise the first
    // Notice would alert him to old events.
    if (const DamageReceiver* self = receiver.TryGet()) hitsSeen_ = self->hitsTaken;
    heardShots_ = PlayerShotsFired();
    if (patrol) {
        state_ = SoldierState::Patrol;
        PickPatrolPoint();
    }
    ShowPose();
}

float SoldierAi::Challenge() const {
    const KitRules& rules = Rules(gameObject().GetRuntime());
    const int difficulty = rules.Difficulty();
    const int hardest = rules.HardestDifficulty();
    if (hardest <= 1) return difficulty > 1 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(difficulty - 1) / static_cast<float>(hardest - 1), 0.0f, 1.0f);
}

float SoldierAi::HitChance(float distance, bool playerCrouched, bool playerMoving) const {
    const float range = std::max(shotRange, 1.0f);
    const float falloff = std::clamp(1.0f - distance / range, 0.0f, 1.0f);
    const float near = std::min(1.0f, hitChanceNear + hitChanceGrowth * Challenge());
    return near * falloff * (playerCrouched ? crouchedTargetFactor : 1.0f) *
           (playerMoving ? movingTargetFactor : 1.0f);
}

float SoldierAi::NoticeSeconds(float distance) const {
    const float share = 0.5f + 0.5f * std::clamp(distance / std::max(sightRange, 1.0f), 0.0f, 1.0f);
    return noticeSeconds * (1.0f - noticeShrink * Challenge()) * share;
}

float SoldierAi::AimSeconds() const {
    return aimSecondsFirst + (aimSecondsLast - aimSecondsFirst) * Challenge();
}

float SoldierAi::TurnGap() const {
    return turnGapFirst + (turnGapLast - turnGapFirst) * Challenge();
}

int SoldierAi::MaxShooters() const {
    const int difficulty = std::max(1, Rules(gameObject().GetRuntime()).Difficulty());
    return std::min(shootersMost, shootersFirst + (difficulty - 1) / kChapterLength);
}

bool SoldierAi::MayAim() const {
    const double now = Time::TimeSinceStart();
    const double gap = TurnGap();
    int aiming = 0;
    for (const SoldierAi* other : gameObject().GetRuntime().FindComponents<SoldierAi>()) {
        if (other == this || other->IsDead()) continue;
        if (other->state_ == SoldierState::Aim || other->state_ == SoldierState::Fire) ++aiming;
        if (now - other->burstEnded_ < gap) return false;
    }
    return aiming < MaxShooters();
}

void SoldierAi::BeginAim() {
    state_ = SoldierState::Aim;
    timer_ = AimSeconds();
}

void SoldierAi::Update() {
    if (IsDead()) return;
    const DamageReceiver* self = receiver.TryGet();
    if (self && self->IsDead()) {
        // The receiver has told the rules and set the Animator's "Dead"; the corpse stays.
        state_ = SoldierState::Dead;
        moving_ = false;
        if (GameObject* flash = muzzleFlash.TryGet()) flash->SetActive(false);
        SetCrouched(false);
        // The body lies down; its upright hit zones would stand over it as invisible
        // posts that stop shots and sight lines, so they go.
        for (const Handle<GameObject>& zone : self->hitZones)
            if (GameObject* part = zone.TryGet()) part->SetActive(false);
        ShowPose();
        return;
    }
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    if (flashTimer_ > 0.0f && (flashTimer_ -= dt) <= 0.0f)
        if (GameObject* flash = muzzleFlash.TryGet()) flash->SetActive(false);
    moving_ = false;
    TrackPlayer(dt);
    if (!alerted_) Notice(dt);
    Think(dt);
    ShowPose();
}

void SoldierAi::TrackPlayer(float dt) {
    Vec3 eye;
    bool crouched = false;
    if (!PlayerEye(eye, crouched)) return;
    // Walking pace and up; the first frame has nothing to compare with.
    const float speed = glm::length(Flat(eye - lastPlayerAt_)) / dt;
    playerMoving_ = lastPlayerAt_ != Vec3(0.0f) && speed > 0.8f;
    lastPlayerAt_ = eye;
}

// Returns a running total, not the shots of this frame; callers compare it with the last total
// they saw. The mission player's weapon comes first, then the controller's weapon object, and 0
// when neither has a weapon.
int SoldierAi::PlayerShotsFired() const {
    if (const MissionPlayer* player = MissionPlayer::instance.TryGet())
        if (const Weapon* gun = player->weapon.TryGet()) return gun->shotsFired;
    if (const PlayerController* controller = PlayerController::instance.TryGet())
        if (const GameObject* gunObject = controller->weaponObject.TryGet())
            if (const Weapon* gun = gunObject->GetComponent<Weapon>()) return gun->shotsFired;
    return 0;
}

// False means there is no living, active player to aim at, and `out` must then not be used. An
// active mission player settles the answer: if his body is dead, the plain PlayerBody below is not
// tried.
bool SoldierAi::PlayerEye(Vec3& out, bool& crouched) const {
    crouched = false;
    if (const MissionPlayer* player = MissionPlayer::instance.TryGet();
        player && player->IsActiveAndEnabled()) {
        const PlayerBody* body = player->body.TryGet();
        if (body && body->IsDead()) return false;
        crouched = player->IsCrouched();
        if (const GameObject* pivot = player->eye.TryGet()) {
            out = pivot->transform.Position();
            return true;
        }
        out = player->transform().Position() + Vec3(0.0f, kPlayerEye, 0.0f);
        return true;
    }
    const PlayerBody* body = PlayerBody::instance.TryGet();
    if (!body || body->IsDead() || !body->IsActiveAndEnabled()) return false;
    out = body->transform().Position() + Vec3(0.0f, kPlayerEye, 0.0f);
    return true;
}

bool SoldierAi::CanSee(const Vec3& target, float height) const {
    const Vec3 from = transform().Position() + Vec3(0.0f, height, 0.0f);
    const Vec3 toTarget = target - from;
    const float distance = glm::length(toTarget);
    if (distance < 1e-3f) return true;
    const PhysicsWorld& world = gameObject().GetRuntime().Physics();
    // The nearest collider along the ray that is neither to be ignored; null when none.
    auto firstHit = [&](const Ray& ray, auto ignored) -> const Collider* {
        float nearest = std::numeric_limits<float>::infinity();
        const Collider* first = nullptr;
        for (const RaycastHit& hit : world.RaycastAll(ray, distance, 0xFFFFFFFFu, TriggerQuery::Ignore)) {
            if (hit.distance >= nearest || ignored(*hit.collider)) continue;
            nearest = hit.distance;
            first = hit.collider;
        }
        return first;
    };
    auto mine = [this](const Collider& c) {
        return c.gameObject().GetComponentInParent<SoldierAi>() == this;
    };
    auto player = [](const Collider& c) {
        return c.gameObject().GetComponentInParent<PlayerBody>() != nullptr;
    };
    // His own hit zones are in the way of his own eye.
    const Collider* out = firstHit(Ray{from, toTarget / distance}, mine);
    if (out && !player(*out)) return false;
    // And the way back: a ray that starts inside a crate or truck does not see its walls,
    // while the player's eye would. He sees the player only where the player could see him.
    const Collider* back = firstHit(Ray{target, -toTarget / distance}, player);
    return !back || mine(*back);
}

void SoldierAi::Notice(float dt) {
    if (const DamageReceiver* self = receiver.TryGet(); self && self->hitsTaken != hitsSeen_) {
        Alert();
        return;
    }
    Vec3 eye;
    bool crouched = false;
    if (!PlayerEye(eye, crouched)) return;
    const float distance = glm::length(eye - transform().Position());
    const int shots = PlayerShotsFired();
    if (shots != heardShots_) {
        heardShots_ = shots;
        // A shot is heard at once but takes a moment to place.
        if (distance <= hearingRange && hearingDelay_ < 0.0f) {
            const float t = Challenge();
            hearingDelay_ = hearingReactionFirst + (hearingReactionLast - hearingReactionFirst) * t;
        }
    }
    if (hearingDelay_ >= 0.0f && (hearingDelay_ -= dt) < 0.0f) {
        Alert();
        return;
    }
    noticeTimer_ -= dt;
    if (noticeTimer_ > 0.0f) return;
    noticeTimer_ = kNoticeInterval;
    if (!InSight(eye, distance)) {
        inSight_ = 0.0f;
        return;
    }
    inSight_ += kNoticeInterval;
    if (inSight_ >= NoticeSeconds(distance)) Alert();
}

bool SoldierAi::InSight(const Vec3& eye, float distance) const {
    if (distance > sightRange) return false;
    const Vec3 toPlayer = Flat(eye - transform().Position());
    if (glm::length(toPlayer) > 1e-3f) {
        const float cosine = glm::dot(glm::normalize(toPlayer), glm::normalize(Flat(transform().Forward())));
        if (cosine < std::cos(glm::radians(sightFieldDegrees * 0.5f))) return false;
    }
    return CanSee(eye, crouched_ ? crouchedEyeHeight : eyeHeight);
}

void SoldierAi::Alert() {
    if (alerted_ || IsDead()) return;
    alerted_ = true;
    const bool cover = FindCover();
    Vec3 eye;
    bool crouched = false;
    if (PlayerEye(eye, crouched) && glm::length(eye - transform().Position()) <= shotRange &&
        CanSee(eye, eyeHeight) && MayAim()) {
        // He has the player in his sights already: a burst first, then cover.
        BeginAim();
        coverAfterBurst_ = cover;
    } else if (cover) {
        state_ = SoldierState::TakeCover;
        timer_ = kCoverRunSeconds;
    } else {
        BeginHiding();
    }
}

bool SoldierAi::FindCover() {
    Vec3 eye;
    bool crouched = false;
    if (!PlayerEye(eye, crouched)) return false;
    Runtime& runtime = gameObject().GetRuntime();
    const std::vector<SoldierAi*> others = runtime.FindComponents<SoldierAi>();
    const Vec3 position = transform().Position();
    GameObject* best = nullptr;
    Vec3 bestSpot{0.0f};
    // Early on they fight in the open more, and go only to cover close at hand.
    float bestDistance = coverSearchRadius * (coverReachFirst + (1.0f - coverReachFirst) * Challenge());
    for (GameObject* candidate : runtime.FindAllWithTag(kCoverTag)) {
        const bool taken = std::any_of(others.begin(), others.end(), [&](const SoldierAi* other) {
            return other != this && !other->IsDead() && other->cover_.TryGet() == candidate;
        });
        if (taken) continue;
        Vec3 center = candidate->transform.Position();
        float radius = 0.5f;
        if (const Collider* shape = candidate->GetComponentInChildren<Collider>()) {
            center = shape->BoundsCenter();
            const ColliderShape& world = shape->Shape();
            radius = shape->IsBox() ? std::max(world.half.x, world.half.z) : shape->BoundsRadius() * 0.7f;
        }
        Vec3 away = Flat(center - eye);
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0.0f, 0.0f, 1.0f);
        Vec3 spot = Flat(center) + away * (radius + kCoverGap);
        spot.y = groundHeight;
        const float distance = glm::length(Flat(spot - position));
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = candidate;
            bestSpot = spot;
        }
    }
    cover_ = best ? Handle<GameObject>(*best) : Handle<GameObject>();
    coverSpot_ = best ? bestSpot : position;
    atEdge_ = false;
    return best != nullptr;
}

// Finds a place beside the cover, slightly behind its middle, from which he can look past it. With
// the player at the origin and a cover of radius 1 at z 10, that is x 2.1 (1 + 0.7 + 0.4) and z
// 10.5. Without cover or player he stays where he is.
Vec3 SoldierAi::EdgeSpot() const {
    const GameObject* cover = Cover();
    Vec3 eye;
    bool crouched = false;
    if (!cover || !PlayerEye(eye, crouched)) return transform().Position();
    Vec3 center = cover->transform.Position();
    float radius = 0.5f;
    if (const Collider* shape = cover->GetComponentInChildren<Collider>()) {
        center = shape->BoundsCenter();
        const ColliderShape& world = shape->Shape();
        radius = shape->IsBox() ? std::max(world.half.x, world.half.z) : shape->BoundsRadius() * 0.7f;
    }
    Vec3 away = Flat(center - eye);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0.0f, 0.0f, 1.0f);
    // The side he is already nearer to, so he does not cross behind the whole cover.
    Vec3 side(away.z, 0.0f, -away.x);
    // A negative dot product means he stands on the other side, so the direction is mirrored, to x
    // -2.1 in that example.
    if (glm::dot(side, Flat(transform().Position() - center)) < 0.0f) side = -side;
    Vec3 spot = Flat(center) + side * (radius + kCoverGap + 0.4f) + away * (radius * 0.5f);
    spot.y = groundHeight;
    return spot;
}

Vec3 SoldierAi::AdvanceSpot(const Vec3& eye) const {
    const Vec3 position = transform().Position();
    const Vec3 toward = Flat(eye - position);
    const float length = glm::length(toward);
    if (length < 1e-3f) return position;
    const Vec3 ahead = toward / length;
    const Vec3 side(ahead.z, 0.0f, -ahead.x);
    Vec3 spot = position + ahead * std::min(kAdvance, std::max(0.0f, length - kClosest));
    // Two who move up the same way would end in one spot, each hiding the other from
    // the player and the player from him: step aside from a comrade's spot.
    const std::vector<SoldierAi*> others = gameObject().GetRuntime().FindComponents<SoldierAi>();
    for (int tries = 0; tries < 6; ++tries) {
        const bool crowded = std::any_of(others.begin(), others.end(), [&](const SoldierAi* other) {
            if (other == this || other->IsDead()) return false;
            const float there = glm::length(Flat(other->transform().Position() - spot));
            const float going = glm::length(Flat(other->coverSpot_ - spot));
            return std::min(there, going) < kElbowRoom;
        });
        if (!crowded) break;
        spot += side * (kElbowRoom * static_cast<float>(tries + 1) * (tries % 2 == 0 ? 1.0f : -1.0f));
    }
    return spot;
}

void SoldierAi::BeginHiding() {
    state_ = SoldierState::InCover;
    // The upper bound is raised to the minimum if set below it, so the range never runs backwards.
    timer_ = Random::Range(hideSecondsMin, std::max(hideSecondsMin, hideSecondsMax));
}

void SoldierAi::Think(float dt) {
    Vec3 eye;
    bool playerCrouched = false;
    const bool playerThere = PlayerEye(eye, playerCrouched);
    switch (state_) {
        case SoldierState::Guard:
            break;
        case SoldierState::Patrol:
            if (MoveTowards(patrolPoint_, walkSpeed, dt)) PickPatrolPoint();
            break;
        case SoldierState::TakeCover:
            SetCrouched(false);
            timer_ -= dt;
            if (MoveTowards(coverSpot_, runSpeed, dt) || timer_ <= 0.0f) BeginHiding();
            break;
        case SoldierState::InCover:
            SetCrouched(true);
            if (playerThere) FaceTowards(eye, dt);
            timer_ -= dt;
            if (timer_ > 0.0f || !playerThere) break;
            // The player may have moved round the cover: find its far side again first.
            // (At a cover's edge he stays: behind it the cover hides the player from him.)
            if (Cover() && !atEdge_ && FindCover() &&
                glm::length(Flat(coverSpot_ - transform().Position())) > kCoverShift) {
                state_ = SoldierState::TakeCover;
                timer_ = kCoverRunSeconds;
                break;
            }
            // The others' turn: he stays down and looks again in a moment.
            if (!MayAim()) {
                timer_ = Random::Range(kTurnWait * 0.5f, kTurnWait * 1.5f);
                break;
            }
            BeginAim();
            break;
        case SoldierState::Aim:
            SetCrouched(false);
            if (!playerThere) {
                BeginHiding();
                break;
            }
            FaceTowards(eye, dt);
            timer_ -= dt;
            if (timer_ > 0.0f) break;
            if (glm::length(eye - transform().Position()) <= shotRange && CanSee(eye, eyeHeight)) {
                blockedAims_ = 0;
                state_ = SoldierState::Fire;
                shotsLeft_ = std::max(1, burstShots);
                timer_ = 0.0f;
            } else if (Cover() && !atEdge_) {
                // The cover is in his way too: look past its edge instead.
                coverSpot_ = EdgeSpot();
                atEdge_ = true;
                state_ = SoldierState::TakeCover;
                timer_ = kCoverRunSeconds;
            } else if (++blockedAims_ >= 2) {
                // Still nothing to shoot at from here: move up towards him in the open.
                blockedAims_ = 0;
                cover_ = Handle<GameObject>();
                atEdge_ = false;
                coverSpot_ = AdvanceSpot(eye);
                coverSpot_.y = groundHeight;
                state_ = SoldierState::TakeCover;
                timer_ = kCoverRunSeconds;
            } else {
                BeginHiding();
            }
            break;
        case SoldierState::Fire:
            if (playerThere) FaceTowards(eye, dt);
            timer_ -= dt;
            if (timer_ > 0.0f) break;
            if (playerThere) FireShot();
            timer_ = shotInterval;
            if (--shotsLeft_ > 0 && playerThere) break;
            burstEnded_ = Time::TimeSinceStart();
            if (coverAfterBurst_ && Cover()) {
                coverAfterBurst_ = false;
                state_ = SoldierState::TakeCover;
                timer_ = kCoverRunSeconds;
            } else {
                BeginHiding();
            }
            break;
        case SoldierState::Dead:
            break;
    }
}

void SoldierAi::FireShot() {
    Vec3 eye;
    bool crouched = false;
    if (!PlayerEye(eye, crouched)) return;
    ++shotsFired;
    // A player who ducked behind something since he took aim is out of his line of fire.
    const bool clear = CanSee(eye, eyeHeight);
    if (AudioSource* gun = voice.TryGet(); gun && !fireClip.empty()) gun->PlayOneShot(fireClip);
    if (GameObject* flash = muzzleFlash.TryGet()) {
        flash->SetActive(true);
        flashTimer_ = muzzleFlashSeconds;
    }
    const float distance = glm::length(eye - transform().Position());
    if (Random::Value() >= HitChance(distance, crouched, playerMoving_) || !clear) return;
    PlayerBody* body = nullptr;
    if (const MissionPlayer* player = MissionPlayer::instance.TryGet()) body = player->body.TryGet();
    if (!body) body = PlayerBody::instance.TryGet();
    if (!body) return;
    const int difficulty = std::max(1, Rules(gameObject().GetRuntime()).Difficulty());
    ++hitsDealt;
    body->ApplyDamage(shotDamage * (1.0f + kDamagePerDifficulty * static_cast<float>(difficulty - 1)),
                      transform().Position(), &gameObject());
}

// Takes one step and returns true once he is within kArrived of the point, measured along the
// ground. He goes straight there without steering round obstacles, and moves even while still
// turning.
bool SoldierAi::MoveTowards(const Vec3& point, float speed, float dt) {
    Vec3 position = transform().Position();
    const Vec3 offset = Flat(point - position);
    const float distance = glm::length(offset);
    if (distance <= kArrived) return true;
    FaceTowards(point, dt);
    // Capped at the remaining distance, so a long frame cannot carry him past the point and back
    // again.
    const float step = std::min(distance, speed * dt);
    position += offset / distance * step;
    // He walks on the ground under him; where there is none, at the height he stood at.
    position.y = Physics::GroundHeight(position.x, position.z, groundHeight);
    transform().SetPosition(position);
    moving_ = true;
    return distance - step <= kArrived;
}

// Turns only about the vertical axis, by at most turnDegreesPerSecond * dt. A point directly above
// or below gives no heading and leaves him as he is.
void SoldierAi::FaceTowards(const Vec3& point, float dt) {
    const Vec3 direction = Flat(point - transform().Position());
    if (glm::length(direction) < 1e-3f) return;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    const Vec3 forward = transform().Forward();
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    // Brings the difference into -180 to 180 so he turns the short way. From -170 to 170: 340 +
    // 540 = 880, modulo 360 is 160, minus 180 is -20. The 540 also keeps the fmod input positive.
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = turnDegreesPerSecond * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    transform().SetRotation(EulerDegrees(Vec3(0.0f, current + delta, 0.0f)));
}

void SoldierAi::SetCrouched(bool crouched) {
    if (crouched_ == crouched) return;
    // Set before the receiver is looked up, so the pose changes even for a soldier without hit
    // zones.
    crouched_ = crouched;
    const DamageReceiver* self = receiver.TryGet();
    if (!self) return;
    // The legs fold under him; the head and body go down behind the cover.
    for (const Handle<GameObject>& zone : self->hitZones) {
        GameObject* part = zone.TryGet();
        if (!part || part->name == "Legs") continue;
        Vec3 at = part->transform.localPosition;
        // Standing up writes 0 and not a saved height, so these zones must rest at local height 0.
        at.y = crouched ? -crouchDrop : 0.0f;
        part->transform.localPosition = at;
    }
}

void SoldierAi::ShowPose() {
    const bool aiming = state_ == SoldierState::Aim || state_ == SoldierState::Fire;
    if (Animator* anim = animator.TryGet()) {
        anim->SetBool("Walk", moving_ && state_ == SoldierState::Patrol);
        anim->SetBool("Run", moving_ && state_ == SoldierState::TakeCover);
        anim->SetBool("Aim", aiming);
        anim->SetBool("Crouch", crouched_);
    }
    if (MeshRenderer* look = model.TryGet()) {
        // Crouching wins over aiming, and death over both.
        const std::string& mesh =
            IsDead() ? standMesh : (crouched_ ? crouchMesh : (aiming ? aimMesh : standMesh));
        if (look->mesh != mesh) look->mesh = mesh;
        if (GameObject* slung = slungRifle.TryGet()) {
            // The slung rifle shows only with the standing mesh and is hidden for the crouched,
            // aiming and dead poses.
            const bool show = !IsDead() && mesh == standMesh;
            if (slung->activeSelf() != show) slung->SetActive(show);
        }
    }
}

void SoldierAi::PickPatrolPoint() {
    const float angle = Random::Range(0.0f, 6.2831853f);
    // Keeps the point between 30 and 100 percent of the radius, 3 to 10 for a radius of 10, so he
    // does not stop almost at once. Measuring from home and not from where he stands keeps him
    // from drifting away.
    const float reach = Random::Range(patrolRadius * 0.3f, std::max(patrolRadius * 0.3f, patrolRadius));
    patrolPoint_ = home + Vec3(std::sin(angle) * reach, 0.0f, std::cos(angle) * reach);
    patrolPoint_.y = groundHeight;
}

}  // namespace ws::kit
