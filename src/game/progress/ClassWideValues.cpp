#include "game/progress/ClassWideValues.h"

#include "game/ads/AdsManager.h"
#include "game/ads/UTMManager.h"
#include "game/hunting/GameplayControl.h"

namespace ws::game {

void ClassWideValues::Reset() {
    AdsManager::rewardType = 0;
    UTMManager::hasShown = false;
    GameplayControl::loadingGameplay = true;
}

}  // namespace ws::game
