#pragma once
// The gold counters of a menu screen: Refresh re-reads "gold" into every one.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class GoldDisplay : public Component {
  public:
    GoldDisplay();
    void Start() override { Refresh(); }
    void Refresh();

    std::vector<Handle<Text>> goldTexts;
};

}  // namespace ws::game
