/*
 * Puts static values that belong to several classes back to their start values, from one function
 * that the constructor and the destructor both call.
 */
#include "game/progress/ClassWideValues.h"

#include "game/ads/AdsManager.h"
#include "game/ads/UTMManager.h"
#include "game/hunting/GameplayControl.h"
#include "game/missions/CountDown.h"
#include "game/missions/GameController.h"

namespace ws::game {

void ClassWideValues::Reset() {
    AdsManager::rewardType = 0;
    UTMManager::hasShown = false;
    GameplayControl::loadingGameplay = true;
    CountDown::ResetClassWide();
    GameController::menuReturn = GameController::MenuReturn::None;
}

}  // namespace ws::game
