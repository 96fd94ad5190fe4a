#pragma once
// Shows the player rig that waits, hidden, in the level, on the first frame.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class SpawnPlayer : public Component {
  public:
    void Start() override;

    Handle<GameObject> player;
};

}  // namespace ws::game
