#pragma once
// A button that plays the current scene again from its start.
#include "engine/Component.h"

namespace ws::game {

class Reload : public Component {
  public:
    Reload();
    void ReloadLevel();
};

}  // namespace ws::game
