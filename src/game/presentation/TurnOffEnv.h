#pragma once
// Hides a list of objects when the level starts: scenery a level does without.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class TurnOffEnv : public Component {
  public:
    void Start() override;

    std::vector<Handle<GameObject>> env;
};

}  // namespace ws::game
