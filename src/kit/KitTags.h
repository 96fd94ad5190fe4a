#pragma once
// Tags the kit's weapons and receivers agree on.
#include <string_view>

namespace ws::kit {

// Body-part colliders of a living NPC; a corpse's hit zones are re-tagged "Untagged".
inline constexpr std::string_view kFleshTag = "Flesh";
inline constexpr std::string_view kUntaggedTag = "Untagged";
inline constexpr std::string_view kMainCameraTag = "MainCamera";
inline constexpr std::string_view kPlayerTag = "Player";

// Render layers of things an animal walks round rather than through: standing cover
// (tree trunks) and the small props (rocks, logs), which the cameras cull near.
inline constexpr int kCoverLayer = 25;
inline constexpr int kSmallPropsLayer = 26;

}  // namespace ws::kit
