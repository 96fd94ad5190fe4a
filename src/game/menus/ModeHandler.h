#pragma once
// The time mode's hint object: shown until classic level 1 is done.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class ModeHandler : public Component {
  public:
    static Handle<ModeHandler> instance;

    ModeHandler();
    void Awake() override;
    void OnEnable() override;
    void check();

    // scene data
    Handle<GameObject> mode2;
};

}  // namespace ws::game
