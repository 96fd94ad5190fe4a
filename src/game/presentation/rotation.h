#pragma once
// Spins an object about its own axes at a steady rate of real time, so a wind
// wheel or a hanging sign keeps turning under the pause panel.
#include "engine/Component.h"

namespace ws::game {

class rotation : public Component {
  public:
    void Update() override;

    bool x = false;
    bool y = false;
    bool z = false;
    float speed = 0.0f;  // degrees per second
};

}  // namespace ws::game
