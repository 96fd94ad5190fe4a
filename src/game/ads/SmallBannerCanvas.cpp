#include "game/ads/SmallBannerCanvas.h"

#include "engine/Ui.h"

namespace ws::game {

Handle<SmallBannerCanvas> SmallBannerCanvas::instance;
Vec2 SmallBannerCanvas::screenPixels{1280.0f, 720.0f};

void SmallBannerCanvas::Awake() {
    instance = Handle<SmallBannerCanvas>(this);
}

void SmallBannerCanvas::Start() {
    CanvasScalar->referenceResolution = screenPixels;
}

}  // namespace ws::game
