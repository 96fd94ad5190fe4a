#pragma once
// The "Final shot camera" toggle row of a settings panel (the main menu's and the
// hunting level's pause panel).
#include "scenes/UiBuilder.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

void AddFinalShotToggle(Runtime& runtime, GameObject& panel, const ui::Box& box);

}  // namespace ws::scenes
