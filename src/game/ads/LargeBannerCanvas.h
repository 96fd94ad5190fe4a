#pragma once
// The canvas behind the large banner: laid out in screen pixels so the banner,
// which the advertising service places in pixels, lines up with it.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class CanvasScaler;
class GameObject;
}  // namespace ws

namespace ws::game {

class LargeBannerCanvas : public Component {
  public:
    static Handle<LargeBannerCanvas> instance;

    void Awake() override;
    void Start() override;

    // scene data
    Handle<CanvasScaler> CanvasScalar;
    Handle<GameObject> LargeBannerBG;
};

}  // namespace ws::game
