/*
 * Awake publishes this component in a static handle, replacing any earlier one.
 */
#include "game/presentation/SwitchControls.h"

namespace ws::game {

Handle<SwitchControls> SwitchControls::instance;

void SwitchControls::Awake() {
    instance = Handle<SwitchControls>(this);
}

}  // namespace ws::game
