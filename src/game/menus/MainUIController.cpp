/*
 * Runs once in Start to ready the menu scene: writes the new-start flag back only when it holds 1,
 * and has the armoury refresh itself. A separate sequence shows unlockAll after a delay.
 */
#include "game/menus/MainUIController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

MainUIController::MainUIController() {
    Bind("OnCrossUnlockAll", &MainUIController::OnCrossUnlockAll);
}

void MainUIController::Start() {
    if (Store().GetInt(keys::NewStart, 0) == 1) Store().SetInt(keys::NewStart, 0);
    weaponStoreInit->GetOperations().Invoke("RefreshArmoury");
    Time::SetTimeScale(1.0f);
}

Sequence MainUIController::waitCross() {
    co_await Wait(kCrossSeconds);
    unlockAll->SetActive(true);
}

}  // namespace ws::game
