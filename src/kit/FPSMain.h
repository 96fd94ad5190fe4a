#pragma once
// The player rig's root. The level controller moves the whole rig through
// `instance` (into and out of the vehicle) and shows or hides ALL_FPSObject.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::kit {

class FPSMain : public Component {
  public:
    static Handle<FPSMain> instance;

    void Awake() override;

    // The object holding the player's body, weapon and controls.
    Handle<GameObject> ALL_FPSObject;
};

}  // namespace ws::kit
