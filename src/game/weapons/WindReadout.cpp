/*
 * Each late update writes the current wind, as seen from the viewing camera, into a HUD label.
 */
#include "game/weapons/WindReadout.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/weapons/Marksman.h"
#include "kit/KitRules.h"
#include "kit/PlayerController.h"

namespace ws::game {

namespace {
// Prefers the player's own camera and falls back to the main one, which may also be missing.
const Camera* LookingCamera() {
    if (const kit::PlayerController* player = kit::PlayerController::instance.TryGet())
        if (const Camera* camera = player->playerCamera.TryGet()) return camera;
    return Camera::Main();
}
}  // namespace

void WindReadout::LateUpdate() {
    Text* line = text.TryGet();
    if (!line) return;
    const std::optional<Vec3> wind = kit::Rules(gameObject().GetRuntime()).BulletWind();
    const Camera* camera = LookingCamera();
    // Stays empty without wind, which clears the label.
    std::string shown;
    if (wind) shown = Marksman::Readout(*wind, camera ? camera->transform().Forward() : Vec3(0, 0, 1));
    // Assigned only when the text differs.
    if (line->text != shown) line->text = std::move(shown);
}

}  // namespace ws::game
