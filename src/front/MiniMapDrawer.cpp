/*
 * Draws a round radar and the markers over the picture into an ImGui draw list, from the state of
 * the map and target services. Draw clears the results of the last frame, draws the radar in the
 * corner if the map sits on no canvas, then the target markers; DrawIn draws the same radar inside
 * an interface rect. Because Draw clears the radar's rect, a DrawIn in the same frame has to come
 * after it for RadarRect to stay filled. Labels are placed in a second pass, once the marker
 * positions are known, so that they can avoid them.
 */
#include "front/MiniMapDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "front/Sprites.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/MiniMapMarker.h"
#include "services/minimap/TargetMarker.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::front {
namespace {

// Scale against a 1280 by 720 layout, taking the tighter side: 1920 by 1080 gives 1.5, while 1920
// by 720 stays at 1.
float Unit(float width, float height) {
    return std::min(width / 1280.0f, height / 720.0f);
}

// Heading of an object on the ground plane, radians from +Z towards +X.
float Heading(const GameObject& object) {
    // The arguments are x then z, so facing +Z gives 0 and facing +X gives a quarter turn, pi/2.
    const Vec3 forward = object.transform.Forward();
    return std::atan2(forward.x, forward.z);
}

// A marker drawn over the picture, waiting for its label.
struct InView {
    ImVec2 point;
    float fade = 1.0f;
    // Empty when the overlay has no distance for the target; such a marker is drawn at full
    // strength and gets no label.
    std::optional<float> distance;
};

}  // namespace

void MiniMapDrawer::Draw(Runtime& runtime, ImDrawList& list, ImFont* font, float width, float height,
                         const WorldFrameInfo& world) {
    // These back the public getters, so they are reset even when nothing is drawn below.
    radar_ = {};
    markers_ = 0;
    labels_.clear();
    underReticle_ = {};
    services::MiniMap* map = services::MiniMap::instance.TryGet();
    // A map under a Canvas is left to DrawIn; drawing it here too would show two radars.
    if (map && map->IsShown() && !map->gameObject().GetComponentInParent<Canvas>()) {
        const float unit = Unit(width, height);
        const float radius = 85.0f * unit;
        // The centre is one radius plus a margin of 20 from the top and right edges: at 1280 by
        // 720 that is (1175, 105) with radius 85.
        DrawRadar(runtime, list, ImVec2(width - radius - 20.0f * unit, radius + 20.0f * unit), radius, unit);
    }
    DrawTargetMarkers(list, font ? font : ImGui::GetFont(), width, height, world);
}

void MiniMapDrawer::DrawIn(Runtime& runtime, ImDrawList& list, GameObject& object, const ScreenRect& rect) {
    services::MiniMap* map = object.GetComponent<services::MiniMap>();
    // DrawRadar reads the shared instance and not this object, so any other map component is
    // turned away here.
    if (!map || !map->IsShown() || map != services::MiniMap::instance.TryGet()) return;
    // Half the shorter side, less a little for the rim: a 200 by 150 rect gives a radius of 72.
    const float radius = std::min(rect.width, rect.height) * 0.5f * 0.96f;
    if (radius <= 2.0f) return;
    DrawRadar(runtime, list, ImVec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), radius,
              radius / 85.0f);
}

// Expects the shared map to exist, which both callers check. Drawing runs from back to front: disc
// and grid, targets, map markers, then the rim and the north letter.
void MiniMapDrawer::DrawRadar(Runtime& runtime, ImDrawList& list, const ImVec2& c, float radius, float unit) {
    services::MiniMap* map = services::MiniMap::instance.TryGet();
    radar_ = {c.x - radius, c.y - radius, radius * 2.0f, radius * 2.0f};
    list.AddCircleFilled(c, radius, IM_COL32(20, 40, 24, 190), 48);
    list.AddCircle(c, radius * 0.5f, IM_COL32(160, 220, 160, 70), 40, 1.0f);
    list.AddLine(ImVec2(c.x - radius, c.y), ImVec2(c.x + radius, c.y), IM_COL32(160, 220, 160, 50), 1.0f);
    list.AddLine(ImVec2(c.x, c.y - radius), ImVec2(c.x, c.y + radius), IM_COL32(160, 220, 160, 50), 1.0f);

    const Vec3 center = map->Center();
    const GameObject* follow = map->FollowTarget();
    // With nothing to follow, the heading is 0 and +Z points up.
    const float heading = follow ? Heading(*follow) : 0.0f;
    // worldSpan is the distance across the whole disc, so half of it fills the radius: a span of
    // 100 on a radius of 85 gives 1.7 pixels per unit. The floor of 1 keeps a zero span from
    // dividing by zero.
    const float perUnit = radius / std::max(map->worldSpan * 0.5f, 1.0f);
    // World offset to radar pixels, the follow target's heading pointing up.
    auto place = [&](const Vec3& at, bool clampToEdge, ImVec2& out) {
        const float dx = at.x - center.x, dz = at.z - center.z;
        const float cs = std::cos(-heading), sn = std::sin(-heading);
        // Turns the offset by the heading, with y negated because screen y runs down. When the
        // follow target faces +X, something 10 units further along +X has dx 10 and dz 0, so x
        // becomes 0 and y becomes -10 times perUnit: straight up.
        float x = (dx * cs + dz * sn) * perUnit;
        float y = -(-dx * sn + dz * cs) * perUnit;
        const float length = std::sqrt(x * x + y * y);
        // Past 94% of the radius a point is either refused or pulled in along its own direction.
        // With radius 100, an offset of (300, 400) has length 500 and lands at (56.4, 75.2).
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
        // Targets are held at the rim when out of range, while the map markers below are dropped.
        if (place(target->transform().Position(), true, p))
            list.AddCircleFilled(p, 4.0f * std::max(unit, 0.6f), IM_COL32(235, 60, 50, 255), 10);
    }
    for (const services::MiniMapMarker* marker : runtime.FindComponents<services::MiniMapMarker>()) {
        ImVec2 p;
        if (!place(marker->transform().Position(), false, p)) continue;
        const float s = 7.0f * std::max(unit, 0.6f);
        if (marker->icon == "player" || marker->icon == "car") {
            // The icon's heading relative to the radar's, so the follow target itself points
            // straight up. A positive angle turns the icon clockwise on screen, matching headings
            // that grow from +Z towards +X.
            const float a = Heading(marker->gameObject()) - heading;
            auto rotated = [&](float x, float y) {
                return ImVec2(p.x + x * std::cos(a) - y * std::sin(a),
                              p.y + x * std::sin(a) + y * std::cos(a));
            };
            list.AddTriangleFilled(
                rotated(0, -s * 1.3f), rotated(s * 0.8f, s), rotated(-s * 0.8f, s),
                marker->icon == "car" ? IM_COL32(80, 160, 255, 255) : IM_COL32(255, 255, 255, 255));
        } else {
            list.AddRectFilled(ImVec2(p.x - s * 0.7f, p.y - s * 0.7f), ImVec2(p.x + s * 0.7f, p.y + s * 0.7f),
                               IM_COL32(80, 160, 255, 255), 2.0f);
        }
    }
    if (!follow) list.AddCircleFilled(c, 3.0f, IM_COL32(255, 255, 255, 255), 8);
    list.AddCircle(c, radius, IM_COL32(220, 240, 220, 200), 48, 2.0f);
    // North (+Z) turns with the heading.
    const ImVec2 north(c.x - std::sin(heading) * radius * 0.82f, c.y - std::cos(heading) * radius * 0.82f);
    // Facing +X, with a heading of pi/2, puts north 0.82 of a radius to the left of the centre.
    // AddText takes the text's top left corner, hence the small shift.
    list.AddText(ImVec2(north.x - 4.0f, north.y - 7.0f), IM_COL32(220, 240, 220, 220), "N");
}

void MiniMapDrawer::DrawTargetMarkers(ImDrawList& list, ImFont* font, float width, float height,
                                      const WorldFrameInfo& world) {
    services::TargetMarkers* overlay = services::TargetMarkers::instance.TryGet();
    // Without a camera there is no view to project the targets through.
    if (!overlay || !overlay->IsShown() || !world.hasCamera) return;
    const float unit = Unit(width, height);
    const float scale = std::max(unit, 0.6f);
    // The part of the window the marked camera draws in, y down.
    ScreenRect view{0.0f, 0.0f, width, height};
    if (world.scoped) {
        const ViewportRect& r = world.scopeViewport;
        // The viewport is in fractions of the window with y up from the bottom. One with y 0.1 and
        // height 0.6 ends at 0.7, so its top edge lies 0.3 of the window's height from the top.
        view = {r.x * width, (1.0f - r.y - r.height) * height, r.width * width, r.height * height};
    }
    struct Projected {
        ImVec2 point;
        bool inView = false;
        bool inFront = false;
        float nx = 0.0f, ny = 0.0f;
    };
    auto project = [&](const Vec3& at) {
        Projected out;
        const Vec4 clip = world.viewProjection * Vec4(at, 1.0f);
        // The limit also keeps the divisions below away from zero.
        out.inFront = clip.w > 0.01f;
        if (out.inFront) {
            out.nx = clip.x / clip.w;
            out.ny = clip.y / clip.w;
        } else {
            out.nx = -clip.x;
            out.ny = -clip.y;
        }
        // Maps -1..1 onto the view and flips y: in a full 1280 by 720 view, (0.5, 0.5) becomes
        // (960, 180).
        out.point = ImVec2(view.x + (out.nx * 0.5f + 0.5f) * view.width,
                           view.y + (0.5f - out.ny * 0.5f) * view.height);
        out.inView = out.inFront && std::abs(out.nx) <= 1.0f && std::abs(out.ny) <= 1.0f;
        return out;
    };
    // The height grows with the target's scale, so a target scaled by 2 is marked 4.4 above its
    // position.
    auto markerPoint = [](const GameObject& target) {
        return target.transform.Position() +
               Vec3(0.0f, kMarkerHeight * target.transform.LossyScaleMax(), 0.0f);
    };

    // The order matters twice: the scope stops at the first target that fits, and the labels go to
    // the front of the list.
    const std::vector<GameObject*> targets = overlay->TargetsByDistance();
    if (world.scoped) {
        // Through the scope only the animal under the reticle is marked: the nearest one
        // whose body covers the middle of the glass.
        const ImVec2 reticle(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
        for (GameObject* target : targets) {
            const float size = target->transform.LossyScaleMax();
            const Projected body =
                project(target->transform.Position() + Vec3(0.0f, kBodyHeight * size, 0.0f));
            const Projected top =
                project(target->transform.Position() + Vec3(0.0f, 2.0f * kBodyHeight * size, 0.0f));
            if (!body.inFront || !top.inFront) continue;
            // The hit area is a circle around the body's middle, as wide as the projected distance
            // to its top. A far target that projects to 3 points still gets 6 at unit 1, so it can
            // be picked at all.
            const float reach = std::max(std::abs(top.point.y - body.point.y), kMinReachPoints * unit);
            const float dx = body.point.x - reticle.x, dy = body.point.y - reticle.y;
            if (dx * dx + dy * dy > reach * reach) continue;
            // The range stands beside the glass, right of the reticle: the glass shows the
            // animal and the reticle and nothing over them.
            if (const std::optional<float> distance = overlay->DistanceTo(*target))
                PlaceRangeBesideGlass(list, font, reticle, Sprites::ScopeRadius(view.width, view.height),
                                      scale, *distance, width);
            // Recorded even when no range could be shown, so the mark does not depend on the
            // label.
            underReticle_ = Handle<GameObject>(target);
            ++markers_;
            break;
        }
        // The arrows and floating markers below belong to the plain view only.
        return;
    }

    const ImVec2 mid(width * 0.5f, height * 0.5f);
    std::vector<InView> inView;
    for (const GameObject* target : targets) {
        const std::optional<float> distance = overlay->DistanceTo(*target);
        const float fade = distance ? Fade(*distance) : 1.0f;
        const Projected mark = project(markerPoint(*target));
        if (mark.inView) {
            DrawMarker(list, mark.point, scale, fade);
            inView.push_back({mark.point, fade, distance});
        } else {
            // Outside the view: an arrow on an ellipse inside the window's edge, kept out
            // of the banner's strip along the top.
            float dx = mark.nx, dy = -mark.ny;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A target on the view's axis gives no direction to normalise. It is skipped before
            // the counter, so MarkersDrawn leaves it out.
            if (length < 1e-4f) continue;
            dx /= length;
            dy /= length;
            const float s = 14.0f * scale;
            // The half axes stop 40 units short of the edges: 600 by 320 in a 1280 by 720 window.
            ImVec2 p(mid.x + dx * (width * 0.5f - 40.0f * unit), mid.y + dy * (height * 0.5f - 40.0f * unit));
            // Lowered by the arrow's length as well, so that a tip pointing up stays below the
            // strip: y is at least 86 at 720 high and scale 1.
            p.y = std::max(p.y, height * kTopStrip + s);
            const ImVec2 tip(p.x + dx * s, p.y + dy * s);
            // The base corners lie to either side of p, at right angles to the direction, and the
            // tip is s ahead of it.
            const ImVec2 left(p.x - dy * s * 0.6f, p.y + dx * s * 0.6f),
                right(p.x + dy * s * 0.6f, p.y - dx * s * 0.6f);
            list.AddTriangleFilled(tip, right, left, IM_COL32(240, 70, 50, static_cast<int>(220.0f * fade)));
        }
        ++markers_;
    }
    // The nearest few are read out, where a label covers neither another label nor
    // another marker; further ones are only pointed at.
    std::vector<ScreenRect> taken;
    // Entry i is the marker of inView[i], and labels are appended after them. The loop below
    // relies on these matching indices.
    for (const InView& marker : inView) taken.push_back(MarkerRect(marker.point, scale));
    int labelled = 0;
    // Only labels that found a place count towards the limit, so a crowded target passes its turn
    // to the next one.
    for (std::size_t i = 0; i < inView.size() && labelled < kLabelledTargets; ++i) {
        if (!inView[i].distance) continue;
        // An empty rect at the origin overlaps nothing here, since PlaceLabel refuses candidates
        // with a negative x or y.
        taken[i] = {};  // its own marker does not block its label
        if (PlaceLabel(list, font, inView[i].point, scale, inView[i].fade, *inView[i].distance, width, height,
                       taken))
            ++labelled;
        // Put back so that the labels of later targets keep clear of this marker.
        taken[i] = MarkerRect(inView[i].point, scale);
    }
}

// Full strength up to 25 m, then a straight line down to 0.35 at 140 m and beyond: 82.5 m is
// halfway and gives 0.675.
float MiniMapDrawer::Fade(float distance) {
    const float t = (distance - kFadeStart) / (kFadeEnd - kFadeStart);
    return std::clamp(1.0f - t * (1.0f - kFarthestAlpha), kFarthestAlpha, 1.0f);
}

// The point p is the middle of the bottom edge: at scale 1 the box is 18 wide and 12.6 high and
// stands on p.
ScreenRect MiniMapDrawer::MarkerRect(const ImVec2& p, float scale) {
    const float s = 9.0f * scale;
    return {p.x - s, p.y - s * 1.4f, s * 2.0f, s * 1.4f};
}

void MiniMapDrawer::DrawMarker(ImDrawList& list, const ImVec2& p, float scale, float fade) {
    // The triangle is cut from the same box the labels avoid, so a change of size needs making in
    // one place.
    const ScreenRect r = MarkerRect(p, scale);
    list.AddTriangleFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y), p,
                           IM_COL32(240, 70, 50, static_cast<int>(230.0f * fade)));
}

// Tries three places in turn and draws at the first free one, adding it to both labels_ and taken.
// False means nothing was drawn or recorded.
bool MiniMapDrawer::PlaceLabel(ImDrawList& list, ImFont* font, const ImVec2& p, float scale, float fade,
                               float distance, float width, float height, std::vector<ScreenRect>& taken) {
    const float s = 9.0f * scale;
    const std::string text = std::to_string(static_cast<int>(std::lround(distance))) + " m";
    const float size = 16.0f * scale;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    const float pad = 2.0f * scale;
    // Beside the marker on the right, else on the left, else above it; a label with no
    // free place is left out rather than drawn over another.
    const ImVec2 candidates[] = {
        ImVec2(p.x + s * 1.2f + pad, p.y - s * 1.8f),
        ImVec2(p.x - s * 1.2f - pad - extent.x, p.y - s * 1.8f),
        ImVec2(p.x - extent.x * 0.5f, p.y - s * 1.4f - extent.y - pad * 2.0f),
    };
    for (const ImVec2& at : candidates) {
        const ScreenRect rect{at.x - pad, at.y - pad, extent.x + pad * 2.0f, extent.y + pad * 2.0f};
        // The padded backing is tested and not just the text, against the window's edges and the
        // banner strip.
        if (rect.x < 0.0f || rect.y < height * kTopStrip || rect.x + rect.width > width ||
            rect.y + rect.height > height)
            continue;
        const auto blocks = [&](const ScreenRect& other) { return Overlap(rect, other); };
        if (std::any_of(taken.begin(), taken.end(), blocks)) continue;
        list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                           IM_COL32(0, 0, 0, static_cast<int>(110.0f * fade)), 3.0f * scale);
        list.AddText(font, size, at, IM_COL32(255, 255, 255, static_cast<int>(235.0f * fade)), text.c_str());
        labels_.push_back({rect, text});
        // Later labels of this frame test against this one too.
        taken.push_back(rect);
        return true;
    }
    return false;
}

// Has a single place, level with or below nothing else that is drawn, so it needs no list of taken
// rects.
void MiniMapDrawer::PlaceRangeBesideGlass(ImDrawList& list, ImFont* font, const ImVec2& reticle, float radius,
                                          float scale, float distance, float width) {
    const std::string text = std::to_string(static_cast<int>(std::lround(distance))) + " m";
    const float size = 16.0f * scale;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    const float pad = 2.0f * scale;
    const ImVec2 at(reticle.x + radius + 16.0f * scale, reticle.y + 18.0f * scale);
    const ScreenRect rect{at.x - pad, at.y - pad, extent.x + pad * 2.0f, extent.y + pad * 2.0f};
    // A glass that reaches too near the right edge leaves no room, and the range is then left out,
    // not moved over the picture.
    if (rect.x + rect.width > width) return;
    list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                       IM_COL32(0, 0, 0, 110), 3.0f * scale);
    list.AddText(font, size, at, IM_COL32(255, 255, 255, 235), text.c_str());
    labels_.push_back({rect, text});
}

// The comparisons are strict, so rects that only touch do not overlap: one spanning 0 to 10 and
// one starting at 10 can stand side by side.
bool MiniMapDrawer::Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace ws::front
