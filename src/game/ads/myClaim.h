#pragma once
// Wires the daily-reward calendar's two buttons: claim today's prize, or watch
// an advertisement to move on a day.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Button;
}

namespace ws::game {

class myClaim : public Component {
  public:
    void Start() override;

    // scene data
    Handle<Button> claimbtn;
    Handle<Button> AdvanceDay;
};

}  // namespace ws::game
