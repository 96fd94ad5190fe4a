#pragma once
// The mini-map radar and the target markers over the picture.
#include "engine/Math.h"
#include "front/WorldDrawer.h"

struct ImDrawList;

namespace ws {
class Runtime;
}

namespace ws::front {

class MiniMapDrawer {
public:
    void Draw(Runtime& runtime, ImDrawList& list, float width, float height, const WorldFrameInfo& world);
};

}  // namespace ws::front
