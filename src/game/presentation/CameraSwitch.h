#pragma once
// Hands the "MainCamera" tag to the interface camera on its first frame; the
// former main camera goes under "Stone", where no search for a camera looks.
#include "engine/Component.h"

namespace ws::game {

class CameraSwitch : public Component {
  public:
    void Start() override;
};

}  // namespace ws::game
