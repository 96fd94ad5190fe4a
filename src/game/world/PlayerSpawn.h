#pragma once
// Makes the player rig here, facing this way, on the first frame.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class PlayerSpawn : public Component {
  public:
    void Start() override;

    // The object template of the player rig.
    std::string player = "MissionPlayer";
    Handle<GameObject> spawned;
};

}  // namespace ws::game
