#pragma once
// The wind, on the HUD while the "Marksman" setting is on ("WIND 3.0 m/s >>",
// told across the player's view as it turns); empty with it off.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class WindReadout : public Component {
  public:
    void LateUpdate() override;

    Handle<Text> text;
};

}  // namespace ws::game
