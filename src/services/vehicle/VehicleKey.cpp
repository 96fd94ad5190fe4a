/*
 * Presses the linked button on the key's down frame, provided the time scale is above zero.
 */
#include "services/vehicle/VehicleKey.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace ws::services {

void VehicleKey::Update() {
    if (Time::TimeScale() <= 0.0f || !Input::GetKeyDown(key)) return;
    if (Button* target = button.TryGet()) target->Press();
}

}  // namespace ws::services
