#pragma once
// Turns its object by the look axes every frame. The angles are not clamped: the
// view can roll over the top, as the free camera it is.
#include "engine/Component.h"

namespace ws::game {

class FirstPersonCam : public Component {
  public:
    void Update() override;

    float speedH = 2.0f;
    float speedV = 2.0f;

  private:
    float yaw = 0.0f;
    float pitch = 0.0f;
};

}  // namespace ws::game
