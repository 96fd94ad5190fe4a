#pragma once
// The mission's on-screen combat buttons as the kit's mission player sees them: the
// level's controller raises a flag when a button is pressed, the player acts on it
// in its next frame and lowers it again (fire stays raised while the button is held).
// The controller derives from this so the flags are its own fields; the player finds
// the one in its scene and never learns which game class it is.
#include "engine/Component.h"

namespace ws::kit {

class CombatButtons : public Component {
  public:
    bool gernade = false;
    bool fire = false;
    bool reload = false;
    bool crouch = false;
    bool next = false;
    bool view = false;
    bool gunView = false;
    bool healthInc = false;
};

}  // namespace ws::kit
