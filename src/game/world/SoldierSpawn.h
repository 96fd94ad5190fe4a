#pragma once
// A soldier's place in a target group: the soldier is made here, facing this way,
// on the first frame the group is shown.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class SoldierSpawn : public Component {
  public:
    void Start() override;

    // The object template the soldier is made from.
    std::string soldier = "Soldier";
    Handle<GameObject> spawned;
};

}  // namespace ws::game
