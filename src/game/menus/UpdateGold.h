#pragma once
// Shows the stored gold in its texts, refreshed after every frame's updates.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class UpdateGold : public Component {
  public:
    UpdateGold();
    void Start() override;
    void LateUpdate() override;
    void UpdatingGold();

    // scene data
    std::vector<Handle<Text>> goldText;
    std::int32_t gold = 0;
};

}  // namespace ws::game
