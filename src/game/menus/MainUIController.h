#pragma once
// First-frame resets of the menu: the new-start flag, the armoury's view, the time scale.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class MainUIController : public Component {
  public:
    static constexpr double kCrossSeconds = 1.0;

    MainUIController();
    void Start() override;
    Sequence waitCross();
    void OnCrossUnlockAll() {}

    // scene data
    Handle<GameObject> unlockAll;
    // The armoury in this scene; refreshed through its named operation.
    Handle<Component> weaponStoreInit;
};

}  // namespace ws::game
