#include "services/minimap/TargetMarkers.h"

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

}  // namespace ws::services
