/*
 * Runs the offers panel in two halves. A press sends a reward code to AdsManager and shows an
 * advertisement; the matching method with a leading underscore grants the gold or unlock, and
 * nothing in a press pays by itself. Grants go out through MainMenuUI, LevelController or
 * WeaponData, so those singletons must exist by then. Progress lives in the store, as a watch
 * count for the first gold pack and flags for the unlocks. SetButtons and SetTextTimesWatched
 * redraw the panel from those values, so a grant stores first and redraws last.
 */
#include "game/ads/RewardedInApps.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/LevelController.h"
#include "game/menus/MainMenuUI.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponData.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

namespace {
// The number is all that AdsManager is told about the chosen offer, so the codes must stay
// distinct and agree with whatever turns a code back into a grant.
constexpr int kGet2000Code = 4;
constexpr int kGoldPackage1Code = 5;
constexpr int kGoldPackage2Code = 6;
constexpr int kGoldPackage3Code = 7;
constexpr int kUnlockAllLevelsCode = 8;
constexpr int kUnlockAllGunsCode = 9;
constexpr int kUnlockAllGameCode = 10;

// The code is stored before the advertisement is asked for, so that it is already in place however
// soon the advertisement ends. There is one slot, so a later press overwrites an earlier code.
void AskRewardedAd(int code) {
    AdsManager::rewardType = code;
    AdsManager::Instance->ShowRewardedAd();
}

// Runs the call with the panel shown, as the unlocks refresh what lives inside it.
template <class Call>
void WithPanelShown(GameObject& panel, Call call) {
    // A panel the player is already looking at must not go through the lines below, as the last of
    // them would close it.
    if (panel.activeInHierarchy()) {
        call();
        return;
    }
    panel.SetActive(true);
    call();
    panel.SetActive(false);
}
}  // namespace

Handle<RewardedInApps> RewardedInApps::instance;

RewardedInApps::RewardedInApps() {
    Bind("SetTextTimesWatched", &RewardedInApps::SetTextTimesWatched);
    Bind("SetButtons", &RewardedInApps::SetButtons);
    Bind("Get2000CoinsAd", &RewardedInApps::Get2000CoinsAd);
    Bind("_Get2000CoinsAd", &RewardedInApps::_Get2000CoinsAd);
    Bind("GoldPackage1", &RewardedInApps::GoldPackage1);
    Bind("_GoldPackage1", &RewardedInApps::_GoldPackage1);
    Bind("GoldPackage2", &RewardedInApps::GoldPackage2);
    Bind("_GoldPackage2", &RewardedInApps::_GoldPackage2);
    Bind("GoldPackage3", &RewardedInApps::GoldPackage3);
    Bind("_GoldPackage3", &RewardedInApps::_GoldPackage3);
    Bind("UnlockAllLevels", &RewardedInApps::UnlockAllLevels);
    Bind("_UnlockAllLevels", &RewardedInApps::_UnlockAllLevels);
    Bind("UnlockAllGuns", &RewardedInApps::UnlockAllGuns);
    Bind("_UnlockAllGuns", &RewardedInApps::_UnlockAllGuns);
    Bind("UnlockAllGame", &RewardedInApps::UnlockAllGame);
    Bind("_UnlockAllGame", &RewardedInApps::_UnlockAllGame);
    // Only the pressing halves are listed, since they are the ones that need an advertisement. The
    // strings repeat the names bound above and must be changed together with them.
    services::RewardedAdRequest::GreyWhileNoneReady(
        operations_, {"Get2000CoinsAd", "GoldPackage1", "GoldPackage2", "GoldPackage3", "UnlockAllLevels",
                      "UnlockAllGuns", "UnlockAllGame"});
}

void RewardedInApps::Awake() {
    instance = Handle<RewardedInApps>(this);
}

void RewardedInApps::Start() {
    SetTextTimesWatched();
    SetButtons();
}

// The two buttons exclude each other: a final result leaves just okBtn, a partial one just
// watchAgainBtn. Both are set on each call because the popup is reused and keeps its last state.
void RewardedInApps::ShowResult(const std::string& message, bool final) {
    RewardedPopup->SetActive(true);
    RewardedPopupText->text = message;
    RewardedPopupButtonText->text = final ? "CLAIM" : "OK";
    watchAgainBtn->SetActive(!final);
    okBtn->SetActive(final);
}

void RewardedInApps::SetTextTimesWatched() {
    Gold1TimesWatchedText->text = std::to_string(Store().GetInt(Gold1TimeWatched, 0)) + "/2";
}

// Derives the buttons from the stored flags, so it can be called again after any grant. The two
// button objects are only ever hidden here, while interactable is written both ways.
void RewardedInApps::SetButtons() {
    ProgressStore& store = Store();
    const int levels = store.GetInt(keys::LvlsUnlocked, 0);
    if (levels > 0) Unlocklvlsbtn->SetActive(false);
    UnlockAllLevelsButton->interactable = levels <= 0;
    const int weapons = store.GetInt(keys::Carsunlocked, 0);
    if (weapons > 0) UnlockGunsbtn->SetActive(false);
    UnlockAllGunsButton->interactable = weapons <= 0;

    // The full offer goes once its own flag is set or once its three parts are owned separately.
    // With levels 1, weapons 1 and advertisements 0 it stays on sale; when the last becomes 1 it
    // is retired.
    const bool retired = store.GetInt(keys::AllUnlocked, 0) > 0 ||
                         (store.GetInt(keys::LvlsUnlocked, 0) >= 1 &&
                          store.GetInt(keys::Carsunlocked, 0) >= 1 && store.GetInt(keys::AdsUnlock, 0) >= 1);
    UnlockAllGameButton->interactable = !retired;
    if (retired) MainMenuUI::instance->UnlockEveryThingCanvas->SetActive(false);
}

void RewardedInApps::Get2000CoinsAd() {
    AskRewardedAd(kGet2000Code);
}

// Pays without opening the result popup, unlike the gold packs.
void RewardedInApps::_Get2000CoinsAd() {
    MainMenuUI::instance->GiveGold(2000);
}

void RewardedInApps::GoldPackage1() {
    AskRewardedAd(kGoldPackage1Code);
}

// From a stored 0, the first watch gives 1, which is below 2: it is saved, the popup says 1 is
// left and the label reads "1/2". The second gives 2, which resets the count to 0, pays 6000 and
// returns the label to "0/2", so the pack can be earned again.
void RewardedInApps::_GoldPackage1() {
    const int watched = Store().GetInt(Gold1TimeWatched, 0) + 1;
    if (watched >= kGoldPackage1Watches) {
        Store().SetInt(Gold1TimeWatched, 0);
        MainMenuUI::instance->GiveGold(6000);
        ShowResult("6000 GOLD REWARD RECIEVED", true);
    } else {
        Store().SetInt(Gold1TimeWatched, watched);
        ShowResult("ONLY <color=#ffa800>" + std::to_string(kGoldPackage1Watches - watched) +
                       "</color> AD(S) LEFT TO WATCH TO GET 6000 GOLD",
                   false);
    }
    SetTextTimesWatched();
}

// The larger packs and the unlock offers ask for an advertisement as the first
// pack does, so that a player who presses them gets what they offer.
void RewardedInApps::GoldPackage2() {
    AskRewardedAd(kGoldPackage2Code);
}

void RewardedInApps::_GoldPackage2() {
    MainMenuUI::instance->GiveGold(15000);
    ShowResult("15000 GOLD RECIEVED", true);
}

void RewardedInApps::GoldPackage3() {
    AskRewardedAd(kGoldPackage3Code);
}

void RewardedInApps::_GoldPackage3() {
    MainMenuUI::instance->GiveGold(25000);
    ShowResult("25000 GOLD RECIEVED", true);
}

void RewardedInApps::UnlockAllLevels() {
    AskRewardedAd(kUnlockAllLevelsCode);
}

void RewardedInApps::_UnlockAllLevels() {
    LevelController& levels = *LevelController::instance;
    WithPanelShown(*MainMenuUI::instance->LevelPanel, [&levels] { levels.UNLOCKALLLEVELS(); });
    Store().SetInt(keys::Mode2Unlock, 1);
    levels.Mode2Lock->SetActive(false);
    // The flag retires the offer, which would otherwise be sold again for nothing.
    Store().SetInt(keys::LvlsUnlocked, 1);
    ShowResult("ALL LEVELS UNLOCKED", true);
    // Reads back the flag stored above, so it has to follow it. It may retire the full offer too,
    // if this was the last part missing.
    SetButtons();
}

void RewardedInApps::UnlockAllGuns() {
    AskRewardedAd(kUnlockAllGunsCode);
}

void RewardedInApps::_UnlockAllGuns() {
    WithPanelShown(*MainMenuUI::instance->shopPanel, [] { WeaponData::instance->UnlockAllWeapons(); });
    ShowResult("ALL WEAPONS UNLOCKED", true);
    SetButtons();
}

void RewardedInApps::UnlockAllGame() {
    AskRewardedAd(kUnlockAllGameCode);
}

void RewardedInApps::_UnlockAllGame() {
    // The armoury lives in the shop and has no instance before the shop was first shown;
    // showing it for the call keeps a watched advertisement from paying nothing.
    WithPanelShown(*MainMenuUI::instance->shopPanel, [] { WeaponData::instance->UnlockAllWeapons(); });
    LevelController::instance->UNLOCKALLLEVELS();
    // This flag alone retires the full offer in SetButtons, whatever the separate flags hold.
    Store().SetInt(keys::AllUnlocked, 1);
    ShowResult("FULL GAME UNLOCKED", true);
    SetButtons();
}

}  // namespace ws::game
