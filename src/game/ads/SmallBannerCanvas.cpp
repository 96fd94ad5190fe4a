#include "game/ads/SmallBannerCanvas.h"

#include "engine/Rendering.h"
#include "engine/Ui.h"

namespace ws::game {

Handle<SmallBannerCanvas> SmallBannerCanvas::instance;

void SmallBannerCanvas::Awake() {
    instance = Handle<SmallBannerCanvas>(this);
}

void SmallBannerCanvas::Start() {
    // The window's size in pixels, which the front-end keeps up to date.
    CanvasScalar->referenceResolution = RenderSettings().screenSize;
}

}  // namespace ws::game
