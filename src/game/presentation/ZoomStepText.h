#pragma once
// The scope's magnification, beside the glass while the player looks through it
// ("4x"); empty with the scope down.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class ZoomStepText : public Component {
  public:
    void LateUpdate() override;

    Handle<Text> text;
};

}  // namespace ws::game
