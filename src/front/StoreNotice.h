#pragma once
// A strip at the top of the window while progress is not reaching the disk (a
// read-only data directory, a full disk being retried): the player should know
// before playing an hour that will not be kept.
#include <string>

struct ImDrawList;
struct ImFont;

namespace ws::front {

// Draws nothing for an empty notice.
void DrawStoreNotice(ImDrawList& list, ImFont* font, float width, float height, const std::string& notice);

}  // namespace ws::front
