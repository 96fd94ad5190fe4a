#pragma once
// Pictures of the hunted animals for the target board, drawn as vector shapes in
// side view, facing left. Names: "animal_hunt" (a sight over a track, the board's
// general picture), "animal_elephant", "animal_rhino", "animal_lion",
// "animal_zebra", "animal_alligator", "animal_hippo".
#include <imgui.h>

#include <string_view>

namespace ws::front {

class AnimalSprites {
  public:
    // Draws the named picture fitted into the rect; false for a name that is not one of them.
    static bool Draw(ImDrawList& list, std::string_view sprite, float x, float y, float w, float h,
                     ImU32 color);
};

}  // namespace ws::front
