/*
 * Start retags two objects it finds by tag, so both must exist when it runs.
 */
#include "game/presentation/CameraSwitch.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

void CameraSwitch::Start() {
    Runtime& runtime = Runtime::Current();
    // Goes first: with two objects tagged MainCamera, this search could return the interface
    // camera.
    runtime.FindWithTag("MainCamera")->tag = "Stone";
    runtime.FindWithTag("UICam")->tag = "MainCamera";
}

}  // namespace ws::game
