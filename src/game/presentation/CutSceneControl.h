#pragma once
// Chooses, on the level's first frame, between the level-1 cut-scene and the
// playable rig.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class CutSceneControl : public Component {
  public:
    void Start() override;

    Handle<GameObject> cutscene;
    Handle<GameObject> gameplay;
    Handle<GameObject> env;
};

}  // namespace ws::game
