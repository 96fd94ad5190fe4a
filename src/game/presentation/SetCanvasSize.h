#pragma once
// Lays a canvas out for the screen it starts on: its scaler's reference size
// becomes the screen's size in pixels on the first frame, so the canvas is drawn
// one to one there and grows or shrinks with the window from then on.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class CanvasScaler;
}

namespace ws::game {

class SetCanvasSize : public Component {
  public:
    void Start() override;

    Handle<CanvasScaler> CanvasScalar;
};

}  // namespace ws::game
