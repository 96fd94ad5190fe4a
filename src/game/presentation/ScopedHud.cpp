/*
 * Hides some HUD objects and moves others between two sets of anchors as the player raises or
 * lowers the scope, touching them only when that state changes.
 */
#include "game/presentation/ScopedHud.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "kit/PlayerController.h"

namespace ws::game {

void ScopedHud::LateUpdate() {
    // The player of the level, whichever rig or template made it.
    const kit::PlayerController* player = kit::PlayerController::instance.TryGet();
    const bool scoped = player && player->IsScoped();
    // Until applied_ is set, the layout is applied even if scoped_ already matches. A level
    // without a player counts as unscoped.
    if (applied_ && scoped == scoped_) return;
    Apply(scoped);
}

void ScopedHud::Apply(bool scoped) {
    for (const Handle<GameObject>& holder : hiddenWhileScoped)
        if (GameObject* object = holder.TryGet()) object->SetActive(!scoped);
    for (const Place& place : movedWhileScoped) {
        RectTransform* rect = place.widget.TryGet();
        if (!rect) continue;
        rect->anchorMin = scoped ? place.scopedMin : place.openMin;
        rect->anchorMax = scoped ? place.scopedMax : place.openMax;
    }
    scoped_ = scoped;
    applied_ = true;
}

}  // namespace ws::game
