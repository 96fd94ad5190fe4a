#pragma once
// The start screen: shows the title for a moment of game time, then the main menu.
#include "engine/Component.h"

namespace ws::game {

class StartScreen : public Component {
  public:
    void Start() override;

    float waitSeconds = 2.0f;
    int nextScene = 1;

  private:
    Sequence WaitAndLoad();
};

}  // namespace ws::game
