#pragma once
// Sways an object around its start position on a sine per axis, in step with
// the physics clock.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ws::game {

class LeftRightMove : public Component {
  public:
    void Start() override;
    void FixedUpdate() override;

    float delta = 1.5f;
    float Xspeed = 0.0f;
    float Yspeed = 0.0f;
    float Zspeed = 0.0f;
    Vec3 startPos{0.0f};
};

}  // namespace ws::game
