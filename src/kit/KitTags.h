#pragma once
// Tags the kit's weapons and receivers agree on.
#include <string_view>

namespace ws::kit {

// Body-part colliders of a living NPC; a corpse's hit zones are re-tagged "Untagged".
inline constexpr std::string_view kFleshTag = "Flesh";
inline constexpr std::string_view kUntaggedTag = "Untagged";
inline constexpr std::string_view kMainCameraTag = "MainCamera";
inline constexpr std::string_view kPlayerTag = "Player";

}  // namespace ws::kit
