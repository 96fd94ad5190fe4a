#pragma once
// Gives the camera on its object a short draw distance for the small props' layer:
// grass, flowers and stones vanish past a few dozen units, where nobody sees them.
#include "engine/Component.h"

namespace ws::game {

class CameraCulling : public Component {
  public:
    static constexpr int kSmallPropsLayer = 26;
    static constexpr float kSmallPropsDistance = 30.0f;

    void Start() override;
};

}  // namespace ws::game
