#pragma once
// The mini-map overlay as state: shown or hidden through its object, centred on a
// follow target (the player camera, or the vehicle camera while driving). The
// front-end draws it.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::services {

class MiniMap : public Component {
  public:
    static Handle<MiniMap> instance;

    void Awake() override;

    void SetFollowTarget(GameObject* target);
    GameObject* FollowTarget() const;
    // The world point at the map's centre: the follow target, or the origin without one.
    Vec3 Center() const;
    bool IsShown() const;

    Handle<GameObject> followTarget;
    // World units across the map.
    float worldSpan = 120.0f;
};

}  // namespace ws::services
