/*
 * Paints the simulated banner and the full-window advertisement, and turns clicks on the latter
 * into calls on the ad service. Draw records whether a showing covers the window and where the
 * close button and banner ended up; Click decides from that record, so it answers for the frame
 * last drawn. The showing's timing and reward state are read from the service's data and never
 * changed by drawing.
 */
#include "front/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace ws::front {
namespace {

// How long a showing ignores the pointer after it opens, in real seconds.
constexpr double kDeafSeconds = 0.5;

// Centres one line of text on cx, with y as its top edge. The width is measured at the size it
// will be drawn at, and FLT_MAX with a wrap width of 0 keeps it on one line.
void Centered(ImDrawList& list, ImFont* font, float size, float cx, float y, ImU32 color,
              const std::string& text) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
    list.AddText(font, size, ImVec2(cx - w * 0.5f, y), color, text.c_str());
}

const char* KindTitle(services::AdKind kind) {
    switch (kind) {
        case services::AdKind::Rewarded:
            return "Rewarded video";
        case services::AdKind::AppOpen:
            return "Welcome back";
        default:
            return "Sponsored";
    }
}

}  // namespace

bool AdOverlay::Draw(ImDrawList& list, ImFont* font, float width, float height,
                     const services::AdShowing& showing, const services::AdBanner& banner) {
    font = font ? font : ImGui::GetFont();
    // Scale against a 1280 by 720 layout, taking the tighter axis so that nothing outgrows the
    // window: 1920 by 1080 gives 1.5, while 1280 by 1080 stays at 1.
    const float unit = std::min(width / 1280.0f, height / 720.0f);
    // Cleared every frame, so a hidden banner leaves no rectangle behind from an earlier one.
    banner_ = {};
    if (banner.visible) {
        // A width of zero or less means the full window; others are scaled and capped at it. At
        // unit 1 a width of 320 becomes 640, and centred in 1280 it starts at x 320.
        const float w =
            banner.width > 0 ? std::min(static_cast<float>(banner.width) * unit * 2.0f, width) : width;
        const float h = 50.0f * unit * 1.4f;
        // Centre and bottom are the defaults; any placement other than left, right or top keeps
        // them.
        float x = (width - w) * 0.5f;
        if (banner.horizontal == services::kBannerLeft) x = 0.0f;
        if (banner.horizontal == services::kBannerRight) x = width - w;
        float y = height - h;
        if (banner.vertical == services::kBannerTop) y = 0.0f;
        banner_ = {x, y, w, h};
        list.AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(245, 245, 240, 240));
        list.AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(90, 90, 90, 255));
        list.AddRectFilled(ImVec2(x + 4, y + 4),
                           ImVec2(x + 4 + 22.0f * unit * 3.0f, y + 4 + 14.0f * unit * 1.6f),
                           IM_COL32(250, 200, 40, 255), 3.0f);
        list.AddText(font, 13.0f * unit * 1.4f, ImVec2(x + 8, y + 5), IM_COL32(30, 30, 30, 255), "Ad");
        Centered(list, font, 20.0f * unit * 1.4f, x + w * 0.5f, y + h * 0.3f, IM_COL32(40, 60, 40, 255),
                 "Advertisement - Savanna Safari Tours");
    }

    // Set before the early return, so once a showing ends the next frame stops Click from taking
    // presses and drops the close button's rectangle.
    covering_ = showing.active;
    close_ = {};
    if (!covering_) return false;
    // Painted after the banner, so a showing lies over it as well as over the game.
    list.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(12, 16, 22, 250));
    // A made-up product so the screen looks like what it stands for.
    const float cx = width * 0.5f;
    list.AddRectFilledMultiColor(ImVec2(width * 0.15f, height * 0.18f), ImVec2(width * 0.85f, height * 0.72f),
                                 IM_COL32(40, 110, 160, 255), IM_COL32(60, 150, 120, 255),
                                 IM_COL32(200, 150, 60, 255), IM_COL32(150, 80, 50, 255));
    Centered(list, font, 52.0f * unit, cx, height * 0.3f, IM_COL32(255, 255, 255, 255),
             "Savanna Safari Tours");
    Centered(list, font, 26.0f * unit, cx, height * 0.42f, IM_COL32(255, 250, 220, 255),
             std::string(KindTitle(showing.kind)) + " - see the herds up close");
    list.AddText(font, 24.0f * unit, ImVec2(16.0f * unit, 14.0f * unit), IM_COL32(250, 200, 40, 255),
                 "Advertisement");

    // Held at zero once the showing has run past its duration, so the countdown never goes
    // negative.
    const double remaining = std::max(0.0, showing.duration - showing.secondsShown);
    // A showing with no duration counts as complete, which also avoids dividing by zero.
    const float progress = showing.duration > 0.0
                               ? static_cast<float>(std::min(1.0, showing.secondsShown / showing.duration))
                               : 1.0f;
    const float barY = height * 0.78f;
    list.AddRectFilled(ImVec2(width * 0.15f, barY), ImVec2(width * 0.85f, barY + 10.0f * unit),
                       IM_COL32(60, 60, 60, 255));
    // The filled part grows from the track's left edge at 0.15 of the width; at progress 0.5 it
    // ends at 0.5, and at 1 it meets the track's right edge at 0.85.
    list.AddRectFilled(ImVec2(width * 0.15f, barY),
                       ImVec2(width * (0.15f + 0.7f * progress), barY + 10.0f * unit),
                       IM_COL32(250, 200, 40, 255));
    std::string status;
    if (remaining > 0.0) {
        // Rounded up, so 4.2 seconds left reads as 5 and the count never shows 0 while time
        // remains.
        status = "Ends in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
    } else {
        status = "Advertisement finished";
    }
    if (showing.kind == services::AdKind::Rewarded) {
        // Follows the service's rewardEarned flag, not the countdown above, so the text promises a
        // reward only when the service has granted it.
        status += showing.rewardEarned ? "  -  Reward earned!" : "  -  watch to the end to earn the reward";
    }
    Centered(list, font, 26.0f * unit, cx, barY + 22.0f * unit,
             showing.rewardEarned ? IM_COL32(120, 230, 90, 255) : IM_COL32(230, 230, 230, 255), status);

    const float size = 44.0f * unit;
    // Kept for Click as a square, although a disc is drawn in it. At unit 1 in a 1280 wide window
    // it starts at x 1220, leaving 16 to the right edge.
    close_ = {width - size - 16.0f * unit, 12.0f * unit, size, size};
    const ImVec2 c = ImVec2(close_.x + size * 0.5f, close_.y + size * 0.5f);
    list.AddCircleFilled(c, size * 0.5f, IM_COL32(240, 240, 240, 235), 32);
    const float a = size * 0.2f;
    // The scale is floored at 0.5 here, so the cross's strokes stay at least 1.5 pixels thick in a
    // small window.
    list.AddLine(ImVec2(c.x - a, c.y - a), ImVec2(c.x + a, c.y + a), IM_COL32(20, 20, 20, 255),
                 3.0f * std::max(unit, 0.5f));
    list.AddLine(ImVec2(c.x - a, c.y + a), ImVec2(c.x + a, c.y - a), IM_COL32(20, 20, 20, 255),
                 3.0f * std::max(unit, 0.5f));
    if (showing.kind == services::AdKind::Rewarded && !showing.rewardEarned) {
        const char* warn = "Close now: no reward";
        const float w = font->CalcTextSizeA(18.0f * unit, FLT_MAX, 0.0f, warn).x;
        // Laid out leftwards from the button, its right end 10 units short of it, so the text's
        // length doesn't push it under the disc.
        list.AddText(font, 18.0f * unit, ImVec2(close_.x - w - 10.0f * unit, c.y - 9.0f * unit),
                     IM_COL32(230, 160, 160, 255), warn);
    }
    return true;
}

bool AdOverlay::Click(services::AdServiceSimulator& service, const Vec2& point) const {
    // False leaves the click to the caller; from here on every click is taken, whatever it hits.
    if (!covering_) return false;
    // A press meant for the game (a double click, a button pressed twice) lands here
    // when the advertisement opens under it: that is neither a click on it nor a close.
    if (service.CurrentShowing().secondsShown < kDeafSeconds) return true;
    if (close_.Contains(point)) {
        service.ViewerClose();
    } else {
        service.ViewerClick();
    }
    return true;
}

}  // namespace ws::front
