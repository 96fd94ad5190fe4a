#pragma once
// The pieces of the "Marksman" setting a scene shows: its toggle row in a settings
// panel, and the wind's readout on a level's HUD.
#include "scenes/UiBuilder.h"

namespace ws {
class GameObject;
class Runtime;
class Text;
}  // namespace ws

namespace ws::scenes {

void AddMarksmanToggle(Runtime& runtime, GameObject& panel, const ui::Box& box);
// Right, under the radar and the scope's magnification; empty while the setting is off.
Text& MakeWindReadout(Runtime& runtime, GameObject& parent);

}  // namespace ws::scenes
