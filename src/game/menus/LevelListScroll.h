#pragma once
// A level list as a strip of columns seen through a window a few columns wide:
// the scrollbar's value (0 first columns, 1 last) places the strip, the mouse
// wheel moves the scrollbar, and columns outside the window are hidden.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class RectTransform;
class Scrollbar;
}  // namespace ws

namespace ws::game {

class LevelListScroll : public Component {
  public:
    static constexpr float kWheelStep = 0.09f;

    void OnEnable() override;
    void LateUpdate() override;
    // The strip's offset in columns for a scrollbar value.
    float Offset(float value) const;

    // scene data
    Handle<Scrollbar> scrollbar;
    std::vector<Handle<RectTransform>> columns;
    int visibleColumns = 4;

  private:
    void Layout();
};

}  // namespace ws::game
