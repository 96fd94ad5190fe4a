/*
 * Builds the shared HUD pieces on a canvas that carries a ScopedHud, which MakeMiniMap then needs
 * to hide the map while the player is scoped.
 */
#include "scenes/ModeHud.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/presentation/ScopedHud.h"
#include "services/minimap/MiniMap.h"

namespace ws::scenes::mode {

HudCanvas MakeHudCanvas(Runtime& runtime, const std::string& name) {
    GameObject& canvas = ui::MakeCanvas(runtime, name, 0);
    return {canvas, canvas.AddComponent<game::ScopedHud>()};
}

GameObject& MakeCrosshair(Runtime& runtime, GameObject& parent) {
    // Centred on 0.5 both ways: 2% of the parent's width and 4% of its height.
    GameObject& crosshair = ui::MakeNode(runtime, parent, "Crosshair", {0.49f, 0.48f, 0.51f, 0.52f});
    Image& sight = crosshair.AddComponent<Image>();
    sight.sprite = "crosshair";
    sight.raycastTarget = false;
    return crosshair;
}

Button& MakePauseButton(Runtime& runtime, GameObject& parent, Object& controller, const std::string& name) {
    return ui::MakeButton(runtime, parent, name, kPauseButtonBox, "II", controller, "OnPause");
}

services::MiniMap& MakeMiniMap(Runtime& runtime, game::ScopedHud& scoped, GameObject& canvas,
                               const std::string& name, const ui::Box& box, const Color& shade) {
    // The map's panel goes under this holder, so hiding the holder takes the panel and the map
    // with it.
    GameObject& holder = ui::MakeHiddenWhileScoped(runtime, scoped, canvas, "OpenViewMap");
    GameObject& map = ui::MakePanel(runtime, holder, name, box, shade);
    return map.AddComponent<services::MiniMap>();
}

}  // namespace ws::scenes::mode
