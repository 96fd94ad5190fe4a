#pragma once
// The keyboard's way into and out of the car: the key presses the button the
// player would click, so the key works exactly when the button could be clicked
// (shown, interactable) and never while the game stands still (paused, an
// advertisement up).
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/InputActions.h"

namespace ws {
class Button;
}

namespace ws::services {

class VehicleKey : public Component {
  public:
    void Update() override;

    Handle<Button> button;
    InputAction action = InputAction::Car;
};

}  // namespace ws::services
