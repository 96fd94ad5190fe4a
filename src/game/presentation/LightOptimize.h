#pragma once
// Switches the light on its object off while the player is farther from it than
// availableDistance, and on again when he comes within it.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Light;
}  // namespace ws

namespace ws::game {

class LightOptimize : public Component {
  public:
    void Start() override;
    void Update() override;

    float availableDistance = 30.0f;
    float Distance = 0.0f;
    Handle<Light> Lightcomponent;
    Handle<GameObject> Player;
};

}  // namespace ws::game
