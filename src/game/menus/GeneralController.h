#pragma once
// Halves the render resolution on its first frame (a cheap frame on small devices).
#include "engine/Component.h"

namespace ws::game {

class GeneralController : public Component {
  public:
    static constexpr float kRenderScale = 0.5f;
    void Start() override;
};

}  // namespace ws::game
