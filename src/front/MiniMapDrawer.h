#pragma once
// The mini-map radar (top right: the follow target's surroundings, heading up,
// targets as red dots, map markers as icons) and the target markers over the
// picture (a marker above each live target in view, an arrow at the window's edge
// for those outside it). Both follow the services' state: shown or hidden.
#include <vector>

#include "engine/Math.h"
#include "front/UiDrawer.h"
#include "front/WorldDrawer.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::front {

class MiniMapDrawer {
  public:
    // The target markers, and the radar when the map has no place on a canvas
    // (then it sits in the top right corner).
    void Draw(Runtime& runtime, ImDrawList& list, ImFont* font, float width, float height,
              const WorldFrameInfo& world);
    // The radar inside the rect of the interface object that carries the map,
    // drawn in the interface's order so the panels above it still cover it.
    void DrawIn(Runtime& runtime, ImDrawList& list, GameObject& object, const ScreenRect& rect);

    // Where the radar was drawn last frame (zero size when hidden).
    const ScreenRect& RadarRect() const { return radar_; }
    int MarkersDrawn() const { return markers_; }

  private:
    void DrawRadar(Runtime& runtime, ImDrawList& list, const ImVec2& center, float radius, float unit);
    void DrawTargetMarkers(ImDrawList& list, ImFont* font, float width, float height,
                           const WorldFrameInfo& world);

    ScreenRect radar_;
    int markers_ = 0;
};

}  // namespace ws::front
