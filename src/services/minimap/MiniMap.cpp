/*
 * Remembers which object the map follows and works out its centre from that object's position at
 * each call, so nothing needs updating when the target moves. Without a target the centre is the
 * origin.
 */
#include "services/minimap/MiniMap.h"

#include "engine/GameObject.h"

namespace ws::services {

Handle<MiniMap> MiniMap::instance;

void MiniMap::Awake() {
    instance = Handle<MiniMap>(this);
}

void MiniMap::SetFollowTarget(GameObject* target) {
    followTarget = Handle<GameObject>(target);
}

GameObject* MiniMap::FollowTarget() const {
    return followTarget.TryGet();
}

Vec3 MiniMap::Center() const {
    const GameObject* target = followTarget.TryGet();
    return target ? target->transform.Position() : Vec3(0.0f);
}

bool MiniMap::IsShown() const {
    return gameObject().activeInHierarchy() && IsEnabled();
}

}  // namespace ws::services
