#pragma once
// The target-marker overlay as state: arrows from the local player towards every
// live target, and how far each one is from that player (on foot the player's
// body, while driving the car). Disabling the component hides the overlay.
#include <optional>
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
    // The same targets, nearest to the local player first (creation order without one).
    std::vector<GameObject*> TargetsByDistance() const;
    // Metres from the local player to the target across the ground, as the overlay
    // reads it out; none without a local player.
    std::optional<float> DistanceTo(const GameObject& target) const;
    bool IsShown() const { return IsActiveAndEnabled(); }

    Handle<GameObject> localPlayer;
};

}  // namespace ws::services
