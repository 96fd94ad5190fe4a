#pragma once
// A strip at the top of the window while progress is not reaching the disk (a
// read-only data directory, a full disk being retried): the player should know
// before playing an hour that will not be kept. The game's own notices about what
// the player earned (weapons not saved yet, a store that started over) join it,
// and links that could not be opened say so the same way.
#include <string>

struct ImDrawList;
struct ImFont;

namespace ws {
class ApplicationState;
class Runtime;
}  // namespace ws

namespace ws::front {

// The store's notice and the game's, one a line; empty when all is well.
std::string StoreNoticeText(Runtime& runtime);

// Draws nothing for an empty notice; `top` is the strip's top edge in pixels.
void DrawStoreNotice(ImDrawList& list, ImFont* font, float width, float height, const std::string& notice,
                     float top = 4.0f);

// An address the game could not open (no desktop opener, a refused address): the
// same strip a little lower, for a few seconds, so a press on a link never seems to
// do nothing. Collects the openers that have ended first.
void DrawLinkNotice(ImDrawList& list, ImFont* font, float width, float height, ApplicationState& application);
inline constexpr double kLinkNoticeSeconds = 6.0;

}  // namespace ws::front
