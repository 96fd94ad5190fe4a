#pragma once
// Switches off the day or the night camera of the levels that have only one of
// them; every other level keeps both as the level data has them.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class CameraSelection : public Component {
  public:
    void Start() override;

    Handle<GameObject> dayCamera;
    Handle<GameObject> nightCamera;

  private:
    int levelNumber = 0;
};

}  // namespace ws::game
