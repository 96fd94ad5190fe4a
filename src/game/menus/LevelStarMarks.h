#pragma once
// Beside each level's done mark in a list, the best stars it earned ("★★☆"), read
// from the store whenever the list shows; a level never cleared with stars shows none.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
}

namespace ws::game {

class LevelStarMarks : public Component {
  public:
    void OnEnable() override;
    void Refresh();

    // scene data
    std::vector<Handle<Text>> marks;  // entry i belongs to level i + 1
    bool timeLevels = false;
};

}  // namespace ws::game
