#pragma once
// Names of keys as the game reads them through ws::Input ("A".."Z", "Alpha0"..
// "Alpha9", "Space", "Escape", "Return", "Tab", "LeftShift", "LeftControl",
// "LeftAlt", "UpArrow", "F1".."F12", ...). Empty for keys the game has no name for.
#include <SDL_keycode.h>

#include <string>

namespace ws::front {

std::string KeyName(SDL_Keycode key);

}  // namespace ws::front
