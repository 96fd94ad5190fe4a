#pragma once
// The combat buttons on the desktop: the fire action (the left mouse button unless
// rebound) fires while held, and the bound keys stand for the other buttons (reload,
// crouch, switch weapon, view, grenade, health pack). The pause key is the window's:
// it presses the shown pause or resume button, as for every level. Each press goes through the operation
// the on-screen button calls, so both behave alike (crouching hides the same
// buttons, a grenade keeps the same count and cool-down). The mission player's own
// key reading is switched off while this is in the scene, so no key acts twice.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class GameController;

class CombatKeys : public Component {
  public:
    void Update() override;

    Handle<GameController> controller;

  private:
    bool firing = false;
};

}  // namespace ws::game
