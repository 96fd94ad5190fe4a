#include "game/ads/RewardedInApps.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/MainMenuUI.h"
#include "game/hunting/LevelController.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponData.h"

namespace ws::game {

Handle<RewardedInApps> RewardedInApps::instance;

RewardedInApps::RewardedInApps() {
    Bind("_Get2000CoinsAd", &RewardedInApps::_Get2000CoinsAd);
    Bind("_GoldPackage1", &RewardedInApps::_GoldPackage1);
    Bind("_GoldPackage2", &RewardedInApps::_GoldPackage2);
    Bind("_GoldPackage3", &RewardedInApps::_GoldPackage3);
    Bind("_UnlockAllLevels", &RewardedInApps::_UnlockAllLevels);
    Bind("_UnlockAllGuns", &RewardedInApps::_UnlockAllGuns);
    Bind("_UnlockAllGame", &RewardedInApps::_UnlockAllGame);
}

void RewardedInApps::Awake() {
    instance = Handle<RewardedInApps>(this);
}

void RewardedInApps::ShowResult(const std::string& message, bool final) {
    if (GameObject* popup = RewardedPopup.TryGet()) popup->SetActive(true);
    if (Text* text = RewardedPopupText.TryGet()) text->text = message;
    if (Text* caption = RewardedPopupButtonText.TryGet()) caption->text = final ? "CLAIM" : "OK";
    if (GameObject* again = watchAgainBtn.TryGet()) again->SetActive(!final);
    if (GameObject* ok = okBtn.TryGet()) ok->SetActive(final);
}

void RewardedInApps::SetTextTimesWatched() {
    if (Text* text = Gold1TimesWatchedText.TryGet())
        text->text = std::to_string(Store().GetInt(keys::Gold1TimesWatched, 0)) + "/2";
}

void RewardedInApps::_Get2000CoinsAd() {
    MainMenuUI::instance->GiveGold(2000);
}

void RewardedInApps::_GoldPackage1() {
    const int watched = Store().GetInt(keys::Gold1TimesWatched, 0) + 1;
    if (watched >= 2) {
        Store().SetInt(keys::Gold1TimesWatched, 0);
        MainMenuUI::instance->GiveGold(6000);
        ShowResult("6000 GOLD REWARD RECIEVED", true);
    } else {
        Store().SetInt(keys::Gold1TimesWatched, watched);
        ShowResult("ONLY <color=#ffa800>" + std::to_string(2 - watched) +
                       "</color> AD(S) LEFT TO WATCH TO GET 6000 GOLD",
                   false);
    }
    SetTextTimesWatched();
}

void RewardedInApps::_GoldPackage2() {
    MainMenuUI::instance->GiveGold(15000);
    ShowResult("15000 GOLD RECIEVED", true);
}

void RewardedInApps::_GoldPackage3() {
    MainMenuUI::instance->GiveGold(25000);
    ShowResult("25000 GOLD RECIEVED", true);
}

void RewardedInApps::_UnlockAllLevels() {
    LevelController& levels = *LevelController::instance;
    levels.UNLOCKALLLEVELS();
    Store().SetInt(keys::Mode2Unlock, 1);
    if (GameObject* lock = levels.Mode2Lock.TryGet()) lock->SetActive(false);
    ShowResult("ALL LEVELS UNLOCKED", true);
}

void RewardedInApps::_UnlockAllGuns() {
    WeaponData::instance->UnlockAllWeapons();
    ShowResult("ALL WEAPONS UNLOCKED", true);
}

void RewardedInApps::_UnlockAllGame() {
    WeaponData::instance->UnlockAllWeapons();
    LevelController::instance->UNLOCKALLLEVELS();
    ShowResult("FULL GAME UNLOCKED", true);
}

}  // namespace ws::game
