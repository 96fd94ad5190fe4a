/*
 * LateUpdate derives all three objects' states from the camera's scope mask every frame, so
 * nothing needs resetting.
 */
#include "game/presentation/ScopeView.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace ws::game {

void ScopeView::LateUpdate() {
    Camera* view = camera.TryGet();
    if (!view) return;
    const bool scoped = view->scopeMask;
    // A strip of 0.1 leaves the scoped camera 0.9 of the height.
    view->rect = scoped ? ViewportRect{0.0f, 0.0f, 1.0f, 1.0f - bannerStrip} : ViewportRect{};
    if (Camera* black = backdrop.TryGet()) black->SetEnabled(scoped);
    if (GameObject* mark = crosshair.TryGet()) mark->SetActive(!scoped);
}

}  // namespace ws::game
