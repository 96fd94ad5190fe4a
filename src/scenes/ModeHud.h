#pragma once
// The HUD pieces every game mode stands on: the canvas with its scope handling, the
// hip sights, the pause button and the mini-map. A mode's scene builder adds its own
// counters and buttons round them; the layout leaves the window's top tenth to the
// advertising banner and keeps what stays through the scope to the corners.
#include <string>

#include "engine/Math.h"
#include "scenes/UiBuilder.h"

namespace ws {
class Button;
class GameObject;
class Object;
class Runtime;
}  // namespace ws

namespace ws::game {
class ScopedHud;
}

namespace ws::services {
class MiniMap;
}

namespace ws::scenes::mode {

// The pause button's place, upper right: the pause key finds it there in every mode.
inline constexpr ui::Box kPauseButtonBox{0.94f, 0.8f, 0.99f, 0.89f};

// The HUD's canvas (drawn first, sorting order 0) and what hides or moves its parts
// while the player looks through the scope.
struct HudCanvas {
    GameObject& object;
    game::ScopedHud& scoped;
};
HudCanvas MakeHudCanvas(Runtime& runtime, const std::string& name);

// The hip sights at the window's middle. They are for aiming, not clicking: a click
// at the centre is a shot.
GameObject& MakeCrosshair(Runtime& runtime, GameObject& parent);

// "II", bound to the controller's OnPause.
Button& MakePauseButton(Runtime& runtime, GameObject& parent, Object& controller,
                        const std::string& name = "PauseButton");

// The map, hidden while scoped: a shaded panel named `name` carrying the map itself.
services::MiniMap& MakeMiniMap(Runtime& runtime, game::ScopedHud& scoped, GameObject& canvas,
                               const std::string& name, const ui::Box& box, const Color& shade);

}  // namespace ws::scenes::mode
