#pragma once
// The mini-map radar (top right: the follow target's surroundings, heading up,
// targets as red dots, map markers as icons) and the target markers over the
// picture (a marker above each live target in view, fading with distance, an
// arrow at the window's edge for those outside it; the nearest few read out their
// distance from the player, in labels that never cover one another; through the
// scope only the range of the animal under the reticle shows, beside the glass).
// Both follow the services' state: shown or hidden.
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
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

    struct MarkerLabel {
        ScreenRect rect;  // the label's backing, window points
        std::string text;
    };
    // The distance labels placed last frame.
    const std::vector<MarkerLabel>& Labels() const { return labels_; }
    // The target marked through the scope last frame, if any.
    GameObject* MarkedUnderReticle() const { return underReticle_.TryGet(); }

    // How many of the nearest targets in view read out their distance.
    static constexpr int kLabelledTargets = 4;

  private:
    // A marker floats this high above the target's feet (times its scale); the body's
    // middle, which the reticle has to cover, is lower.
    static constexpr float kMarkerHeight = 2.2f;
    static constexpr float kBodyHeight = 0.8f;
    static constexpr float kMinReachPoints = 6.0f;
    // Markers fade from full to the farthest alpha between these distances (metres).
    static constexpr float kFadeStart = 25.0f;
    static constexpr float kFadeEnd = 140.0f;
    static constexpr float kFarthestAlpha = 0.35f;
    // The advertising banner's strip along the window's top, of the window's height.
    static constexpr float kTopStrip = 0.1f;

    static float Fade(float distance);
    static bool Overlap(const ScreenRect& a, const ScreenRect& b);
    // The marker's triangle, its tip at p, and the box around it.
    static ScreenRect MarkerRect(const ImVec2& p, float scale);
    static void DrawMarker(ImDrawList& list, const ImVec2& p, float scale, float fade);
    // The distance label beside the marker at p, in a place none of the taken rects
    // covers; true when there was one.
    // Through the scope: the range of the animal under the reticle, right of the glass.
    void PlaceRangeBesideGlass(ImDrawList& list, ImFont* font, const ImVec2& reticle, float radius,
                               float scale, float distance, float width);
    bool PlaceLabel(ImDrawList& list, ImFont* font, const ImVec2& p, float scale, float fade, float distance,
                    float width, float height, std::vector<ScreenRect>& taken);
    void DrawRadar(Runtime& runtime, ImDrawList& list, const ImVec2& center, float radius, float unit);
    void DrawTargetMarkers(ImDrawList& list, ImFont* font, float width, float height,
                           const WorldFrameInfo& world);

    ScreenRect radar_;
    int markers_ = 0;
    std::vector<MarkerLabel> labels_;
    Handle<GameObject> underReticle_;
};

}  // namespace ws::front
