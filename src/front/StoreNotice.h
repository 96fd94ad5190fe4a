#pragma once
// A strip at the top of the window while progress is not reaching the disk (a
// read-only data directory, a full disk being retried): the player should know
// before playing an hour that will not be kept. The game's own notices about what
// the player earned (weapons not saved yet, a store that started over) join it.
#include <string>

struct ImDrawList;
struct ImFont;

namespace ws {
class Runtime;
}

namespace ws::front {

// The store's notice and the game's, one a line; empty when all is well.
std::string StoreNoticeText(Runtime& runtime);

// Draws nothing for an empty notice.
void DrawStoreNotice(ImDrawList& list, ImFont* font, float width, float height, const std::string& notice);

}  // namespace ws::front
