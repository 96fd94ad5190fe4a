#pragma once
// The HUD while the player looks through the scope: the glass stays clear. What
// only the open view needs (hints, the level's lines, the map, the hip crosshair)
// goes, and a notice that would lie on the glass moves beside it; both come back
// when the scope comes down. The holders hidden here are shown and hidden by this
// component alone, so it never undoes what the level sets on the widgets inside.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
class RectTransform;
}  // namespace ws

namespace ws::game {

class ScopedHud : public Component {
  public:
    // A widget's anchors in the open view and through the scope.
    struct Place {
        Handle<RectTransform> widget;
        Vec2 openMin{0.0f}, openMax{1.0f};
        Vec2 scopedMin{0.0f}, scopedMax{1.0f};
    };

    void LateUpdate() override;

    std::vector<Handle<GameObject>> hiddenWhileScoped;
    std::vector<Place> movedWhileScoped;

  private:
    void Apply(bool scoped);

    bool applied_ = false;
    bool scoped_ = false;
};

}  // namespace ws::game
