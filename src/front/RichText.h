#pragma once
// The rich-text tags the game's texts use: <color=#rrggbb> or <color=#rrggbbaa>
// (and a few colour names), <b>, <i> and <size=N>; the tags are not drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ws::front {

struct TextRun {
    std::string text;
    Color color;
    float sizeScale = 1.0f;  // <size=N> relative to the text's own size
};

class RichText {
  public:
    // Splits a text into runs of one colour; an unknown or unclosed tag is kept as text.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, float baseSize);
    // "#ffa800", "#ffa80080", "red"...; false when it is not a colour.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace ws::front
