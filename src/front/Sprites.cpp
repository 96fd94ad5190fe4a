/*
 * Draws named pictures as vector shapes into an ImGui draw list, keeping nothing between calls.
 * Draw offers the name to AnimalSprites first, then compares it with the built-in shapes one after
 * another; a match draws and returns, and an unmatched name ends as a filled rectangle cut down by
 * fill and method. ScopeMask lays the surround and hands over to ScopeReticle, which works out one
 * centre, glass radius and mark spacing and passes them to the chosen pattern. What is added later
 * covers what came before, so rims and surrounds go in first.
 */
#include "front/Sprites.h"

#include <algorithm>
#include <cmath>

#include "front/AnimalSprites.h"

namespace ws::front {
namespace {
constexpr float kPi = 3.14159265f;
}

void Sprites::Pie(ImDrawList& list, const ImVec2& center, float radius, float fill, ImU32 color) {
    // In quarter slices so each piece stays convex.
    const float start = -kPi * 0.5f;
    // Screen y grows downwards, so -90 degrees is the top and growing angles run clockwise. A fill
    // of 0.5 ends at +90 degrees, the bottom, after two slices.
    const float end = start + 2.0f * kPi * fill;
    // The small slack stops float rounding from adding a sliver after the last full quarter. A
    // fill of 0 gives no slice at all.
    for (float a = start; a < end - 1e-4f; a += kPi * 0.5f) {
        const float b = std::min(a + kPi * 0.5f, end);
        list.PathLineTo(center);
        list.PathArcTo(center, radius, a, b, 12);
        list.PathFillConvex(color);
    }
}

// Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it, the first one
// straight up.
void Sprites::Star(ImDrawList& list, const ImVec2& c, float r, ImU32 color) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = (i % 2 == 0) ? r : r * 0.45f;
        points[i] = ImVec2(c.x + std::cos(a) * radius, c.y + std::sin(a) * radius);
    }
    // The outline is concave, so it is filled as a fan of triangles from the centre; the modulo
    // joins the last point to the first.
    for (int i = 0; i < 10; ++i) list.AddTriangleFilled(c, points[i], points[(i + 1) % 10], color);
}

// The size is an arm's reach from the centre, not the whole width: with size 50 each arm runs from
// 6 to 50 pixels out.
void Sprites::Crosshair(ImDrawList& list, const ImVec2& c, float size, ImU32 color, float t) {
    const float gap = size * 0.12f;
    // A dark rim under the light strokes keeps the sights readable against white fog and sky.
    const ImU32 rim = IM_COL32(0, 0, 0, ((color >> IM_COL32_A_SHIFT) & 0xFF) * 3 / 4);
    // The rim goes first so that the coloured strokes cover its middle. It is 2.5 wider, which
    // shows 1.25 on each side, and the same 1.25 is added at the ends.
    for (int pass = 0; pass < 2; ++pass) {
        const ImU32 ink = pass == 0 ? rim : color;
        const float w = pass == 0 ? t + 2.5f : t;
        const float out = pass == 0 ? 1.25f : 0.0f;
        list.AddLine(ImVec2(c.x - size - out, c.y), ImVec2(c.x - gap + out, c.y), ink, w);
        list.AddLine(ImVec2(c.x + gap - out, c.y), ImVec2(c.x + size + out, c.y), ink, w);
        list.AddLine(ImVec2(c.x, c.y - size - out), ImVec2(c.x, c.y - gap + out), ink, w);
        list.AddLine(ImVec2(c.x, c.y + gap - out), ImVec2(c.x, c.y + size + out), ink, w);
        list.AddCircleFilled(c, std::max(1.5f, t) + out, ink, 8);
    }
}

void Sprites::HitMarker(ImDrawList& list, const ImVec2& c, float size, ImU32 color, float t) {
    // Four ticks on the diagonals, clear of the crosshair's own strokes.
    const float inner = size * 0.35f;
    // The rim takes three quarters of the colour's own alpha, so it fades together with the
    // marker: alpha 200 gives 150.
    const ImU32 rim = IM_COL32(0, 0, 0, ((color >> IM_COL32_A_SHIFT) & 0xFF) * 3 / 4);
    for (int pass = 0; pass < 2; ++pass) {
        for (float dx : {-1.0f, 1.0f}) {
            for (float dy : {-1.0f, 1.0f}) {
                // The size applies to each axis: with size 20 a tick runs from 7 across and 7 down
                // to 20 across and 20 down.
                const ImVec2 from(c.x + dx * inner, c.y + dy * inner), to(c.x + dx * size, c.y + dy * size);
                list.AddLine(from, to, pass == 0 ? rim : color, pass == 0 ? t + 2.5f : t);
            }
        }
    }
}

void Sprites::DamageEdge(ImDrawList& list, float x, float y, float w, float h, ImU32 color) {
    // The colour at the window's edge, fading to nothing a fifth of the way in.
    const ImU32 clear = color & ~IM_COL32_A_MASK;
    // Taken from the shorter side so that all four bands are equally deep: 144 pixels in a 1280 by
    // 720 window.
    const float band = std::min(w, h) * 0.2f;
    // The corner colours go clockwise from the upper left. The side bands below run the full
    // height, so in the corners two bands blend and the colour is stronger there.
    list.AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + band), color, color, clear, clear);
    list.AddRectFilledMultiColor(ImVec2(x, y + h - band), ImVec2(x + w, y + h), clear, clear, color, color);
    list.AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + band, y + h), color, clear, clear, color);
    list.AddRectFilledMultiColor(ImVec2(x + w - band, y), ImVec2(x + w, y + h), clear, color, color, clear);
}

void Sprites::ScopeMask(ImDrawList& list, float x, float y, float w, float h, ImU32 color, float fieldOfView,
                        int style) {
    // The surround is a ring of 72 quads from the glass out to a radius beyond the corners, which
    // leaves the round hole untouched.
    const ImVec2 c(x + w * 0.5f, y + h * 0.5f);
    const float r = ScopeRadius(w, h);
    const float far = std::sqrt(w * w + h * h);  // reaches every corner
    constexpr int kSegments = 72;
    // The quads reach well outside the rect; the clip keeps them off whatever is drawn around it.
    list.PushClipRect(ImVec2(x, y), ImVec2(x + w, y + h), true);
    for (int i = 0; i < kSegments; ++i) {
        // Both edges come from the index, not from a running sum, so neighbouring quads meet at
        // the same points.
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSegments;
        const ImVec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        list.AddQuadFilled(ImVec2(c.x + d0.x * r, c.y + d0.y * r), ImVec2(c.x + d1.x * r, c.y + d1.y * r),
                           ImVec2(c.x + d1.x * far, c.y + d1.y * far),
                           ImVec2(c.x + d0.x * far, c.y + d0.y * far), color);
    }
    list.PopClipRect();
    ScopeReticle(list, x, y, w, h, fieldOfView, style);
}

// Half the view's height spans the tangent of half the field of view, which gives the pixels for
// one mark. A view 720 high has about 24 pixels between marks at 15 degrees and about 72 at 5. The
// clamp keeps the divisor above zero and the tangent finite.
float Sprites::MarkSpacing(float h, float fieldOfView) {
    const float halfTan = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kPi / 360.0f);
    return h * 0.5f * std::tan(kMarkDegrees * kPi / 180.0f) / halfTan;
}

namespace {
// Shared by the four patterns; the colour given to ScopeMask reaches only the surround.
constexpr ImU32 kInk = IM_COL32(0, 0, 0, 230);
}  // namespace

// Thin hairs across the glass, thick posts at the edges, dots up to the posts; a
// glass zoomed far in shows fewer of them.
void Sprites::Duplex(ImDrawList& list, const ImVec2& c, float r, float spacing) {
    list.AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), kInk, 1.5f);
    list.AddLine(ImVec2(c.x, c.y - r), ImVec2(c.x, c.y + r), kInk, 1.5f);
    for (float side : {-1.0f, 1.0f}) {
        list.AddLine(ImVec2(c.x + side * r, c.y), ImVec2(c.x + side * r * 0.35f, c.y), kInk, 6.0f);
        list.AddLine(ImVec2(c.x, c.y + side * r), ImVec2(c.x, c.y + side * r * 0.35f), kInk, 6.0f);
        // The limit of 0.33 of the radius ends the dots just short of the posts, which begin at
        // 0.35. With a radius of 331, a spacing of 24 fits all four dots and a spacing of 72 only
        // one.
        for (int dot = 1; dot <= 4 && spacing * static_cast<float>(dot) < r * 0.33f; ++dot) {
            const float d = side * spacing * static_cast<float>(dot);
            list.AddCircleFilled(ImVec2(c.x + d, c.y), 2.5f, kInk, 8);
            list.AddCircleFilled(ImVec2(c.x, c.y + d), 2.5f, kInk, 8);
        }
    }
}

// A precision glass: hairline cross edge to edge, a small dot at every mark out to
// the rim, and a longer tick every fourth, for holding over at long range.
void Sprites::MilDot(ImDrawList& list, const ImVec2& c, float r, float spacing) {
    list.AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), kInk, 1.0f);
    list.AddLine(ImVec2(c.x, c.y - r), ImVec2(c.x, c.y + r), kInk, 1.0f);
    // At least four pixels, so the dots stay apart in a wide view; when this floor applies, the
    // marks no longer stand kMarkDegrees apart.
    const float step = std::max(spacing, 4.0f);
    // Marks stop at 92 % of the radius or after forty. A radius of 331 and a step of 24 give
    // twelve on each side, with ticks at 4, 8 and 12.
    for (float side : {-1.0f, 1.0f})
        for (int mark = 1; step * static_cast<float>(mark) < r * 0.92f && mark <= 40; ++mark) {
            const float d = side * step * static_cast<float>(mark);
            const float tick = mark % 4 == 0 ? 7.0f : 0.0f;
            list.AddCircleFilled(ImVec2(c.x + d, c.y), 1.6f, kInk, 6);
            list.AddCircleFilled(ImVec2(c.x, c.y + d), 1.6f, kInk, 6);
            if (tick > 0.0f) {
                list.AddLine(ImVec2(c.x + d, c.y - tick), ImVec2(c.x + d, c.y + tick), kInk, 1.0f);
                list.AddLine(ImVec2(c.x - tick, c.y + d), ImVec2(c.x + tick, c.y + d), kInk, 1.0f);
            }
        }
}

// A hunter's post: heavy bars from the left, right and bottom edges, the bottom one
// tapering to the aim point, a fine hair across; nothing above to hide the animal.
void Sprites::Post(ImDrawList& list, const ImVec2& c, float r, float spacing) {
    list.AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), kInk, 1.2f);
    for (float side : {-1.0f, 1.0f})
        list.AddLine(ImVec2(c.x + side * r, c.y), ImVec2(c.x + side * r * 0.22f, c.y), kInk, 9.0f);
    list.AddRectFilled(ImVec2(c.x - 5.0f, c.y + r * 0.22f), ImVec2(c.x + 5.0f, c.y + r), kInk);
    // The triangle's base is the bar's upper end, with the same width and height, so the two join
    // into one post; its tip stops a pixel under the centre.
    list.AddTriangleFilled(ImVec2(c.x - 5.0f, c.y + r * 0.22f), ImVec2(c.x + 5.0f, c.y + r * 0.22f),
                           ImVec2(c.x, c.y + 1.0f), kInk);
    // Two marks on the hair for the range: one and two marks out.
    for (float side : {-1.0f, 1.0f})
        for (int mark = 1; mark <= 2 && spacing * static_cast<float>(mark) < r * 0.22f; ++mark)
            list.AddLine(ImVec2(c.x + side * spacing * static_cast<float>(mark), c.y - 4.0f),
                         ImVec2(c.x + side * spacing * static_cast<float>(mark), c.y + 4.0f), kInk, 1.5f);
}

// A wide ring for a moving animal at close range, hairs broken round the centre.
void Sprites::Ring(ImDrawList& list, const ImVec2& c, float r, float spacing) {
    // The ring's radius is four marks while that lies between 18 % and 40 % of the glass. With a
    // glass of 331, marks of 24 give about 96, but marks of 72 would give 288 and are held at
    // about 132, where the ring no longer measures four marks.
    const float ring = std::clamp(spacing * 4.0f, r * 0.18f, r * 0.4f);
    list.AddCircle(c, ring, kInk, 48, 2.5f);
    for (float side : {-1.0f, 1.0f}) {
        list.AddLine(ImVec2(c.x + side * r, c.y), ImVec2(c.x + side * ring * 1.15f, c.y), kInk, 3.0f);
        list.AddLine(ImVec2(c.x, c.y + side * r), ImVec2(c.x, c.y + side * ring * 1.15f), kInk, 3.0f);
    }
}

void Sprites::ScopeReticle(ImDrawList& list, float x, float y, float w, float h, float fieldOfView,
                           int style) {
    const ImVec2 c(x + w * 0.5f, y + h * 0.5f);
    const float r = ScopeRadius(w, h);
    // The field of view is the vertical one, so the spacing follows the height and never the
    // width.
    const float spacing = MarkSpacing(h, fieldOfView);
    switch (style) {
        case 1:
            MilDot(list, c, r, spacing);
            break;
        case 2:
            Post(list, c, r, spacing);
            break;
        case 3:
            Ring(list, c, r, spacing);
            break;
        default:
            Duplex(list, c, r, spacing);
            break;
    }
    // The glass's edge and the red aim dot come after the pattern, so they lie over its hairs
    // whichever style was drawn.
    list.AddCircle(c, r, IM_COL32(10, 10, 10, 255), 96, 4.0f);
    list.AddCircleFilled(c, 2.0f, IM_COL32(220, 30, 30, 255), 8);
}

// Coordinates are in pixels; scale only sets stroke widths and corner rounding. Only the round
// discs and the final rectangle heed fill and method, the other shapes are drawn whole.
void Sprites::Draw(ImDrawList& list, std::string_view sprite, float x, float y, float w, float h, ImU32 color,
                   float fill, int method, float scale) {
    if (w <= 0.0f || h <= 0.0f) return;
    const ImVec2 min(x, y), max(x + w, y + h);
    const ImVec2 c(x + w * 0.5f, y + h * 0.5f);
    // Half the shorter side, so the shapes built on it keep their proportions, centred, in a rect
    // that is not square.
    const float r = std::min(w, h) * 0.5f;
    // Asked first, so a name AnimalSprites draws never reaches the shapes below.
    if (AnimalSprites::Draw(list, sprite, x, y, w, h, color)) return;
    if (sprite == "scope") {
        // No camera is known here, so the reticle takes the default field of view and the duplex
        // pattern.
        ScopeMask(list, x, y, w, h, color);
        return;
    }
    if (sprite == "crosshair") {
        Crosshair(list, c, r, color, std::max(1.5f, 2.0f * scale));
        return;
    }
    if (sprite == "hitmarker") {
        HitMarker(list, c, r, color, std::max(2.0f, 2.5f * scale));
        return;
    }
    if (sprite == "damage_edge") {
        DamageEdge(list, x, y, w, h, color);
        return;
    }
    if (sprite == "circle" || sprite == "radar" || sprite == "coin") {
        // A disc can only be part filled radially; with another method it is drawn full whatever
        // the fill.
        if (method == 2 && fill < 1.0f) {
            Pie(list, c, r, fill, color);
        } else {
            list.AddCircleFilled(c, r, color, 40);
        }
        if (sprite == "radar") {
            list.AddCircle(c, r * 0.5f, IM_COL32(255, 255, 255, 70), 32, 1.0f);
            list.AddCircle(c, r, IM_COL32(255, 255, 255, 140), 40, 2.0f);
        } else if (sprite == "coin") {
            list.AddCircle(c, r * 0.75f, IM_COL32(120, 80, 0, 200), 32, std::max(1.0f, r * 0.1f));
        }
        return;
    }
    if (sprite == "ring") {
        // The stroke is centred on its radius: 0.9 plus half of 0.15 ends at 0.975, inside the
        // rect.
        list.AddCircle(c, r * 0.9f, color, 40, std::max(1.5f, r * 0.15f));
        return;
    }
    if (sprite == "star") {
        Star(list, c, r, color);
        return;
    }
    if (sprite == "heart") {
        // Two overlapping discs make the lobes and a triangle the point.
        list.AddCircleFilled(ImVec2(c.x - r * 0.45f, c.y - r * 0.2f), r * 0.5f, color, 20);
        list.AddCircleFilled(ImVec2(c.x + r * 0.45f, c.y - r * 0.2f), r * 0.5f, color, 20);
        list.AddTriangleFilled(ImVec2(c.x - r * 0.93f, c.y - r * 0.05f),
                               ImVec2(c.x + r * 0.93f, c.y - r * 0.05f), ImVec2(c.x, c.y + r * 0.9f), color);
        return;
    }
    if (sprite == "arrow") {
        list.AddTriangleFilled(ImVec2(x, y + h), ImVec2(x + w * 0.5f, y), ImVec2(x + w, y + h), color);
        return;
    }
    if (sprite == "lock") {
        list.AddRectFilled(ImVec2(c.x - r * 0.6f, c.y - r * 0.1f), ImVec2(c.x + r * 0.6f, c.y + r * 0.8f),
                           color, r * 0.1f);
        // The shackle is a whole circle whose lower part runs into the body, leaving only the arch
        // to be seen.
        list.AddCircle(ImVec2(c.x, c.y - r * 0.15f), r * 0.4f, color, 20, std::max(2.0f, r * 0.16f));
        return;
    }
    // Only an empty name gets square corners. A panel of 200 by 60 at scale 1 rounds by 10, the
    // smaller of 15 and 10.
    const float rounding = sprite.empty() ? 0.0f : std::min(std::min(w, h) * 0.25f, 10.0f * scale);
    if (fill >= 1.0f) {
        list.AddRectFilled(min, max, color, rounding);
        return;
    }
    if (fill <= 0.0f) return;
    switch (method) {
        case 1:
            // Fills from the bottom up: at 0.3 a bar 100 high starts 70 below its top.
            list.AddRectFilled(ImVec2(x, y + h * (1.0f - fill)), max, color, rounding);
            break;
        case 2:
            // The pie's radius is half the diagonal, so it reaches the corners, and the clip cuts
            // it back to the rect.
            list.PushClipRect(min, max, true);
            Pie(list, c, std::sqrt(w * w + h * h) * 0.5f, fill, color);
            list.PopClipRect();
            break;
        default:
            list.AddRectFilled(min, ImVec2(x + w * fill, y + h), color, rounding);
            break;
    }
}

}  // namespace ws::front
