/*
 * Presses the linked button on the action's down edge while time runs; without a button nothing
 * happens.
 */
#include "services/vehicle/VehicleKey.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace ws::services {

void VehicleKey::Update() {
    if (Time::TimeScale() <= 0.0f || !Input::GetActionDown(action)) return;
    if (Button* target = button.TryGet()) target->Press();
}

}  // namespace ws::services
