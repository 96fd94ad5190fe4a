#pragma once
// The final-shot bullet's own camera: it rides a little behind and above the
// bullet, looking along its flight, and turns the bullet's model to face the
// target. It stops short of the target so it never ends up inside the animal, and
// takes the player's scope down, whose reticle would sit over the flight.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class FinalShotCamera : public Component {
  public:
    // A little to the side, so that the bullet reads as a bullet and not as its base.
    static constexpr float kBehind = 0.9f;
    static constexpr float kAbove = 0.1f;
    static constexpr float kAside = 0.16f;
    static constexpr float kLookAhead = 4.0f;
    static constexpr float kStandOff = 1.6f;  // from the target's surface

    void Start() override;
    void LateUpdate() override;

    Handle<GameObject> bullet;
    Handle<GameObject> model;

  private:
    Vec3 heading_{0.0f, 0.0f, 1.0f};
};

}  // namespace ws::game
