/*
 * Awake puts this component in the static handle, replacing any earlier one.
 */
#include "game/presentation/ScreenResolution.h"

namespace ws::game {

Handle<ScreenResolution> ScreenResolution::instance;

void ScreenResolution::Awake() {
    instance = Handle<ScreenResolution>(this);
}

}  // namespace ws::game
