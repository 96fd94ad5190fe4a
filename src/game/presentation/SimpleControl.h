#pragma once
// A bare pause button for scenes without a level controller: it starts the game over.
#include "engine/Component.h"

namespace ws::game {

class SimpleControl : public Component {
  public:
    SimpleControl();
    void OnPause();
};

}  // namespace ws::game
