#pragma once
// The touch-input kit: a look pad that turns drags into the virtual look axes
// "Mouse X" / "Mouse Y", switched off through the component's enable flag.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws::services {

class TouchInputPanel : public Component {
  public:
    static Handle<TouchInputPanel> instance;

    void Awake() override;
    void Update() override;

    // A drag on the look pad, in screen pixels; it turns into look input next frame.
    void Drag(const Vec2& pixels);

    // Look units per pixel of drag.
    float pixelsToAxis = 0.05f;

  private:
    Vec2 pending_{0.0f};
};

}  // namespace ws::services
