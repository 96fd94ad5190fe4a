#pragma once
// An on-screen fire button is tapped, not held: a tap raises the fire flag, and a
// burst weapon would fire on for as long as the flag stays up. This lowers it again
// after a short burst's worth of time, unless the mouse button is what holds it.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class GameController;

class FireButtonTap : public Component {
  public:
    static constexpr float kHoldSeconds = 0.25f;

    void Update() override;

    Handle<GameController> controller;

  private:
    float heldFor = 0.0f;
};

}  // namespace ws::game
