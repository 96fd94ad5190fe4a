/*
 * Turns a reward code into one call without arguments on a live singleton. The rows sit in a
 * compile-time array whose lambdas capture nothing, so each fits a plain function pointer. A
 * lambda reads its instance handle when it runs, not when the table is built, so the call reaches
 * whichever screen is live at that moment. GrantReward and RewardGrantTable both work from this
 * one array.
 */
#include "game/ads/AdsRewardGrants.h"

#include <array>

#include "game/ads/RewardedInApps.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/LevelController.h"
#include "game/menus/MainMenuUI.h"
#include "game/weapons/WeaponData.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::game {

namespace {

using services::DailyRewardCalendar;
using services::FortuneWheel;

// The size is written out and has to follow the rows: one row too many does not compile, while one
// too few leaves a zeroed row whose code is 0 and whose call is null, and GrantReward(0) would
// then match it.
constexpr std::array<RewardGrant, 17> kGrants{{
    {1, "MainMenuUI._Get100Coins", [] { MainMenuUI::instance->_Get100Coins(); }},
    {2, "GameplayControl._SkipLevel", [] { GameplayControl::instance->_SkipLevel(); }},
    {3, "GameplayControl._Get2XCoins", [] { GameplayControl::instance->_Get2XCoins(); }},
    {4, "RewardedInApps._Get2000CoinsAd", [] { RewardedInApps::instance->_Get2000CoinsAd(); }},
    {5, "RewardedInApps._GoldPackage1", [] { RewardedInApps::instance->_GoldPackage1(); }},
    {6, "RewardedInApps._GoldPackage2", [] { RewardedInApps::instance->_GoldPackage2(); }},
    {7, "RewardedInApps._GoldPackage3", [] { RewardedInApps::instance->_GoldPackage3(); }},
    {8, "RewardedInApps._UnlockAllLevels", [] { RewardedInApps::instance->_UnlockAllLevels(); }},
    {9, "RewardedInApps._UnlockAllGuns", [] { RewardedInApps::instance->_UnlockAllGuns(); }},
    {10, "RewardedInApps._UnlockAllGame", [] { RewardedInApps::instance->_UnlockAllGame(); }},
    {11, "LevelController._UnlockNextLockedLevel",
     [] { LevelController::instance->_UnlockNextLockedLevel(); }},
    {12, "LevelController._UnlockNextLockedTimeLevel",
     [] { LevelController::instance->_UnlockNextLockedTimeLevel(); }},
    {13, "WeaponData.unlockGunByAd", [] { WeaponData::instance->unlockGunByAd(); }},
    {14, "DailyRewardCalendar._AdvanceDay", [] { DailyRewardCalendar::instance->_AdvanceDay(); }},
    {15, "FortuneWheel._WatchAdToSpin", [] { FortuneWheel::instance->_WatchAdToSpin(); }},
    {21, "GameplayControl._Get2XCoinsPanel", [] { GameplayControl::instance->_Get2XCoinsPanel(); }},
    {22, "LevelController._showMode2Ad", [] { LevelController::instance->_showMode2Ad(); }},
}};

}  // namespace

std::span<const RewardGrant> RewardGrantTable() {
    return kGrants;
}

bool GrantReward(int code) {
    for (const RewardGrant& row : kGrants) {
        if (row.code != code) continue;
        // True is returned after the call has come back; an exception from a missing screen passes
        // straight on to the caller.
        row.call();
        return true;
    }
    return false;
}

}  // namespace ws::game
