/*
 * Sets the application's render scale once, when Start runs.
 */
#include "game/menus/GeneralController.h"

#include "engine/Application.h"
#include "engine/Runtime.h"

namespace ws::game {

void GeneralController::Start() {
    Runtime::Current().Application().renderScale = kRenderScale;
}

}  // namespace ws::game
