#include "game/menus/MainMenuUI.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/RewardedInApps.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

Handle<MainMenuUI> MainMenuUI::instance;

MainMenuUI::MainMenuUI() {
    Bind("GiveGold", &MainMenuUI::GiveGold);
    Bind("_Get100Coins", &MainMenuUI::_Get100Coins);
}

void MainMenuUI::Awake() {
    instance = Handle<MainMenuUI>(this);
}

void MainMenuUI::GiveGold(int amount) {
    Store().SetInt(keys::Gold, Store().GetInt(keys::Gold, 0) + amount);
}

void MainMenuUI::_Get100Coins() {
    GiveGold(kFreeGold);
    // The offers panel's popup reports it; its two buttons stay as they are.
    RewardedInApps& offers = *RewardedInApps::instance;
    offers.RewardedPopup->SetActive(true);
    offers.RewardedPopupText->text = "2000 GOLD REWARD RECIEVED";
    offers.RewardedPopupButtonText->text = "CLAIM";
}

}  // namespace ws::game
