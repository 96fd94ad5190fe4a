#pragma once
// The fortune wheel as the player sees it: eight coloured segments with their prizes,
// turned by the wheel's angle, under a pointer at the top that marks the prize a
// turn stops on.
struct ImDrawList;
struct ImFont;

namespace ws::services {
class FortuneWheel;
}

namespace ws::front {

struct ScreenRect;

class FortuneWheelDrawer {
  public:
    // Inside the rect of the interface object that carries the wheel.
    static void Draw(ImDrawList& list, ImFont* font, const services::FortuneWheel& wheel,
                     const ScreenRect& rect);
    // The colour of segment i (0 to 7), as drawn.
    static unsigned SegmentColour(int segment);
};

}  // namespace ws::front
