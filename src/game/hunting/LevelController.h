#pragma once
// The level lists of the main menu: which levels are open, the next one to play
// blinking, the unlock-by-advertisement buttons on the first locked level of each
// list, the time mode's lock, and opening a level through the loading screens.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Image;
class RectTransform;
}  // namespace ws

namespace ws::game {

class LevelController : public Component {
  public:
    static constexpr float kUnlockButtonSeconds = 0.25f;
    // More classic levels done than this opens the time mode.
    static constexpr int kLevelsOpeningMode2 = 3;

    static Handle<LevelController> instance;

    LevelController();
    void Awake() override;
    void Start() override;

    void UnlockClassicLevels();
    void UnlockTimeLevels();
    void OpenClassicLevel(int i);
    void OpenTimeLevel(int i);
    void OpenLevelScene();
    void OnBackLevel();
    // Marks every level of both lists done.
    void UNLOCKALLLEVELS();
    void UnlockNextLockedLevel();
    void _UnlockNextLockedLevel();
    void UnlockNextLockedTimeLevel();
    void _UnlockNextLockedTimeLevel();
    void showMode2Ad();
    // Mode 2 (time mode) is unlocked.
    void _showMode2Ad();

    // scene data
    Handle<RectTransform> UnlockNextClassicLevelButton;
    Handle<RectTransform> UnlockNextTimeLevelButton;
    std::vector<Handle<Image>> ClassicLevel;
    std::vector<Handle<GameObject>> ClassicLevelLocks;  // entry k - 1 covers level k + 1
    std::vector<Handle<Image>> TimeLevel;
    std::vector<Handle<GameObject>> TimeLevelLocks;
    Handle<GameObject> backMain;
    Handle<GameObject> frontMain;
    Handle<GameObject> levelMain;
    Handle<GameObject> MainCamera;
    Handle<GameObject> Mode2Lock;
    std::string clickSound = "click";
    std::string BlinkMaterial = "blink";

    int NumberOfUnlockedLevels_Classic = 0;
    int NumberOfUnlockedLevels_Time = 0;

  private:
    struct List {
        std::vector<Handle<Image>>& images;
        std::vector<Handle<GameObject>>& locks;
        Handle<RectTransform>& unlockButton;
        std::string (*doneKey)(int);
    };
    // Returns the clamped count of done levels.
    int Refresh(const List& list);
    void Open(int i, std::string (*doneKey)(int));
    void PlayClick();
};

}  // namespace ws::game
