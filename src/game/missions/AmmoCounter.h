#pragma once
// The bullets left in the carried weapon's magazine, beside the fire button, and
// "RELOADING" while it refills.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class AmmoCounter : public Component {
  public:
    void Update() override;

    Handle<Text> text;
};

}  // namespace ws::game
