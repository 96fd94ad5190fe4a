#pragma once
// Marks the walk/drive controls of a level; the level controller does the switching.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class SwitchControls : public Component {
  public:
    static Handle<SwitchControls> instance;
    void Awake() override;
};

}  // namespace ws::game
