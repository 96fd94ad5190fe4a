#include "game/hunting/LevelController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

Handle<LevelController> LevelController::instance;

LevelController::LevelController() {
    Bind("UNLOCKALLLEVELS", &LevelController::UNLOCKALLLEVELS);
    Bind("_UnlockNextLockedLevel", &LevelController::_UnlockNextLockedLevel);
    Bind("_UnlockNextLockedTimeLevel", &LevelController::_UnlockNextLockedTimeLevel);
    Bind("_showMode2Ad", &LevelController::_showMode2Ad);
}

void LevelController::Awake() {
    instance = Handle<LevelController>(this);
}

void LevelController::UNLOCKALLLEVELS() {
    for (int k = 1; k <= kLevelsPerList; ++k) Store().SetInt(keys::Level(k), 1);
    for (int k = 1; k <= kLevelsPerList; ++k) Store().SetInt(keys::TimeLevel(k), 1);
    NumberOfUnlockedLevels_Classic = kLevelsPerList;
    NumberOfUnlockedLevels_Time = kLevelsPerList;
}

void LevelController::_UnlockNextLockedLevel() {
    Log::Info("LevelController.instance.NumberOfUnlockedLevels_Classic: " +
              std::to_string(NumberOfUnlockedLevels_Classic));
    Store().SetInt(keys::Level(NumberOfUnlockedLevels_Classic + 1), 1);
    ++NumberOfUnlockedLevels_Classic;
}

void LevelController::_UnlockNextLockedTimeLevel() {
    Log::Info("LevelController.instance.NumberOfUnlockedLevels_Time: " +
              std::to_string(NumberOfUnlockedLevels_Time));
    Store().SetInt(keys::TimeLevel(NumberOfUnlockedLevels_Time + 1), 1);
    ++NumberOfUnlockedLevels_Time;
}

void LevelController::_showMode2Ad() {
    Store().SetInt(keys::Mode2Unlock, 1);
    if (GameObject* lock = Mode2Lock.TryGet()) lock->SetActive(false);
}

}  // namespace ws::game
