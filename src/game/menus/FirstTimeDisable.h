#pragma once
// Its object is visible only until its first frame.
#include "engine/Component.h"

namespace ws::game {

class FirstTimeDisable : public Component {
  public:
    void Start() override;
};

}  // namespace ws::game
