#pragma once
// Keeps the scope's glass clear of the advertising banner along the window's top.
// While its camera looks through the scope, the camera draws in the window below
// the banner's strip and a black backdrop fills the strip, as the scope's own
// surround does; with the scope down the camera has the whole window again. The
// on-screen crosshair marks the window's middle, no longer the glass's, so it
// hides while scoped: the reticle does its work.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Camera;
class GameObject;
}  // namespace ws

namespace ws::game {

class ScopeView : public Component {
  public:
    void LateUpdate() override;

    Handle<Camera> camera;
    Handle<Camera> backdrop;
    Handle<GameObject> crosshair;
    // The banner is never taller than a tenth of the window.
    float bannerStrip = 0.1f;
};

}  // namespace ws::game
