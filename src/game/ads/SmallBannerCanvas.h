#pragma once
// The canvas behind the small banner: laid out in screen pixels so the banner,
// which the advertising service places in pixels, lines up with it.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class CanvasScaler;
class GameObject;
}  // namespace ws

namespace ws::game {

class SmallBannerCanvas : public Component {
  public:
    static Handle<SmallBannerCanvas> instance;

    void Awake() override;
    void Start() override;

    // scene data
    Handle<CanvasScaler> CanvasScalar;
    Handle<GameObject> SmallBannerBG;
};

}  // namespace ws::game
