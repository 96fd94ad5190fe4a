#pragma once
// The zone round the vehicle: the enter-or-leave button shows while the player
// stands in it.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class CarRegion : public Component {
  public:
    static Handle<CarRegion> instance;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Handle<GameObject> SwitchControlsButton;
};

}  // namespace ws::game
