#pragma once
// The weapon screens of the main menu, each a panel under a canvas: the armoury,
// and the store with its upgrade screen. Each is built hidden-or-shown as asked and
// returns its panel; the caller wires the menu layers it goes back to.
namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

// Layer of the weapon models the screens turn under their own cameras.
inline constexpr int kWeaponModelLayer = 20;

GameObject& BuildArmouryPanel(Runtime& runtime, GameObject& canvas, bool shown = true);
// The store panel; its upgrade screen is a sibling panel, hidden.
GameObject& BuildStorePanel(Runtime& runtime, GameObject& canvas, bool shown = true);

}  // namespace ws::scenes
