#pragma once
// A strip at the top of the window while progress is not reaching the disk (a
// read-only data directory, a full disk being retried): the player should know
// before playing an hour that will not be kept. Links that could not be opened
// say so the same way.
#include <string>

struct ImDrawList;
struct ImFont;

namespace ws {
class ApplicationState;
}

namespace ws::front {

// Draws nothing for an empty notice; `top` is the strip's top edge in pixels.
void DrawStoreNotice(ImDrawList& list, ImFont* font, float width, float height, const std::string& notice,
                     float top = 4.0f);

// An address the game could not open (no desktop opener, a refused address): the
// same strip a little lower, for a few seconds, so a press on a link never seems to
// do nothing. Collects the openers that have ended first.
void DrawLinkNotice(ImDrawList& list, ImFont* font, float width, float height, ApplicationState& application);
inline constexpr double kLinkNoticeSeconds = 6.0;

}  // namespace ws::front
