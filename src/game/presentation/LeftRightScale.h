#pragma once
// Pulses an object's scale around its start scale on a sine per axis, in step
// with the physics clock: a breathing bush, a bobbing buoy.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ws::game {

class LeftRightScale : public Component {
  public:
    void Start() override;
    void FixedUpdate() override;

    float delta = 1.5f;
    float Xspeed = 0.0f;
    float Yspeed = 0.0f;
    float Zspeed = 0.0f;
    Vec3 startScale{1.0f};
};

}  // namespace ws::game
