#pragma once
// Shows the stored cash in its texts, refreshed after every frame's updates.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class UpdateCash : public Component {
  public:
    void LateUpdate() override;

    // scene data
    std::vector<Handle<Text>> cashText;
};

}  // namespace ws::game
