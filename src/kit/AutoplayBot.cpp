#include "kit/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/Autoplay.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::kit {

namespace {
// Every layer except the player's, so the bot's own rig does not block its sight.
constexpr std::uint32_t kSightMask = ~(1u << Weapon::kPlayerLayer);
// Within this angle (degrees) of the aim point the bot counts itself on target.
constexpr float kAimTolerance = 0.4f;

// The shorter way round from one heading to another, however many turns apart they are.
float AngleDelta(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

DamageReceiver* ReceiverOf(const Collider& collider) {
    if (collider.gameObject().tag != kFleshTag) return nullptr;
    if (auto* part = collider.GetComponent<BodyPartReceiver>()) return part->Receiver();
    return collider.gameObject().GetComponentInParent<DamageReceiver>();
}

// Whatever is coming for the player goes first.
float ThreatBonus(const DamageReceiver& receiver) {
    const NpcAi* ai = receiver.Ai();
    // Outweighs distance at the default range of 400: a charging animal 400 away scores -600,
    // ahead of a calm one at 5.
    return ai && (ai->State() == NpcState::Charge || ai->State() == NpcState::Attack) ? 1000.0f : 0.0f;
}
}  // namespace

void AutoplayBot::RefreshEntries() const {
    const Runtime& runtime = gameObject().GetRuntime();
    if (entriesEpoch_ == runtime.StructureEpoch() && entriesLoads_ == runtime.SceneLoadCount()) return;
    entriesEpoch_ = runtime.StructureEpoch();
    entriesLoads_ = runtime.SceneLoadCount();
    entries_.clear();
    zones_.clear();
    for (DamageReceiver* receiver : runtime.FindComponents<DamageReceiver>(true)) {
        const auto first = static_cast<std::uint32_t>(zones_.size());
        for (const Handle<GameObject>& handle : receiver->hitZones) {
            const GameObject* object = handle.TryGet();
            zones_.push_back({object, object ? object->GetComponent<Collider>() : nullptr,
                              object ? object->GetComponent<BodyPartReceiver>() : nullptr});
        }
        entries_.push_back({receiver, first, static_cast<std::uint32_t>(zones_.size()) - first});
    }
    // Every receiver may become a candidate once it comes out of the fog.
    candidates_.reserve(entries_.size());
}

// The list of zones is a plain field the game may refill without touching the tree.
bool AutoplayBot::ZonesCurrent(const Entry& entry) const {
    const auto& zones = entry.receiver->hitZones;
    if (zones.size() != entry.zoneCount) return false;
    for (std::uint32_t i = 0; i < entry.zoneCount; ++i)
        if (zones[i].TryGet() != zones_[entry.firstZone + i].object) return false;
    return true;
}

const AutoplayBot::Entry* AutoplayBot::EntryOf(const DamageReceiver& receiver) const {
    auto find = [&]() -> const Entry* {
        RefreshEntries();
        for (const Entry& entry : entries_)
            if (entry.receiver == &receiver) return &entry;
        return nullptr;
    };
    const Entry* entry = find();
    if (entry && !ZonesCurrent(*entry)) {
        // An epoch no runtime is expected to hold forces the rebuild. The entry is then looked up
        // again, because the rebuild clears the vector the old pointer led into.
        entriesEpoch_ = ~std::uint64_t{0};
        entry = find();
    }
    return entry;
}

// The part that hurts most first (a head), then the biggest; the sort is stable
// and in place, as a library stable sort may ask the heap for room.
void AutoplayBot::GatherParts(const Zone* zones, std::uint32_t count, const Vec3& from,
                              std::uint64_t pass) const {
    parts_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Zone& zone = zones[i];
        if (!zone.object || !zone.collider || !zone.object->activeInHierarchy() ||
            zone.object->tag != kFleshTag)
            continue;
        const ColliderShape& shape = zone.collider->Shape(pass);
        const Vec3 offset = shape.center - from;
        const float distance = glm::length(offset);
        if (distance < 0.01f || distance > reach_ || !InView(shape.center)) continue;
        Part part{zone.collider, zone.part ? zone.part->damageMultiplier : 1.0f, shape.radius, distance,
                  shape.center};
        auto at = parts_.size();
        parts_.push_back(part);
        for (; at > 0; --at) {
            const Part& before = parts_[at - 1];
            const bool earlier = part.multiplier != before.multiplier ? part.multiplier > before.multiplier
                                                                      : part.radius > before.radius;
            if (!earlier) break;
            parts_[at] = before;
        }
        parts_[at] = part;
    }
}

bool AutoplayBot::FirstVisible(const DamageReceiver& receiver, const Vec3& from, Vec3& point,
                               std::uint64_t pass) const {
    const PhysicsWorld& world = gameObject().GetRuntime().Physics();
    for (const Part& part : parts_) {
        RaycastHit hit;
        ++sightRays_;
        const Ray ray{from, (part.centre - from) / part.distance};
        if (!world.RaycastInPass(ray, hit, reach_, kSightMask, TriggerQuery::Ignore, pass)) continue;
        if (ReceiverOf(*hit.collider) == &receiver) {
            point = part.centre;
            return true;
        }
    }
    return false;
}

void AutoplayBot::TakeView() const {
    viewKnown_ = false;
    const Weapon* gun = weapon.TryGet();
    // What the fog hides the player cannot pick out either.
    reach_ = gun ? std::min(maxRange, gun->SightRange()) : maxRange;
    const Camera* camera = gun ? gun->AimCamera() : nullptr;
    if (!viewOnly || !camera) return;
    const Transform& pose = camera->transform();
    viewFrom_ = pose.Position();
    viewToLocal_ = glm::inverse(pose.Rotation());
    tanHalfHeight_ = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
    tanHalfWidth_ = tanHalfHeight_ * camera->Aspect();
    near_ = camera->nearClipPlane;
    viewKnown_ = true;
}

bool AutoplayBot::InView(const Vec3& point) const {
    if (!viewOnly) return true;
    // Without a camera to look through, nothing is seen.
    if (!viewKnown_) return false;
    const Vec3 local = viewToLocal_ * (point - viewFrom_);
    return local.z > near_ && std::abs(local.y) <= local.z * tanHalfHeight_ &&
           std::abs(local.x) <= local.z * tanHalfWidth_;
}

bool AutoplayBot::AimPointOf(const DamageReceiver& receiver, const Vec3& from, Vec3& point) const {
    TakeView();
    const std::uint64_t pass = gameObject().GetRuntime().Physics().NextPass();
    if (const Entry* entry = EntryOf(receiver)) {
        GatherParts(zones_.data() + entry->firstZone, entry->zoneCount, from, pass);
    } else {
        // Not registered (asked to go this frame): its zones as they are now.
        looseZones_.clear();
        for (const Handle<GameObject>& handle : receiver.hitZones) {
            const GameObject* object = handle.TryGet();
            looseZones_.push_back({object, object ? object->GetComponent<Collider>() : nullptr,
                                   object ? object->GetComponent<BodyPartReceiver>() : nullptr});
        }
        GatherParts(looseZones_.data(), static_cast<std::uint32_t>(looseZones_.size()), from, pass);
    }
    return FirstVisible(receiver, from, point, pass);
}

// Every receiver's nearest part bounds its score from below, so the receivers are
// tried nearest bound first and the search stops once no bound left can beat the
// best found: the same choice as trying them all, ties to the earlier created.
DamageReceiver* AutoplayBot::PickTarget(Vec3& aimPoint) const {
    const MouseLook* view = look.TryGet();
    if (!view) return nullptr;
    const Vec3 from = view->transform().Position();
    TakeView();
    RefreshEntries();
    for (const Entry& entry : entries_)
        if (!ZonesCurrent(entry)) {
            entriesEpoch_ = ~std::uint64_t{0};
            RefreshEntries();
            break;
        }
    candidates_.clear();
    const std::uint64_t pass = gameObject().GetRuntime().Physics().NextPass();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const DamageReceiver& receiver = *entry.receiver;
        if (receiver.IsDestroyRequested() || !receiver.IsActiveAndEnabled() || receiver.IsDead()) continue;
        GatherParts(zones_.data() + entry.firstZone, entry.zoneCount, from, pass);
        if (parts_.empty()) continue;
        float nearest = parts_.front().distance;
        for (const Part& part : parts_) nearest = std::min(nearest, part.distance);
        candidates_.push_back({i, nearest - ThreatBonus(receiver)});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.entry < b.entry);
    });
    DamageReceiver* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    std::uint32_t bestEntry = 0;
    for (const Candidate& candidate : candidates_) {
        if (candidate.bound > bestScore) break;
        const Entry& entry = entries_[candidate.entry];
        GatherParts(zones_.data() + entry.firstZone, entry.zoneCount, from, pass);
        Vec3 point;
        if (!FirstVisible(*entry.receiver, from, point, pass)) continue;
        const float score = glm::length(point - from) - ThreatBonus(*entry.receiver);
        if (score < bestScore || (score == bestScore && candidate.entry < bestEntry)) {
            bestScore = score;
            bestEntry = candidate.entry;
            best = entry.receiver;
            aimPoint = point;
        }
    }
    return best;
}

void AutoplayBot::TurnTowards(MouseLook& view, const Vec2& wanted, float degreesPerSecond) const {
    const float maxTurn = std::min(degreesPerSecond, turnDegreesPerSecond) * Time::DeltaTime();
    const float yawStep = std::clamp(AngleDelta(view.Yaw(), wanted.x), -maxTurn, maxTurn);
    const float pitchStep = std::clamp(wanted.y - view.Pitch(), -maxTurn, maxTurn);
    view.SetAngles(view.Yaw() + yawStep, view.Pitch() + pitchStep);
}

// Where a player looks with nothing in the sights: where the last target went, then
// where the last hit came from, then round the horizon.
void AutoplayBot::Search(MouseLook& view) {
    if (sinceSeen_ >= 0.0f && sinceSeen_ < rememberSeconds) {
        TurnTowards(view, view.AnglesTowards(aimPoint_), turnDegreesPerSecond);
        return;
    }
    const PlayerBody* body = gameObject().GetComponentInParent<PlayerBody>();
    if (body && body->lastDamageTime >= 0.0f &&
        Time::TimeSinceStart() - body->lastDamageTime < rememberSeconds) {
        Vec3 at = body->lastAttackerPosition;
        at.y = view.transform().Position().y;
        TurnTowards(view, view.AnglesTowards(at), turnDegreesPerSecond);
        return;
    }
    TurnTowards(view, Vec2(view.Yaw() + searchDegreesPerSecond, 0.0f), searchDegreesPerSecond);
    // Round and round, the heading kept within one turn.
    if (std::abs(view.Yaw()) > 180.0f) view.SetAngles(std::remainder(view.Yaw(), 360.0f), view.Pitch());
}

void AutoplayBot::Update() {
    if (!IsAutoplay() || Time::TimeScale() <= 0.0f) return;
    if (!weapon) weapon = Handle<Weapon>(gameObject().GetComponentInChildren<Weapon>());
    if (!look) look = Handle<MouseLook>(gameObject().GetComponentInChildren<MouseLook>());
    if (!controller)
        controller = Handle<PlayerController>(gameObject().GetComponentInParent<PlayerController>());
    Weapon* gun = weapon.TryGet();
    MouseLook* view = look.TryGet();
    if (!gun || !view || !gun->IsActiveAndEnabled()) return;
    const float dt = Time::DeltaTime();

    retarget_ -= dt;
    if (sinceSeen_ >= 0.0f) sinceSeen_ += dt;
    DamageReceiver* current = target.TryGet();
    if (current && (current->IsDead() || !current->IsActiveAndEnabled())) {
        // Down for good: nothing left to look for where he fell.
        current = nullptr;
        sinceSeen_ = -1.0f;
    }
    Vec3 seenAt = aimPoint_;
    if (current && !AimPointOf(*current, view->transform().Position(), seenAt)) current = nullptr;
    if (current) aimPoint_ = seenAt;
    if (!current || retarget_ <= 0.0f) {
        retarget_ = retargetSeconds;
        Vec3 point;
        if (DamageReceiver* picked = PickTarget(point); picked) {
            if (picked != current) settled_ = 0.0f;
            current = picked;
            aimPoint_ = point;
        }
    }
    target = Handle<DamageReceiver>(current);
    if (current) sinceSeen_ = 0.0f;
    PlayerController* player = controller.TryGet();
    // It holds its breath on a mark, as a player does, and lets it go with the shot.
    if (player) player->holdBreath = current != nullptr;
    if (!current) {
        if (player && player->IsScoped()) player->SetScoped(false);
        if (gun->BulletsLeft() < gun->stats.magazineSize) gun->Reload();
        if (viewOnly) Search(*view);
        return;
    }

    const Vec2 wanted = view->AnglesTowards(aimPoint_);
    TurnTowards(*view, wanted, turnDegreesPerSecond);
    const float error =
        std::max(std::abs(AngleDelta(view->Yaw(), wanted.x)), std::abs(wanted.y - view->Pitch()));
    // Looking through the scope narrows the view: in only once the target is well inside it.
    const bool scope = !viewOnly || !player || error <= player->scopedFieldOfView * 0.25f;
    if (player && player->IsScoped() != scope) player->SetScoped(scope);
    settled_ = error <= kAimTolerance ? settled_ + dt : 0.0f;
    if (gun->BulletsLeft() <= 0) {
        gun->Reload();
        return;
    }
    if (settled_ >= settleSeconds && gun->CanFire() && gun->TargetInSights() == current) {
        if (gun->Fire()) ++shotsFired;
        if (player) player->holdBreath = false;
    }
}

}  // namespace ws::kit
