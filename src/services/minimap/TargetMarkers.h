#pragma once
// The target-marker overlay as state: arrows from the local player towards every
// live target. Disabling the component hides the overlay.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::services {

class TargetMarkers : public Component {
  public:
    static Handle<TargetMarkers> instance;

    void Awake() override;

    void SetLocalPlayer(GameObject* player);
    GameObject* LocalPlayer() const { return localPlayer.TryGet(); }
    // Active objects with a live target marker, in creation order.
    std::vector<GameObject*> Targets() const;
    bool IsShown() const { return IsActiveAndEnabled(); }

    Handle<GameObject> localPlayer;
};

}  // namespace ws::services
