/*
 * Runs the weapon store screen on top of integer keys in the progress store. The bound button
 * handlers lead into a few shared paths: purchases go through Pay and then Grant, equipping writes
 * one of two carried-weapon keys, and upgrading records a weapon number before changing panels.
 * Handlers switch their own buttons at once, while Update redraws buttons and counters from the
 * store, so the stored keys decide what stays on screen. A rifle's weapon number is its position;
 * a sniper's is its position plus 5.
 */
#include "game/weapons/WeaponController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/ScreenParts.h"

namespace ws::game {

using namespace screen;

namespace {

// Whether a store weapon is the player's: rifle 1 and sniper 1 always are.
bool Owned(const ProgressStore& store, bool sniper, int position) {
    if (position == 1) return true;
    return store.GetInt(sniper ? keys::SniperOwned(position) : keys::RifleOwned(position), 0) == 1;
}

// Both keys are checked because EquipRifle and EquipSniper can each write either one. A missing
// key reads as 0, which is no weapon's number.
bool Carried(const ProgressStore& store, int weaponNumber) {
    return store.GetInt(keys::PrimaryWeapon, 0) == weaponNumber ||
           store.GetInt(keys::SecondaryWeapon, 0) == weaponNumber;
}

}  // namespace

WeaponController::WeaponController() {
    // The names are plain strings the compiler cannot check against anything, so renaming a
    // handler means keeping its string and whatever refers to it in step.
    Bind("Rifle2Buy", &WeaponController::Rifle2Buy);
    Bind("Rifle3Buy", &WeaponController::Rifle3Buy);
    Bind("Rifle4Buy", &WeaponController::Rifle4Buy);
    Bind("Rifle5Buy", &WeaponController::Rifle5Buy);
    Bind("Sniper2Buy", &WeaponController::Sniper2Buy);
    Bind("Sniper3Buy", &WeaponController::Sniper3Buy);
    Bind("Sniper4Buy", &WeaponController::Sniper4Buy);
    Bind("Sniper5Buy", &WeaponController::Sniper5Buy);
    Bind("FresherPackage", &WeaponController::FresherPackage);
    Bind("LuxuryPackage", &WeaponController::LuxuryPackage);
    Bind("BigCollection", &WeaponController::BigCollection);
    Bind("OnEquipRifle1", &WeaponController::OnEquipRifle1);
    Bind("OnEquipRifle2", &WeaponController::OnEquipRifle2);
    Bind("OnEquipRifle3", &WeaponController::OnEquipRifle3);
    Bind("OnEquipRifle4", &WeaponController::OnEquipRifle4);
    Bind("OnEquipRifle5", &WeaponController::OnEquipRifle5);
    Bind("OnEquipSniper1", &WeaponController::OnEquipSniper1);
    Bind("OnEquipSniper2", &WeaponController::OnEquipSniper2);
    Bind("OnEquipSniper3", &WeaponController::OnEquipSniper3);
    Bind("OnEquipSniper4", &WeaponController::OnEquipSniper4);
    Bind("OnEquipSniper5", &WeaponController::OnEquipSniper5);
    Bind("Rifle1Upgrade", &WeaponController::Rifle1Upgrade);
    Bind("Rifle2Upgrade", &WeaponController::Rifle2Upgrade);
    Bind("Rifle3Upgrade", &WeaponController::Rifle3Upgrade);
    Bind("Rifle4Upgrade", &WeaponController::Rifle4Upgrade);
    Bind("Rifle5Upgrade", &WeaponController::Rifle5Upgrade);
    Bind("Sniper1Upgrade", &WeaponController::Sniper1Upgrade);
    Bind("Sniper2Upgrade", &WeaponController::Sniper2Upgrade);
    Bind("Sniper3Upgrade", &WeaponController::Sniper3Upgrade);
    Bind("Sniper4Upgrade", &WeaponController::Sniper4Upgrade);
    Bind("Sniper5Upgrade", &WeaponController::Sniper5Upgrade);
    Bind("OnRifle", &WeaponController::OnRifle);
    Bind("OnSniper", &WeaponController::OnSniper);
    Bind("OnPackages", &WeaponController::OnPackages);
    Bind("OnCashBuy", &WeaponController::OnCashBuy);
    Bind("OnGoldBuy", &WeaponController::OnGoldBuy);
    Bind("OnEnergy", &WeaponController::OnEnergy);
    Bind("OnBackBuy", &WeaponController::OnBackBuy);
    Bind("OnBackUpgrade", &WeaponController::OnBackUpgrade);
}

void WeaponController::Start() {
    // The handle is replaced only when a tagged camera is found. Without one it keeps its earlier
    // value, and Play passes over an unset handle, so the screen works silently.
    if (GameObject* camera = gameObject().GetRuntime().FindWithTag("MainCamera"))
        cam = Handle<GameObject>(*camera);
    ShowCounters();
    RefreshDisplay();
}

// Polling the store each frame lets a change made elsewhere, such as gold earned or a weapon
// granted, appear without any message to this screen.
void WeaponController::Update() {
    RefreshDisplay();
    ShowCounters();
}

void WeaponController::ShowCounters() {
    const ProgressStore& store = Store();
    SetText(cash, std::to_string(store.GetInt(keys::Cash, 0)));
    SetText(gold, std::to_string(store.GetInt(keys::Gold, 0)));
}

// Position 1 is handled apart from the loop because it has no buy or upgrade button, and the lists
// for those start at position 2. Weapons not owned are skipped entirely: their buttons stay as the
// scene or a handler left them.
void WeaponController::RefreshDisplay() {
    const ProgressStore& store = Store();
    const bool rifle1 = Carried(store, 1);
    ShowAt(rifleEquiped, 0, rifle1);
    ShowAt(rifleEquip, 0, !rifle1);
    const bool sniper1 = Carried(store, 6);
    ShowAt(sniperEquiped, 0, sniper1);
    ShowAt(sniperEquip, 0, !sniper1);
    for (int position = 2; position <= 5; ++position) {
        // Two offsets are in use: position 3 is entry 1 of the buy and upgrade lists but entry 2
        // of the equip lists, and as a sniper it is weapon number 8.
        const auto buyAt = static_cast<std::size_t>(position - 2);
        const auto equipAt = static_cast<std::size_t>(position - 1);
        if (Owned(store, false, position)) {
            ShowAt(rifleBuy, buyAt, false);
            ShowAt(rifleUpgrade, buyAt, true);
            const bool carried = Carried(store, position);
            ShowAt(rifleEquiped, equipAt, carried);
            ShowAt(rifleEquip, equipAt, !carried);
        }
        if (Owned(store, true, position)) {
            ShowAt(sniperBuy, buyAt, false);
            ShowAt(sniperUpgrade, buyAt, true);
            const bool carried = Carried(store, 5 + position);
            ShowAt(sniperEquiped, equipAt, carried);
            ShowAt(sniperEquip, equipAt, !carried);
        }
    }
}

// The balance is checked before anything is written, so a refusal leaves the store untouched. A
// balance equal to the price is enough: 1500 cash buys a 1500 item and leaves 0, while 1499 opens
// the cash panel.
bool WeaponController::Pay(Currency currency, int price) {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    const std::string_view key = currency == Currency::Cash ? keys::Cash : keys::Gold;
    if (store.GetInt(key, 0) < price) {
        Show(currency == Currency::Cash ? cashPanel : goldPanel, true);
        return false;
    }
    store.SetInt(key, store.GetInt(key, 0) - price);
    return true;
}

// Writes ownership and starting levels together, so an owned weapon has its upgrade keys set. The
// next RefreshDisplay sees the owned key and swaps the buy button for the upgrade one, which is
// why the packages can call this without touching those buttons.
void WeaponController::Grant(bool sniper, int position) {
    ProgressStore& store = Store();
    if (sniper) {
        store.SetInt(keys::SniperOwned(position), 1);
        store.SetInt(keys::SniperDamage(position), 1);
        store.SetInt(keys::SniperBurst(position), 1);
        store.SetInt(keys::SniperBullets(position), 1);
        store.SetInt(keys::SniperRange(position), 1);
    } else {
        store.SetInt(keys::RifleOwned(position), 1);
        store.SetInt(keys::RifleDamage(position), 1);
        store.SetInt(keys::RifleBurst(position), 0);
        store.SetInt(keys::RifleBullets(position), 1);
        store.SetInt(keys::RifleRange(position), 1);
    }
}

// Payment comes first, and everything after it assumes the price has been taken. Buying does not
// equip: it only brings up the equip button, for position 2 entry 1 of the equip list against
// entry 0 of the buy list.
void WeaponController::Buy(bool sniper, int position, Currency currency, int price) {
    if (!Pay(currency, price)) return;
    Play(cam, bonusSound);
    const auto at = static_cast<std::size_t>(position - 2);
    ShowAt(sniper ? sniperBuy : rifleBuy, at, false);
    ShowAt(sniper ? sniperUpgrade : rifleUpgrade, at, true);
    Grant(sniper, position);
    ShowAt(sniper ? sniperEquip : rifleEquip, static_cast<std::size_t>(position - 1), true);
}

// Prices are set in these calls. Both kinds alternate currencies: positions 2 and 4 cost cash, 3
// and 5 cost gold.
void WeaponController::Rifle2Buy() {
    Buy(false, 2, Currency::Cash, 1500);
}
void WeaponController::Rifle3Buy() {
    Buy(false, 3, Currency::Gold, 120);
}
void WeaponController::Rifle4Buy() {
    Buy(false, 4, Currency::Cash, 3000);
}
void WeaponController::Rifle5Buy() {
    Buy(false, 5, Currency::Gold, 180);
}
void WeaponController::Sniper2Buy() {
    Buy(true, 2, Currency::Cash, 2500);
}
void WeaponController::Sniper3Buy() {
    Buy(true, 3, Currency::Gold, 150);
}
void WeaponController::Sniper4Buy() {
    Buy(true, 4, Currency::Cash, 4000);
}
void WeaponController::Sniper5Buy() {
    Buy(true, 5, Currency::Gold, 220);
}

// Supplies add to what the player has, so a Gernade count of 4 becomes 14, whereas the weapon keys
// are set outright by Grant.
void WeaponController::FresherPackage() {
    if (!Pay(Currency::Gold, 120)) return;
    ProgressStore& store = Store();
    store.SetInt(keys::Gernade, store.GetInt(keys::Gernade, 0) + 10);
    store.SetInt(keys::Health, store.GetInt(keys::Health, 0) + 10);
    Grant(false, 2);
    Grant(true, 2);
    // Both packages share the reward panel, so each hides the other's content as it shows its own;
    // otherwise an earlier purchase would still be visible in it.
    Show(fresher, true);
    Show(elite, false);
    Show(rewardedPanel, true);
}

// Follows the same steps as FresherPackage with position 5 of each kind, weapon numbers 5 and 10.
void WeaponController::LuxuryPackage() {
    if (!Pay(Currency::Gold, 300)) return;
    ProgressStore& store = Store();
    store.SetInt(keys::Gernade, store.GetInt(keys::Gernade, 0) + 30);
    store.SetInt(keys::Health, store.GetInt(keys::Health, 0) + 30);
    Grant(false, 5);
    Grant(true, 5);
    Show(elite, true);
    Show(fresher, false);
    Show(rewardedPanel, true);
}

// Takes no payment and writes nothing to the store. The package handlers have already granted
// their goods, so this only plays the closing effect.
void WeaponController::BigCollection() {
    Play(cam, bonusSound);
    Show(particles, true);
    StartSequence(HideRewardAfterASecond());
}

Sequence WeaponController::HideRewardAfterASecond() {
    // The wait suspends this sequence rather than the frame loop, so the particles keep running
    // until both objects are hidden.
    co_await Wait(1.0);
    Show(rewardedPanel, false);
    Show(particles, false);
}

void WeaponController::EquipRifle(int p) {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    primaryNum = store.GetInt(keys::PrimaryWeapon, 0);
    ShowAt(rifleEquip, static_cast<std::size_t>(p - 1), false);
    ShowAt(rifleEquiped, static_cast<std::size_t>(p - 1), true);
    for (int other = 1; other <= 5; ++other) {
        // Rifles not owned are passed over, since turning on their equip button would offer a
        // weapon the player has yet to buy.
        if (other == p || !Owned(store, false, other)) continue;
        ShowAt(rifleEquip, static_cast<std::size_t>(other - 1), true);
        ShowAt(rifleEquiped, static_cast<std::size_t>(other - 1), false);
    }
    // A sniper in the primary slot is left alone and the rifle goes to the secondary slot;
    // otherwise the rifle takes the primary. With primary 7, equipping rifle 3 writes 3 to the
    // secondary key.
    store.SetInt(primaryNum > 5 ? keys::SecondaryWeapon : keys::PrimaryWeapon, p);
}

void WeaponController::EquipSniper(int p) {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    // Despite the name, the member holds the secondary slot's number here, and the choice at the
    // end depends on it. With 8 in that slot, sniper 2 replaces it as 7; with 3 there, the 7 is
    // written to the primary key.
    primaryNum = store.GetInt(keys::SecondaryWeapon, 0);
    ShowAt(sniperEquip, static_cast<std::size_t>(p - 1), false);
    ShowAt(sniperEquiped, static_cast<std::size_t>(p - 1), true);
    for (int other = 1; other <= 5; ++other) {
        if (other == p || !Owned(store, true, other)) continue;
        ShowAt(sniperEquip, static_cast<std::size_t>(other - 1), true);
        ShowAt(sniperEquiped, static_cast<std::size_t>(other - 1), false);
    }
    store.SetInt(primaryNum > 5 ? keys::SecondaryWeapon : keys::PrimaryWeapon, 5 + p);
}

void WeaponController::OpenUpgrade(int weaponNumber) {
    Play(cam, clickSound);
    // One key serves both kinds, holding 1 to 10. It is written before the panel is shown, so
    // anything reading it as the panel opens finds the new number.
    Store().SetInt(keys::Rifle, weaponNumber);
    Show(RupgradePanel, true);
    Show(weaponBuyPanel, false);
}

// Each of the three tab handlers sets all six objects, so the result does not depend on which tab
// was open before. A new tab has to be added to each of them.
void WeaponController::OnRifle() {
    Play(cam, clickSound);
    Show(rifles, true);
    Show(rifles2, true);
    Show(snipers, false);
    Show(sniper2, false);
    Show(packages, false);
    Show(packages2, false);
}

void WeaponController::OnSniper() {
    Play(cam, clickSound);
    Show(rifles, false);
    Show(rifles2, false);
    Show(snipers, true);
    Show(sniper2, true);
    Show(packages, false);
    Show(packages2, false);
}

void WeaponController::OnPackages() {
    Play(cam, clickSound);
    Show(rifles, false);
    Show(rifles2, false);
    Show(snipers, false);
    Show(sniper2, false);
    Show(packages, true);
    Show(packages2, true);
}

void WeaponController::OnCashBuy() {
    Play(cam, clickSound);
    Show(cashPanel, true);
}

void WeaponController::OnGoldBuy() {
    Play(cam, clickSound);
    Show(goldPanel, true);
}

void WeaponController::OnEnergy() {
    Play(cam, clickSound);
    Show(energyPanel, true);
}

void WeaponController::OnBackBuy() {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    // The flag chooses where the back button leads and is cleared as it is used, so a later visit
    // returns to the main menu unless the flag is set again.
    if (store.GetInt(keys::WeaponStore, 0) == 1) {
        store.SetInt(keys::WeaponStore, 0);
        Show(missionSelection, true);
        Show(weaponBuyPanel, false);
        Show(shop, false);
        // The briefing shows the weapons carried, which may have changed here.
        if (GameObject* briefing = missionSelection.TryGet()) briefing->SendMessage("RefreshBriefing");
    } else {
        Show(weaponBuyPanel, false);
        Show(main1, true);
        Show(main2, true);
        Show(mainS, true);
    }
}

void WeaponController::OnBackUpgrade() {
    Play(cam, clickSound);
    Show(weaponBuyPanel, true);
    Show(weaponUpgrade, false);
}

}  // namespace ws::game
