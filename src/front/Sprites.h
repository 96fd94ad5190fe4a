#pragma once
// The pictures an Image can name in its sprite field, drawn as vector shapes.
// Known names: "" (a plain panel), "panel" (rounded), "circle", "ring", "star",
// "scope" (the sniper scope: black outside a circle, crosshair inside),
// "crosshair", "hitmarker", "damage_edge" (a red rim round the window), "radar",
// "arrow", "heart", "coin", "lock", "bar". Any other
// name is drawn as a rounded panel of the image's colour.
#include <imgui.h>

#include <algorithm>
#include <string_view>

namespace ws::front {

class Sprites {
  public:
    // fill 0..1 with method 0 horizontal, 1 vertical, 2 radial from the top, clockwise.
    static void Draw(ImDrawList& list, std::string_view sprite, float x, float y, float w, float h,
                     ImU32 color, float fill, int method, float scale);
    // The scope picture over a whole rect: opaque outside the circle, reticle inside.
    static void ScopeMask(ImDrawList& list, float x, float y, float w, float h, ImU32 color,
                          float fieldOfView = kReticleFieldOfView, int style = 0);
    // The reticle alone, for a view whose black surround is already drawn, of a camera
    // whose vertical field of view is fieldOfView degrees. The style is the weapon's
    // pattern: 0 duplex (posts, hairs and dots), 1 mil-dot (fine hairs, dense dots),
    // 2 post (three heavy posts up to a point), 3 ring (a ring round a dot); any other
    // number draws the duplex.
    static void ScopeReticle(ImDrawList& list, float x, float y, float w, float h,
                             float fieldOfView = kReticleFieldOfView, int style = 0);
    // The reticle's dots stand kMarkDegrees apart in the world at every magnification,
    // so an animal's height in dots tells its distance through any step; on screen
    // they spread as the glass zooms in. Points between two dots for a view h high.
    static constexpr float kMarkDegrees = 0.5f;
    static constexpr float kReticleFieldOfView = 15.0f;
    static float MarkSpacing(float h, float fieldOfView);
    // Radius of the scope's glass in a rect.
    static float ScopeRadius(float w, float h) { return std::min(w, h) * 0.46f; }
    static void Crosshair(ImDrawList& list, const ImVec2& center, float size, ImU32 color, float thickness);
    static void HitMarker(ImDrawList& list, const ImVec2& center, float size, ImU32 color, float thickness);
    static void DamageEdge(ImDrawList& list, float x, float y, float w, float h, ImU32 color);
    static void Star(ImDrawList& list, const ImVec2& center, float radius, ImU32 color);

  private:
    static void Duplex(ImDrawList& list, const ImVec2& c, float r, float spacing);
    static void MilDot(ImDrawList& list, const ImVec2& c, float r, float spacing);
    static void Post(ImDrawList& list, const ImVec2& c, float r, float spacing);
    static void Ring(ImDrawList& list, const ImVec2& c, float r, float spacing);
    static void Pie(ImDrawList& list, const ImVec2& center, float radius, float fill, ImU32 color);
};

}  // namespace ws::front
