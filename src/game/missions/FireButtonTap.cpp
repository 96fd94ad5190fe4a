/*
 * Adds up frame time while the controller's fire flag is up without the fire action held, and
 * calls OnPointerUp after 0.25 seconds of it.
 */
#include "game/missions/FireButtonTap.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/missions/GameController.h"

namespace ws::game {

void FireButtonTap::Update() {
    GameController* control = controller.TryGet();
    if (!control || !control->fire || Input::GetAction(InputAction::Fire)) {
        heldFor = 0.0f;
        return;
    }
    heldFor += Time::DeltaTime();
    if (heldFor >= kHoldSeconds) {
        control->OnPointerUp();
        heldFor = 0.0f;
    }
}

}  // namespace ws::game
