#pragma once
// The desktop settings (window, picture, look, volumes and keys) for a settings
// panel: a button at `buttonBox` of `panel` opens them full-window, over everything
// else of the scene, on a canvas of their own. One call per settings panel (the main
// menu's, a level's pause panel).
#include "scenes/UiBuilder.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

void AddDesktopSettings(Runtime& runtime, GameObject& panel, const ui::Box& buttonBox);

}  // namespace ws::scenes
