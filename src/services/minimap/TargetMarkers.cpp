#include "services/minimap/TargetMarkers.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "services/minimap/TargetMarker.h"

namespace ws::services {

Handle<TargetMarkers> TargetMarkers::instance;

void TargetMarkers::Awake() {
    instance = Handle<TargetMarkers>(this);
}

void TargetMarkers::SetLocalPlayer(GameObject* player) {
    localPlayer = Handle<GameObject>(player);
}

std::vector<GameObject*> TargetMarkers::Targets() const {
    std::vector<GameObject*> out;
    for (TargetMarker* marker : gameObject().GetRuntime().FindComponents<TargetMarker>())
        if (marker->IsLive()) out.push_back(&marker->gameObject());
    return out;
}

std::vector<GameObject*> TargetMarkers::TargetsByDistance() const {
    std::vector<GameObject*> targets = Targets();
    if (!LocalPlayer()) return targets;
    std::stable_sort(targets.begin(), targets.end(), [this](const GameObject* a, const GameObject* b) {
        return *DistanceTo(*a) < *DistanceTo(*b);
    });
    return targets;
}

std::optional<float> TargetMarkers::DistanceTo(const GameObject& target) const {
    const GameObject* player = LocalPlayer();
    if (!player) return std::nullopt;
    // Across the ground: a marker floats above a big animal's head, and a player in
    // the car sits higher than one on foot; neither should change the distance read.
    Vec3 offset = target.transform.Position() - player->transform.Position();
    offset.y = 0.0f;
    return glm::length(offset);
}

}  // namespace ws::services
