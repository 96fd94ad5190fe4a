/*
 * Draws the wheel into an ImGui draw list from its current angle and prize table, keeping no state
 * between calls. Segments and their labels go first, then the rim, the hub and the pointer, so
 * later shapes cover earlier ones. All sizes derive from one radius, which scales the whole
 * picture with the rect.
 */
#include "front/FortuneWheelDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>

#include "front/UiDrawer.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::front {

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::array<ImU32, 8> kSegmentColours{
    IM_COL32(214, 60, 50, 255),   IM_COL32(240, 170, 40, 255), IM_COL32(70, 160, 70, 255),
    IM_COL32(50, 110, 200, 255),  IM_COL32(150, 70, 170, 255), IM_COL32(40, 170, 170, 255),
    IM_COL32(230, 110, 150, 255), IM_COL32(130, 100, 60, 255),
};

// Screen angle (radians from +x, clockwise as y grows down) of a bearing measured
// clockwise from the top, in degrees.
float ScreenAngle(float degreesFromTop) {
    // The quarter turn moves zero from the right to the top: 0 degrees gives -pi/2 (up), 90 gives
    // 0 (right).
    return degreesFromTop * kPi / 180.0f - kPi * 0.5f;
}

}  // namespace

unsigned FortuneWheelDrawer::SegmentColour(int segment) {
    // The remainder keeps the index inside the table; 8 wraps to colour 0.
    return kSegmentColours[static_cast<std::size_t>(segment) % kSegmentColours.size()];
}

void FortuneWheelDrawer::Draw(ImDrawList& list, ImFont* font, const services::FortuneWheel& wheel,
                              const ScreenRect& rect) {
    // The centre sits below the middle to leave room for the pointer. In a 200x200 rect the radius
    // is 88 and the rim's top is at y 20, with the pointer starting near y 9.
    const float radius = std::min(rect.width, rect.height) * 0.44f;
    if (radius < 8.0f) return;
    const ImVec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.54f);
    const auto& prizes = services::FortuneWheel::kPrizes;
    const float segment = 360.0f / static_cast<float>(prizes.size());
    if (!font) font = ImGui::GetFont();
    const float labelSize = std::max(9.0f, radius * 0.22f);
    // A turn of `angle` brings segment i to the pointer when angle is i segments.
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        // With eight prizes a segment spans 45 degrees, so at angle 90 segment 2 has its middle at
        // 0, under the pointer.
        const float middle = wheel.angle - segment * static_cast<float>(i);
        list.PathLineTo(centre);
        list.PathArcTo(centre, radius, ScreenAngle(middle - segment * 0.5f),
                       ScreenAngle(middle + segment * 0.5f), 10);
        // Filling also clears the path, so the next segment starts again from the centre.
        list.PathFillConvex(SegmentColour(static_cast<int>(i)));
        const std::string label = std::to_string(prizes[i]);
        const ImVec2 size = font->CalcTextSizeA(labelSize, FLT_MAX, 0.0f, label.c_str());
        const float a = ScreenAngle(middle);
        // Half the text size is taken off to centre the upright label at 0.64 of the radius.
        const ImVec2 at(centre.x + std::cos(a) * radius * 0.64f - size.x * 0.5f,
                        centre.y + std::sin(a) * radius * 0.64f - size.y * 0.5f);
        list.AddText(font, labelSize, at, IM_COL32(255, 255, 255, 255), label.c_str());
    }
    list.AddCircle(centre, radius, IM_COL32(250, 240, 210, 255), 48, std::max(2.0f, radius * 0.05f));
    list.AddCircleFilled(centre, radius * 0.13f, IM_COL32(250, 210, 80, 255), 20);
    // The pointer, over the rim at the top.
    const float w = radius * 0.16f;
    // The tip points down past the rim: at radius 100 it ends about 81 above the centre.
    list.AddTriangleFilled(ImVec2(centre.x - w, centre.y - radius - w * 0.8f),
                           ImVec2(centre.x + w, centre.y - radius - w * 0.8f),
                           ImVec2(centre.x, centre.y - radius + w * 1.2f), IM_COL32(255, 250, 240, 255));
}

}  // namespace ws::front
