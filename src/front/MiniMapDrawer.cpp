#include "front/MiniMapDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/MiniMapMarker.h"
#include "services/minimap/TargetMarker.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::front {
namespace {

float Unit(float width, float height) {
    return std::min(width / 1280.0f, height / 720.0f);
}

// Heading of an object on the ground plane, radians from +Z towards +X.
float Heading(const GameObject& object) {
    const Vec3 forward = object.transform.Forward();
    return std::atan2(forward.x, forward.z);
}

}  // namespace

void MiniMapDrawer::Draw(Runtime& runtime, ImDrawList& list, ImFont* font, float width, float height,
                         const WorldFrameInfo& world) {
    radar_ = {};
    markers_ = 0;
    services::MiniMap* map = services::MiniMap::instance.TryGet();
    if (map && map->IsShown() && !map->gameObject().GetComponentInParent<Canvas>()) {
        const float unit = Unit(width, height);
        const float radius = 85.0f * unit;
        DrawRadar(runtime, list, ImVec2(width - radius - 20.0f * unit, radius + 20.0f * unit), radius, unit);
    }
    DrawTargetMarkers(list, font ? font : ImGui::GetFont(), width, height, world);
}

void MiniMapDrawer::DrawIn(Runtime& runtime, ImDrawList& list, GameObject& object, const ScreenRect& rect) {
    services::MiniMap* map = object.GetComponent<services::MiniMap>();
    if (!map || !map->IsShown() || map != services::MiniMap::instance.TryGet()) return;
    const float radius = std::min(rect.width, rect.height) * 0.5f * 0.96f;
    if (radius <= 2.0f) return;
    DrawRadar(runtime, list, ImVec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), radius,
              radius / 85.0f);
}

void MiniMapDrawer::DrawRadar(Runtime& runtime, ImDrawList& list, const ImVec2& c, float radius, float unit) {
    services::MiniMap* map = services::MiniMap::instance.TryGet();
    radar_ = {c.x - radius, c.y - radius, radius * 2.0f, radius * 2.0f};
    list.AddCircleFilled(c, radius, IM_COL32(20, 40, 24, 190), 48);
    list.AddCircle(c, radius * 0.5f, IM_COL32(160, 220, 160, 70), 40, 1.0f);
    list.AddLine(ImVec2(c.x - radius, c.y), ImVec2(c.x + radius, c.y), IM_COL32(160, 220, 160, 50), 1.0f);
    list.AddLine(ImVec2(c.x, c.y - radius), ImVec2(c.x, c.y + radius), IM_COL32(160, 220, 160, 50), 1.0f);

    const Vec3 center = map->Center();
    const GameObject* follow = map->FollowTarget();
    const float heading = follow ? Heading(*follow) : 0.0f;
    const float perUnit = radius / std::max(map->worldSpan * 0.5f, 1.0f);
    // World offset to radar pixels, the follow target's heading pointing up.
    auto place = [&](const Vec3& at, bool clampToEdge, ImVec2& out) {
        const float dx = at.x - center.x, dz = at.z - center.z;
        const float cs = std::cos(-heading), sn = std::sin(-heading);
        float x = (dx * cs + dz * sn) * perUnit;
        float y = -(-dx * sn + dz * cs) * perUnit;
        const float length = std::sqrt(x * x + y * y);
        if (length > radius * 0.94f) {
            if (!clampToEdge) return false;
            x *= radius * 0.94f / length;
            y *= radius * 0.94f / length;
        }
        out = ImVec2(c.x + x, c.y + y);
        return true;
    };
    for (const services::TargetMarker* target : runtime.FindComponents<services::TargetMarker>()) {
        if (!target->IsLive()) continue;
        ImVec2 p;
        if (place(target->transform().Position(), true, p))
            list.AddCircleFilled(p, 4.0f * std::max(unit, 0.6f), IM_COL32(235, 60, 50, 255), 10);
    }
    for (const services::MiniMapMarker* marker : runtime.FindComponents<services::MiniMapMarker>()) {
        ImVec2 p;
        if (!place(marker->transform().Position(), false, p)) continue;
        const float s = 7.0f * std::max(unit, 0.6f);
        if (marker->icon == "player") {
            const float a = Heading(marker->gameObject()) - heading;
            auto rotated = [&](float x, float y) {
                return ImVec2(p.x + x * std::cos(a) - y * std::sin(a),
                              p.y + x * std::sin(a) + y * std::cos(a));
            };
            list.AddTriangleFilled(rotated(0, -s * 1.3f), rotated(s * 0.8f, s), rotated(-s * 0.8f, s),
                                   IM_COL32(255, 255, 255, 255));
        } else {
            list.AddRectFilled(ImVec2(p.x - s * 0.7f, p.y - s * 0.7f), ImVec2(p.x + s * 0.7f, p.y + s * 0.7f),
                               IM_COL32(80, 160, 255, 255), 2.0f);
        }
    }
    if (!follow) list.AddCircleFilled(c, 3.0f, IM_COL32(255, 255, 255, 255), 8);
    list.AddCircle(c, radius, IM_COL32(220, 240, 220, 200), 48, 2.0f);
    // North (+Z) turns with the heading.
    const ImVec2 north(c.x - std::sin(heading) * radius * 0.82f, c.y - std::cos(heading) * radius * 0.82f);
    list.AddText(ImVec2(north.x - 4.0f, north.y - 7.0f), IM_COL32(220, 240, 220, 220), "N");
}

void MiniMapDrawer::DrawTargetMarkers(ImDrawList& list, ImFont* font, float width, float height,
                                      const WorldFrameInfo& world) {
    services::TargetMarkers* overlay = services::TargetMarkers::instance.TryGet();
    if (!overlay || !overlay->IsShown() || !world.hasCamera || world.scoped) return;
    const float unit = Unit(width, height);
    const GameObject* player = overlay->LocalPlayer();
    const ImVec2 mid(width * 0.5f, height * 0.5f);
    for (const GameObject* target : overlay->Targets()) {
        const Vec3 at =
            target->transform.Position() + Vec3(0.0f, 2.2f * target->transform.LossyScaleMax(), 0.0f);
        const Vec4 clip = world.viewProjection * Vec4(at, 1.0f);
        const std::string distance =
            player ? std::to_string(static_cast<int>(glm::distance(player->transform.Position(), at))) + " m"
                   : std::string();
        const bool inFront = clip.w > 0.01f;
        const float nx = inFront ? clip.x / clip.w : 0.0f, ny = inFront ? clip.y / clip.w : 0.0f;
        if (inFront && std::abs(nx) <= 1.0f && std::abs(ny) <= 1.0f) {
            const ImVec2 p((nx * 0.5f + 0.5f) * width, (0.5f - ny * 0.5f) * height);
            const float s = 9.0f * std::max(unit, 0.6f);
            list.AddTriangleFilled(ImVec2(p.x - s, p.y - s * 1.4f), ImVec2(p.x + s, p.y - s * 1.4f), p,
                                   IM_COL32(240, 70, 50, 230));
            if (!distance.empty()) {
                list.AddText(font, 16.0f * std::max(unit, 0.6f), ImVec2(p.x + s * 1.2f, p.y - s * 1.8f),
                             IM_COL32(255, 255, 255, 220), distance.c_str());
            }
        } else {
            // Outside the view: an arrow on an ellipse inside the window's edge.
            float dx = nx, dy = -ny;
            if (!inFront) {
                dx = -clip.x;
                dy = clip.y;
            }
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length < 1e-4f) continue;
            dx /= length;
            dy /= length;
            const ImVec2 p(mid.x + dx * (width * 0.5f - 40.0f * unit),
                           mid.y + dy * (height * 0.5f - 40.0f * unit));
            const float s = 14.0f * std::max(unit, 0.6f);
            const ImVec2 tip(p.x + dx * s, p.y + dy * s);
            const ImVec2 left(p.x - dy * s * 0.6f, p.y + dx * s * 0.6f),
                right(p.x + dy * s * 0.6f, p.y - dx * s * 0.6f);
            list.AddTriangleFilled(tip, right, left, IM_COL32(240, 70, 50, 220));
        }
        ++markers_;
    }
}

}  // namespace ws::front
