#pragma once
// The level lists of the main menu. So far only what the ad manager's grants
// reach: unlocking the next classic or time level, every level, and mode 2.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class LevelController : public Component {
  public:
    static constexpr int kLevelsPerList = 60;

    static Handle<LevelController> instance;

    LevelController();
    void Awake() override;

    // Marks every level of both lists done.
    void UNLOCKALLLEVELS();
    void _UnlockNextLockedLevel();
    void _UnlockNextLockedTimeLevel();
    // Mode 2 (time mode) is unlocked.
    void _showMode2Ad();

    int NumberOfUnlockedLevels_Classic = 0;
    int NumberOfUnlockedLevels_Time = 0;

    // scene data
    Handle<GameObject> Mode2Lock;
};

}  // namespace ws::game
