#pragma once
// A plain health holder: full on its first frame, lowered by nothing.
#include "engine/Component.h"

namespace ws::game {

class HealthSystem1 : public Component {
  public:
    void Start() override;

    int health = 20;
};

}  // namespace ws::game
