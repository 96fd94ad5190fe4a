#include "game/ads/LargeBannerCanvas.h"

#include "engine/Rendering.h"
#include "engine/Ui.h"

namespace ws::game {

Handle<LargeBannerCanvas> LargeBannerCanvas::instance;

void LargeBannerCanvas::Awake() {
    instance = Handle<LargeBannerCanvas>(this);
}

void LargeBannerCanvas::Start() {
    // The window's size in pixels, which the front-end keeps up to date.
    CanvasScalar->referenceResolution = RenderSettings().screenSize;
}

}  // namespace ws::game
