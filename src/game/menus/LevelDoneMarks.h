#pragma once
// A star on every level of a list that is done, kept in step with the store.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class LevelDoneMarks : public Component {
  public:
    void OnEnable() override;
    void LateUpdate() override;

    // scene data
    std::vector<Handle<GameObject>> stars;  // entry i belongs to level i + 1
    bool timeLevels = false;

  private:
    void Refresh();
};

}  // namespace ws::game
