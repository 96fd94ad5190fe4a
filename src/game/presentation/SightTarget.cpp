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

void SightTarget::RefreshTargets() {
    targets_.clear();
    colliders_.clear();
    Runtime& runtime = gameObject().GetRuntime();
    epoch_ = runtime.StructureEpoch();
    for (services::TargetMarker* marker : runtime.FindComponents<services::TargetMarker>(true)) {
        Target target{Handle<services::TargetMarker>(marker), colliders_.size(), 0};
        for (Collider* collider : marker->gameObject().GetComponentsInChildren<Collider>(true)) {
            if (collider->isTrigger) continue;  // a zone round the animal is not the animal
            colliders_.emplace_back(collider);
            ++target.count;
        }
        targets_.push_back(target);
    }
}

// The screen box round the target's colliders, each taken as its bounding sphere.
bool SightTarget::Place(const Camera& camera, const Target& target, ScreenBox& out) const {
    const Transform& view = camera.transform();
    const Quat toView = glm::inverse(view.Rotation());
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    out = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (std::size_t i = target.first; i < target.first + target.count; ++i) {
        const Collider* collider = colliders_[i].TryGet();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const Vec3 local = toView * (collider->BoundsCenter() - view.Position());
        if (local.z <= camera.nearClipPlane) continue;
        const float scale = 1.0f / (local.z * tanHalf);
        const float radius = collider->BoundsRadius() * scale;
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
    const Camera* view = camera.TryGet();
    bool found = false;
    ScreenBox best{};
    float bestDistance = std::numeric_limits<float>::max();
    if (view && view->IsActiveAndEnabled()) {
        for (const Target& target : targets_) {
            const services::TargetMarker* marker = target.marker.TryGet();
            if (!marker || !marker->IsActiveAndEnabled() || !marker->IsLive()) continue;
            ScreenBox screen{};
            if (!Place(*view, target, screen)) continue;
            // Nearest the middle by the box's nearest point: the box holding the middle wins.
            const float dx = std::max({screen.minX, 0.0f, -screen.maxX});
            const float dy = std::max({screen.minY, 0.0f, -screen.maxY});
            const float distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = screen;
                found = true;
            }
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
