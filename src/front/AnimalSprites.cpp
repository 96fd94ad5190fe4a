/*
 * Paints small animal pictures into an ImGui draw list from filled ellipses, rectangles, triangles
 * and thick lines. A sprite name is looked up in a table of painter functions; the match gets a
 * Canvas, a square centred in the caller's rect, and places its shapes in fractions of that
 * square, so the same numbers serve at different sizes. Shapes cover what was added before them,
 * so the order of calls inside a painter is part of the picture.
 */
#include "front/AnimalSprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ws::front {
namespace {

constexpr float kPi = 3.14159265f;

// A square of the picture: points are given in 0..1 units, y downwards.
struct Canvas {
    ImDrawList& list;
    float x0, y0, size;
    unsigned alpha;  // of the image's colour, applied to every shape

    // Maps a fraction of the square to screen pixels: with x0 = 20 and size = 60, u = 0.5 lands on
    // x = 50. Nothing is clamped, so a painter keeps to 0..1 to stay inside the rect.
    ImVec2 P(float u, float v) const { return ImVec2(x0 + u * size, y0 + v * size); }
    ImU32 Ink(int r, int g, int b) const { return IM_COL32(r, g, b, alpha); }

    // Walks 28 points round the outline, turns each by tilt (radians) about the centre, then maps
    // it to the screen. With y downwards a growing angle runs clockwise on screen, the order
    // ImGui's antialiased convex fill expects; a positive tilt turns the shape clockwise too.
    void Ellipse(float cu, float cv, float ru, float rv, ImU32 ink, float tilt = 0.0f) const {
        constexpr int kSegments = 28;
        ImVec2 points[kSegments];
        const float c = std::cos(tilt), s = std::sin(tilt);
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
            const float du = std::cos(a) * ru, dv = std::sin(a) * rv;
            points[i] = P(cu + du * c - dv * s, cv + du * s + dv * c);
        }
        list.AddConvexPolyFilled(points, kSegments, ink);
    }
    void Box(float u0, float v0, float u1, float v1, ImU32 ink, float round = 0.0f) const {
        list.AddRectFilled(P(u0, v0), P(u1, v1), ink, round * size);
    }
    void Tri(float au, float av, float bu, float bv, float cu, float cv, ImU32 ink) const {
        list.AddTriangleFilled(P(au, av), P(bu, bv), P(cu, cv), ink);
    }
    void Line(float au, float av, float bu, float bv, ImU32 ink, float width) const {
        // At least one pixel wide: a tail of width 0.015 in a 40-pixel picture would come to 0.6
        // pixels and is drawn at 1.
        list.AddLine(P(au, av), P(bu, bv), ink, std::max(1.0f, width * size));
    }
    void Legs(std::initializer_list<float> at, float top, float bottom, float width, ImU32 ink) const {
        for (float u : at) Box(u - width * 0.5f, top, u + width * 0.5f, bottom, ink, width * 0.3f);
    }
};

void Elephant(const Canvas& c) {
    const ImU32 skin = c.Ink(128, 128, 136), dark = c.Ink(96, 96, 104);
    c.Legs({0.36f, 0.46f, 0.66f, 0.76f}, 0.55f, 0.86f, 0.09f, skin);
    c.Ellipse(0.57f, 0.47f, 0.27f, 0.19f, skin);
    c.Ellipse(0.3f, 0.4f, 0.13f, 0.13f, skin);
    c.Ellipse(0.36f, 0.4f, 0.09f, 0.14f, dark);  // ear
    // The trunk is two lines sharing the point (0.17, 0.62), the lower one thinner; move that
    // point in both or the trunk breaks.
    c.Line(0.2f, 0.44f, 0.17f, 0.62f, skin, 0.07f);
    c.Line(0.17f, 0.62f, 0.2f, 0.78f, skin, 0.055f);
    c.Line(0.24f, 0.5f, 0.14f, 0.56f, c.Ink(240, 236, 220), 0.025f);  // tusk
    c.Ellipse(0.25f, 0.36f, 0.015f, 0.015f, c.Ink(30, 30, 30));
    c.Line(0.83f, 0.42f, 0.88f, 0.62f, skin, 0.015f);
}

void Rhino(const Canvas& c) {
    const ImU32 skin = c.Ink(118, 112, 104);
    c.Legs({0.36f, 0.46f, 0.66f, 0.76f}, 0.58f, 0.82f, 0.08f, skin);
    c.Ellipse(0.57f, 0.52f, 0.27f, 0.15f, skin);
    c.Ellipse(0.63f, 0.42f, 0.1f, 0.07f, skin);  // hump
    c.Ellipse(0.26f, 0.56f, 0.12f, 0.08f, skin, 0.25f);
    c.Tri(0.13f, 0.56f, 0.17f, 0.52f, 0.1f, 0.38f, c.Ink(225, 215, 195));  // front horn
    c.Tri(0.21f, 0.49f, 0.24f, 0.47f, 0.2f, 0.39f, c.Ink(225, 215, 195));
    c.Tri(0.3f, 0.47f, 0.34f, 0.47f, 0.33f, 0.39f, skin);  // ear
    c.Ellipse(0.26f, 0.53f, 0.012f, 0.012f, c.Ink(30, 30, 30));
}

void Lion(const Canvas& c) {
    const ImU32 coat = c.Ink(214, 164, 84), mane = c.Ink(150, 88, 36);
    c.Legs({0.38f, 0.47f, 0.68f, 0.77f}, 0.55f, 0.84f, 0.065f, coat);
    c.Ellipse(0.58f, 0.5f, 0.24f, 0.12f, coat);
    c.Line(0.81f, 0.48f, 0.92f, 0.62f, coat, 0.02f);
    c.Ellipse(0.93f, 0.64f, 0.03f, 0.035f, mane);  // tail tuft
    // The mane has to come before the face: it spans 0.15 to 0.45 across and would hide the face,
    // which spans 0.18 to 0.34.
    c.Ellipse(0.3f, 0.42f, 0.15f, 0.16f, mane);
    c.Ellipse(0.26f, 0.43f, 0.08f, 0.085f, coat);
    c.Ellipse(0.2f, 0.47f, 0.04f, 0.03f, c.Ink(230, 196, 140));  // muzzle
    c.Ellipse(0.24f, 0.4f, 0.012f, 0.012f, c.Ink(30, 30, 30));
}

void Zebra(const Canvas& c) {
    const ImU32 white = c.Ink(240, 240, 236), black = c.Ink(24, 24, 24);
    c.Legs({0.4f, 0.48f, 0.68f, 0.76f}, 0.52f, 0.86f, 0.05f, white);
    c.Ellipse(0.58f, 0.48f, 0.22f, 0.11f, white);
    c.Line(0.38f, 0.44f, 0.26f, 0.26f, white, 0.09f);  // neck
    c.Ellipse(0.21f, 0.26f, 0.09f, 0.045f, white, 0.5f);
    c.Line(0.36f, 0.38f, 0.27f, 0.2f, black, 0.025f);  // mane
    for (float u : {0.44f, 0.52f, 0.6f, 0.68f, 0.76f}) c.Line(u, 0.39f, u - 0.03f, 0.57f, black, 0.022f);
    // Bands across the legs: the inner list repeats the positions given to Legs, and each band
    // reaches 0.025 to either side, the leg's full width of 0.05. Change the two lists together.
    for (float v : {0.62f, 0.7f, 0.78f})
        for (float u : {0.4f, 0.48f, 0.68f, 0.76f}) c.Line(u - 0.025f, v, u + 0.025f, v, black, 0.015f);
    c.Ellipse(0.15f, 0.3f, 0.03f, 0.02f, black);  // muzzle
    c.Line(0.78f, 0.44f, 0.84f, 0.62f, black, 0.015f);
}

void Alligator(const Canvas& c) {
    const ImU32 scales = c.Ink(72, 104, 56), belly = c.Ink(150, 160, 100);
    c.Legs({0.34f, 0.44f, 0.6f, 0.7f}, 0.58f, 0.68f, 0.05f, scales);
    c.Ellipse(0.5f, 0.56f, 0.22f, 0.06f, scales);
    c.Tri(0.7f, 0.52f, 0.7f, 0.61f, 0.98f, 0.6f, scales);    // tail
    c.Tri(0.08f, 0.56f, 0.32f, 0.51f, 0.32f, 0.6f, scales);  // snout
    c.Line(0.1f, 0.575f, 0.3f, 0.575f, belly, 0.008f);
    for (float u : {0.36f, 0.44f, 0.52f, 0.6f, 0.68f})
        c.Tri(u - 0.02f, 0.51f, u + 0.02f, 0.51f, u, 0.47f, scales);
    c.Ellipse(0.28f, 0.51f, 0.015f, 0.012f, c.Ink(230, 200, 40));
}

void Hippo(const Canvas& c) {
    const ImU32 skin = c.Ink(132, 108, 120), pink = c.Ink(196, 140, 150);
    c.Legs({0.38f, 0.48f, 0.66f, 0.76f}, 0.58f, 0.78f, 0.085f, skin);
    c.Ellipse(0.58f, 0.5f, 0.26f, 0.16f, skin);
    c.Ellipse(0.28f, 0.47f, 0.12f, 0.1f, skin);
    c.Ellipse(0.19f, 0.52f, 0.09f, 0.08f, pink);  // muzzle
    c.Ellipse(0.3f, 0.36f, 0.025f, 0.02f, skin);  // ear
    c.Ellipse(0.26f, 0.41f, 0.014f, 0.014f, c.Ink(30, 30, 30));
    c.Ellipse(0.14f, 0.49f, 0.012f, 0.01f, c.Ink(60, 40, 50));
}

void Hunt(const Canvas& c) {
    // A hoof track under a sight: any animal will do.
    const ImU32 ink = c.Ink(232, 224, 200), track = c.Ink(120, 84, 48);
    c.Ellipse(0.43f, 0.52f, 0.07f, 0.14f, track, -0.12f);
    c.Ellipse(0.57f, 0.52f, 0.07f, 0.14f, track, 0.12f);
    // Added to the list directly, as Canvas has no outline helper. The four arms below cross the
    // ring and stop 0.2 short of the centre, which leaves the track visible.
    c.list.AddCircle(c.P(0.5f, 0.5f), 0.36f * c.size, ink, 40, std::max(1.5f, 0.035f * c.size));
    c.Line(0.5f, 0.06f, 0.5f, 0.3f, ink, 0.03f);
    c.Line(0.5f, 0.7f, 0.5f, 0.94f, ink, 0.03f);
    c.Line(0.06f, 0.5f, 0.3f, 0.5f, ink, 0.03f);
    c.Line(0.7f, 0.5f, 0.94f, 0.5f, ink, 0.03f);
}

}  // namespace

bool AnimalSprites::Draw(ImDrawList& list, std::string_view sprite, float x, float y, float w, float h,
                         ImU32 color) {
    using Painter = void (*)(const Canvas&);
    struct Entry {
        std::string_view name;
        Painter paint;
    };
    // Adding an animal takes a painter and a row here; names are compared exactly, case included.
    static constexpr Entry kPictures[] = {
        {"animal_hunt", Hunt},   {"animal_elephant", Elephant}, {"animal_rhino", Rhino},
        {"animal_lion", Lion},   {"animal_zebra", Zebra},       {"animal_alligator", Alligator},
        {"animal_hippo", Hippo},
    };
    for (const Entry& entry : kPictures) {
        if (entry.name != sprite) continue;
        const float size = std::min(w, h);
        // An empty rect draws nothing yet still reports true: the result says whether the name is
        // known, not whether anything was painted.
        if (size <= 0.0f) return true;
        // Centres the square along the longer side: a 100 by 60 rect gives size 60, shifted 20 to
        // the right. Of the caller's colour only the alpha byte is taken; the painters bring their
        // own hues.
        const Canvas canvas{list, x + (w - size) * 0.5f, y + (h - size) * 0.5f, size,
                            (color >> IM_COL32_A_SHIFT) & 0xFFu};
        entry.paint(canvas);
        return true;
    }
    return false;
}

}  // namespace ws::front
