#pragma once
// Brings the mission's targets in: one group per mission, the one of the saved
// mission number shown on the first frame; any other number shows none.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class EnemiesSpawn : public Component {
  public:
    void Start() override;

    // Element 0 is mission 1's group.
    std::vector<Handle<GameObject>> spawnLevels;
    int LevelNumber() const { return levelNumber; }

  private:
    int levelNumber = 0;
};

}  // namespace ws::game
