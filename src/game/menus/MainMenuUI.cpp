#include "game/menus/MainMenuUI.h"

#include "engine/Runtime.h"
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
}

}  // namespace ws::game
