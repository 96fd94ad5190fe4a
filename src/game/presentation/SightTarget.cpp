#include "game/presentation/SightTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "services/minimap/TargetMarker.h"

namespace ws::game {

namespace {
constexpr float kReachSlack = 1.5f;
constexpr float kReachMargin = 0.5f;
}  // namespace

// A target whose subtree is as it was keeps the colliders found in it, so a shot
// (its bullet, its puff, its sound, each an object of its own) costs no new search
// through every animal.
void SightTarget::RefreshTargets() {
    known_.swap(targets_);
    knownColliders_.swap(colliders_);
    targets_.clear();
    colliders_.clear();
    Runtime& runtime = gameObject().GetRuntime();
    epoch_ = runtime.StructureEpoch();
    std::size_t next = 0;  // the markers come in the order they came last time
    for (services::TargetMarker* marker : runtime.FindComponents<services::TargetMarker>(true)) {
        const std::uint64_t version = marker->gameObject().SubtreeVersion();
        auto same = [&](const Target& old) {
            return old.marker.TryGet() == marker && old.version == version;
        };
        const Target* old = next < known_.size() && same(known_[next]) ? &known_[next] : nullptr;
        if (!old) {
            const auto found = std::find_if(known_.begin(), known_.end(), same);
            old = found != known_.end() ? &*found : nullptr;
        }
        Target target{Handle<services::TargetMarker>(marker), colliders_.size(), 0, 0.0f, version};
        if (old) {
            next = static_cast<std::size_t>(old - known_.data()) + 1;
            colliders_.insert(colliders_.end(),
                              knownColliders_.begin() + static_cast<std::ptrdiff_t>(old->first),
                              knownColliders_.begin() + static_cast<std::ptrdiff_t>(old->first + old->count));
            target.count = old->count;
            target.reach = old->reach;
            targets_.push_back(target);
            continue;
        }
        const Vec3 origin = marker->transform().Position();
        for (Collider* collider : marker->gameObject().GetComponentsInChildren<Collider>(true)) {
            if (collider->isTrigger) continue;  // a zone round the animal is not the animal
            colliders_.emplace_back(collider);
            ++target.count;
            target.reach = std::max(
                target.reach, glm::length(collider->BoundsCenter() - origin) + collider->BoundsRadius());
        }
        // Legs and heads swing as the animal runs or grazes: room for any pose.
        target.reach = target.reach * kReachSlack + kReachMargin;
        targets_.push_back(target);
    }
    candidates_.reserve(targets_.size());
}

bool SightTarget::LeastDistance(const ViewFrame& view, const Target& target, float& out) const {
    // From the kept world matrix, which placing the target's colliders goes on to use.
    const Vec3 position(target.marker->transform().LocalToWorld(view.pass)[3]);
    const Vec3 local = view.toView * (position - view.eye);
    const float farthest = local.z + target.reach;
    if (farthest <= view.nearPlane) return false;
    // A collider inside the sphere sits no nearer the middle, sideways, than the
    // sphere's nearest side, and no farther away than the sphere's far side.
    const float dx = std::max(0.0f, std::abs(local.x) - target.reach) / (farthest * view.tanHalf);
    const float dy = std::max(0.0f, std::abs(local.y) - target.reach) / (farthest * view.tanHalf);
    out = dx * dx + dy * dy;
    return true;
}

// A collider's bounding sphere in the world. Those on the target's object or on one
// of its children (an animal's head, body and legs) go through the target's kept
// matrix: the hint needs no exact shape, and this spares each collider a matrix.
Vec4 SightTarget::WorldSphere(const ViewFrame& view, const Transform& root, const Collider& collider) const {
    const Transform& own = collider.transform();
    const Vec4 bounds = collider.LocalBounds();
    Vec3 local(bounds);
    float radius = std::abs(bounds.w);
    if (&own != &root) {
        if (own.Parent() != &root) {
            const ColliderShape& shape = collider.Shape(view.pass);
            return Vec4(shape.center, shape.radius);
        }
        local = own.localPosition + own.localRotation * (own.localScale * local);
        radius *=
            std::max({std::abs(own.localScale.x), std::abs(own.localScale.y), std::abs(own.localScale.z)});
    }
    return Vec4(Vec3(root.LocalToWorld(view.pass) * Vec4(local, 1.0f)),
                radius * root.LossyScaleMax(view.pass));
}

// The screen box round the target's colliders, each taken as its bounding sphere.
bool SightTarget::Place(const ViewFrame& view, const Target& target, ScreenBox& out) const {
    out = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    const Transform& root = target.marker->transform();
    for (std::size_t i = target.first; i < target.first + target.count; ++i) {
        const Collider* collider = colliders_[i].TryGet();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const Vec4 sphere = WorldSphere(view, root, *collider);
        const Vec3 local = view.toView * (Vec3(sphere) - view.eye);
        if (local.z <= view.nearPlane) continue;
        const float scale = 1.0f / (local.z * view.tanHalf);
        const float radius = sphere.w * scale;
        const float x = local.x * scale, y = local.y * scale;
        out.minX = std::min(out.minX, x - radius);
        out.maxX = std::max(out.maxX, x + radius);
        out.minY = std::min(out.minY, y - radius);
        out.maxY = std::max(out.maxY, y + radius);
        any = true;
    }
    return any;
}

void SightTarget::LateUpdate() {
    BoxCollider2D* collider = box.TryGet();
    if (!collider) return;
    if (epoch_ != gameObject().GetRuntime().StructureEpoch()) RefreshTargets();
    const Camera* eye = camera.TryGet();
    bool found = false;
    ScreenBox best{};
    float bestDistance = std::numeric_limits<float>::max();
    std::size_t bestTarget = 0;
    candidates_.clear();
    ViewFrame view{};
    if (eye && eye->IsActiveAndEnabled()) {
        const Transform& at = eye->transform();
        view = {glm::inverse(at.Rotation()), at.Position(), std::tan(glm::radians(eye->fieldOfView) * 0.5f),
                eye->nearClipPlane, gameObject().GetRuntime().Physics().NextPass()};
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const services::TargetMarker* marker = targets_[i].marker.TryGet();
            if (!marker || !marker->IsActiveAndEnabled() || !marker->IsLive()) continue;
            float least = 0.0f;
            if (LeastDistance(view, targets_[i], least)) candidates_.push_back({least, i});
        }
    }
    // Placing a target's colliders is the dear part: only those that could still
    // beat the best so far, nearest bound first.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.leastDistance < b.leastDistance ||
               (a.leastDistance == b.leastDistance && a.target < b.target);
    });
    for (const Candidate& candidate : candidates_) {
        if (found && candidate.leastDistance > bestDistance) break;
        ScreenBox screen{};
        if (!Place(view, targets_[candidate.target], screen)) continue;
        // Nearest the middle by the box's nearest point: the box holding the middle
        // wins; of equals, the first target of the level.
        const float dx = std::max({screen.minX, 0.0f, -screen.maxX});
        const float dy = std::max({screen.minY, 0.0f, -screen.maxY});
        const float distance = dx * dx + dy * dy;
        if (!found || distance < bestDistance ||
            (distance == bestDistance && candidate.target < bestTarget)) {
            bestDistance = distance;
            bestTarget = candidate.target;
            best = screen;
            found = true;
        }
    }
    if (!found) {
        collider->SetEnabled(false);
        return;
    }
    transform().localPosition = Vec3((best.minX + best.maxX) * 0.5f, (best.minY + best.maxY) * 0.5f, 0.0f);
    collider->size = Vec2(best.maxX - best.minX, best.maxY - best.minY);
    collider->SetEnabled(true);
}

}  // namespace ws::game
