#include "game/ads/LargeBannerCanvas.h"

#include "engine/Ui.h"

namespace ws::game {

Handle<LargeBannerCanvas> LargeBannerCanvas::instance;
Vec2 LargeBannerCanvas::screenPixels{1280.0f, 720.0f};

void LargeBannerCanvas::Awake() {
    instance = Handle<LargeBannerCanvas>(this);
}

void LargeBannerCanvas::Start() {
    CanvasScalar->referenceResolution = screenPixels;
}

}  // namespace ws::game
