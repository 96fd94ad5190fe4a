#pragma once
// The hunting HUD's notice of a vital kill ("HEART SHOT 182 m"): under the kill's
// notice in the open view, under the kill count beside the glass through the scope.
namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::game {
class ScopedHud;
}

namespace ws::scenes {

void BuildVitalShotNotice(Runtime& runtime, GameObject& hud, game::ScopedHud& scoped);

}  // namespace ws::scenes
