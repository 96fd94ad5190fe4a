#include "front/MiniMapDrawer.h"

#include <imgui.h>

namespace ws::front {

void MiniMapDrawer::Draw(Runtime& runtime, ImDrawList& list, float width, float height, const WorldFrameInfo& world) {
    (void)runtime;
    (void)list;
    (void)width;
    (void)height;
    (void)world;
}

}  // namespace ws::front
