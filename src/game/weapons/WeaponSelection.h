#pragma once
// The model of the weapon chosen for upgrading: entry i of `weapons` shows when
// "Rifle" is i + 1. The shown model turns slowly so the player sees it whole.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class WeaponSelection : public Component {
  public:
    void Update() override;

    // Weapons 1 to 10 in weapon-number order.
    std::vector<Handle<GameObject>> weapons;
    float turnDegreesPerSecond = 20.0f;
};

}  // namespace ws::game
