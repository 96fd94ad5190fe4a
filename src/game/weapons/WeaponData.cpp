/*
 * Runs the armoury screen from an in-memory copy of the weapon records and a current selection.
 * LoadFile fills the copy, InitBottom draws the strip of slots, and ShowWeapon fills the detail
 * pane and moves the selection that equipping, buying and unlocking then act on. Those actions
 * save the records and load them again before redrawing the strip. A gold purchase works on a
 * separate copy first and takes the gold only once that copy is saved.
 */
#include "game/weapons/WeaponData.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerNotices.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedInApps.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/GoldDisplay.h"
#include "game/weapons/ScreenParts.h"
#include "game/weapons/StorageProbe.h"
#include "game/weapons/WeaponFile.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

using namespace screen;

// Empty until Awake runs, and a later instance's Awake replaces it.
Handle<WeaponData> WeaponData::instance;

WeaponData::WeaponData() {
    Bind("RefreshArmoury", &WeaponData::RefreshArmoury);
    Bind("OnPrimaryWeapons", &WeaponData::OnPrimaryWeapons);
    Bind("OnSecondaryWeapons", &WeaponData::OnSecondaryWeapons);
    Bind("OnRifle1", &WeaponData::OnRifle1);
    Bind("OnRifle2", &WeaponData::OnRifle2);
    Bind("OnRifle3", &WeaponData::OnRifle3);
    Bind("OnRifle4", &WeaponData::OnRifle4);
    Bind("OnRifle5", &WeaponData::OnRifle5);
    Bind("OnRifle6", &WeaponData::OnRifle6);
    Bind("OnRifle7", &WeaponData::OnRifle7);
    Bind("OnShotGun1", &WeaponData::OnShotGun1);
    Bind("OnShotGun2", &WeaponData::OnShotGun2);
    Bind("OnShotGun3", &WeaponData::OnShotGun3);
    Bind("OnShotGun4", &WeaponData::OnShotGun4);
    Bind("OnShotGun5", &WeaponData::OnShotGun5);
    Bind("OnShotGun6", &WeaponData::OnShotGun6);
    Bind("OnEquip", &WeaponData::OnEquip);
    Bind("OnBuyWeapon", &WeaponData::OnBuyWeapon);
    Bind("OnYesPermission", &WeaponData::OnYesPermission);
    Bind("OnNoPermission", &WeaponData::OnNoPermission);
    Bind("WatchAdToUnlockGun", &WeaponData::WatchAdToUnlockGun);
    Bind("unlockGunByAd", &WeaponData::unlockGunByAd);
    services::RewardedAdRequest::GreyWhileNoneReady(operations_, {"WatchAdToUnlockGun"});
    Bind("UnlockAllWeapons", &WeaponData::UnlockAllWeapons);
    Bind("OnBack", &WeaponData::OnBack);
    Bind("TurnWeaponType", &WeaponData::TurnWeaponType);
    Bind("InitBottom", &WeaponData::InitBottom);
    Bind("UpdateWeaponStore", &WeaponData::UpdateWeaponStore);
    Bind("WeaponStateUpdation", &WeaponData::WeaponStateUpdation);
    Bind("RifleNumber", &WeaponData::RifleNumber);
    Bind("ShotGunNumber", &WeaponData::ShotGunNumber);
    Bind("LoadFile", &WeaponData::LoadFile);
    Bind("SaveFile", &WeaponData::SaveFile);
}

void WeaponData::Awake() {
    instance = Handle<WeaponData>(this);
}

void WeaponData::Start() {
    RefreshArmoury();
}

std::optional<std::string> WeaponData::persistentDataPath() {
    Runtime& runtime = gameObject().GetRuntime();
    // The probe is a temporary, but the cached answer lives in the runtime's state and outlasts
    // it. This class uses its own cache there, apart from gameStartPaths.
    return StorageProbe(runtime, StorageProbe::StateOf(runtime).weaponDataPaths).persistentDataPath();
}

void WeaponData::LoadFile() {
    // The path is handed over as a callable, so storage is probed only if Load asks for it.
    WeaponFile::Load(
        Store(), [this] { return persistentDataPath(); }, weapons);
}

void WeaponData::SaveFile() {
    WeaponFile::Save(Store(), weapons);
}

// Any type other than 1 yields the shotguns, so a caller that may hold another type has to check
// it first, as Shown and OnEquip do.
std::vector<Weapons>& WeaponData::ListOf(int type) {
    return type == 1 ? weapons.weapons.rifleWeapons : weapons.weapons.shotWeapons;
}

// Turns the 1-based selection into a record, or null when the type or number fits no list. The
// pointer goes into the live list, so it must not be used after LoadFile, which may refill that
// list.
Weapons* WeaponData::Shown() {
    if (weaponType != 1 && weaponType != 2) return nullptr;
    std::vector<Weapons>& list = ListOf(weaponType);
    if (weaponNumber < 1 || weaponNumber > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(weaponNumber - 1)];
}

// The records have to be loaded before InitBottom draws from them.
void WeaponData::RefreshArmoury() {
    LoadFile();
    InitBottom();
    OnRifle1();
}

void WeaponData::OnPrimaryWeapons() {
    Play(MainCamera, clickSound);
    TurnWeaponType(1);
    OnRifle1();
}

void WeaponData::OnSecondaryWeapons() {
    Play(MainCamera, clickSound);
    TurnWeaponType(2);
    OnShotGun1();
}

// The selection is stored last, so a number outside the list leaves the previous weapon both
// displayed and selected; only the click is heard.
void WeaponData::ShowWeapon(int type, int n) {
    Play(MainCamera, clickSound);
    const std::vector<Weapons>& list = ListOf(type);
    // A hand-edited file may hold fewer records than the strip has slots.
    if (n < 1 || n > static_cast<int>(list.size())) return;
    const Weapons& r = list[static_cast<std::size_t>(n - 1)];
    SetText(gunName, r.Name);
    SetText(gunType, r.Type);
    SetText(gunMaxP, std::to_string(r.maxPower));
    SetText(gunDamage, Number(r.damage));
    SetText(gunRange, Number(r.range));
    SetText(gunAccuracy, Number(r.accuracy));
    SetText(gunAmmo, Number(r.ammo_Capacity));
    SetText(gunPrice, std::to_string(r.price));
    // Each bar is the stat as a share of a fixed full scale: a damage of 150 fills half of 300. A
    // stat above its scale gives a value over 1, so raising the stats means revisiting these
    // divisors.
    SetFill(gunDamageBar, r.damage / 300.0f);
    SetFill(gunRangeBar, r.range / 120.0f);
    SetFill(gunAccuracyBar, r.accuracy / 120.0f);
    SetFill(gunAmmoBar, r.ammo_Capacity / 100.0f);
    // An owned weapon shows exactly one of the equip button and the equipped mark. A locked one
    // shows neither, so the pane offers only ways to get it.
    if (r.buy) {
        Show(buy, false);
        Show(buyByAdBtn, false);
        Show(lockImage, false);
        Show(equiped, r.equiped);
        Show(equip, !r.equiped);
    } else {
        Show(buy, true);
        Show(buyByAdBtn, true);
        Show(lockImage, true);
        Show(equip, false);
        Show(equiped, false);
    }
    if (type == 1)
        RifleNumber(n);
    else
        ShotGunNumber(n);
    weaponNumber = n;
    weaponType = type;
}

void WeaponData::RifleNumber(int n) {
    // Indices count from 0 and n from 1, so n = 3 shows entry 2 and hides the rest. Models and
    // highlights are looped separately because the two lists may differ in length.
    for (std::size_t i = 0; i < riflesModel.size(); ++i) ShowAt(riflesModel, i, static_cast<int>(i) + 1 == n);
    for (std::size_t i = 0; i < rifleHightLight.size(); ++i)
        ShowAt(rifleHightLight, i, static_cast<int>(i) + 1 == n);
}

void WeaponData::ShotGunNumber(int n) {
    for (std::size_t i = 0; i < ShotGunModels.size(); ++i)
        ShowAt(ShotGunModels, i, static_cast<int>(i) + 1 == n);
    for (std::size_t i = 0; i < shotGunHighLight.size(); ++i)
        ShowAt(shotGunHighLight, i, static_cast<int>(i) + 1 == n);
}

void WeaponData::TurnWeaponType(int type) {
    // Types 3 and 4 pass this check yet match neither kind, so they hide both model groups and
    // both strips. Other numbers change nothing.
    if (type < 1 || type > 4) return;
    const bool rifles = type == 1;
    const bool shotguns = type == 2;
    Show(primaryButton, !rifles);
    Show(primaryButtonP, rifles);
    Show(secondaryButton, !shotguns);
    Show(secondaryButtonP, shotguns);
    Show(weaponModelsP, rifles);
    Show(weaponModelsSe, shotguns);
    Show(primaryBottom, rifles);
    Show(secondaryBottom, shotguns);
}

// Redraws both strips and also mirrors ownership into the progress store, so it has to run after a
// load for CheckAllOwned to see new purchases. A list shorter than the strip ends its loop early,
// leaving the remaining slots as they were.
void WeaponData::InitBottom() {
    ProgressStore& store = Store();
    const std::vector<Weapons>& rifles = weapons.weapons.rifleWeapons;
    const std::vector<Weapons>& shotguns = weapons.weapons.shotWeapons;
    for (int i = 0; i < kRifles; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= rifles.size()) break;
        const Weapons& rifle = rifles[at];
        SetTextAt(rifleNames, at, rifle.Name);
        SetTextAt(riflePower, at, std::to_string(rifle.maxPower));
        if (rifle.buy) {
            ShowAt(rifleOwned, at, true);
            ShowAt(rifleLocked, at, false);
            // Rifles are recorded under ArmourySecondaryWeapon and shotguns under
            // ArmouryPrimaryWeapon. CheckAllOwned reads them with the same pairing, so the two
            // places must change together.
            store.SetInt(keys::ArmourySecondaryWeapon(i), 1);
            CheckAllOwned();
        } else {
            ShowAt(rifleLocked, at, true);
            ShowAt(rifleOwned, at, false);
        }
        ShowAt(rifleEquiped, at, rifle.equiped);
        // This also turns on the owned mark of a locked rifle that is not equipped, overriding the
        // branch above. The pass after this loop hides it again wherever the lock is showing, so
        // that pass must stay after it.
        ShowAt(rifleOwned, at, !rifle.equiped);
    }
    for (std::size_t at = 0; at < rifleLocked.size(); ++at)
        if (ShownAt(rifleLocked, at)) ShowAt(rifleOwned, at, false);
    for (int j = 0; j < kShotGuns; ++j) {
        const auto at = static_cast<std::size_t>(j);
        if (at >= shotguns.size()) break;
        const Weapons& shotgun = shotguns[at];
        SetTextAt(shotGunNames, at, shotgun.Name);
        SetTextAt(shotGunPower, at, std::to_string(shotgun.maxPower));
        if (shotgun.buy) {
            ShowAt(shotGunOwned, at, true);
            ShowAt(shotGunLocked, at, false);
            store.SetInt(keys::ArmouryPrimaryWeapon(j), 1);
            CheckAllOwned();
        } else {
            ShowAt(shotGunLocked, at, true);
        }
        if (shotgun.equiped) {
            ShowAt(shotGunEquiped, at, true);
            ShowAt(shotGunOwned, at, false);
        } else {
            ShowAt(shotGunEquiped, at, false);
        }
    }
}

// Works from the mirrored keys rather than the records, and one key other than 1 ends it. Once all
// are set, InitBottom reaches the end of this for each bought weapon, so SetButtons can be sent
// several times per redraw.
void WeaponData::CheckAllOwned() {
    ProgressStore& store = Store();
    for (int j = 0; j < kShotGuns; ++j)
        if (store.GetInt(keys::ArmouryPrimaryWeapon(j), 0) != 1) return;
    for (int i = 0; i < kRifles; ++i)
        if (store.GetInt(keys::ArmourySecondaryWeapon(i), 0) != 1) return;
    Log::Info("ppp");
    store.SetInt(keys::Carsunlocked, 1);
    if (RewardedInApps* offers = RewardedInApps::instance.TryGet())
        offers->gameObject().SendMessage("SetButtons");
}

void WeaponData::OnEquip() {
    Play(MainCamera, clickSound);
    if (weaponType != 1 && weaponType != 2) return;
    Weapons* shown = Shown();
    if (!shown) return;
    // The chosen record is marked first and the loop then clears the others of the same kind,
    // leaving one equipped per list. The other kind is untouched, so a rifle and a shotgun can be
    // equipped together.
    shown->equiped = true;
    std::vector<Weapons>& list = ListOf(weaponType);
    const std::size_t models = weaponType == 1 ? kRifles : kShotGuns;
    for (std::size_t i = 0; i < models && i < list.size(); ++i) {
        if (static_cast<int>(i) + 1 == weaponNumber) {
            Show(equip, false);
            Show(equiped, true);
        } else {
            list[i].equiped = false;
        }
    }
    // Saving must come before loading, or the reload would bring back the old equipped flags.
    SaveFile();
    LoadFile();
    InitBottom();
}

// Only asks for confirmation; nothing is paid here. The price is kept in weaponPrice because
// OnYesPermission deducts that figure, after the record's own price has been set to 0.
void WeaponData::OnBuyWeapon() {
    Play(MainCamera, clickSound);
    if (weaponType != 1 && weaponType != 2) return;
    const Weapons* shown = Shown();
    if (!shown) return;
    weaponPrice = shown->price;
    if (Store().GetInt(keys::Gold, 0) < weaponPrice) {
        Show(NotEnoughGoldPanel, true);
        return;
    }
    Show(permissionPanel, true);
    SetText(permissionText, "Want to unlock weapon by " + std::to_string(weaponPrice) + " Gold");
}

void WeaponData::OnYesPermission() {
    Play(MainCamera, clickSound);
    Show(permissionPanel, false);
    if (!Shown()) return;
    // The gold goes only with a weapon on disk: a purchase the disk refuses is not made.
    WeaponAbstract bought = weapons;
    std::vector<Weapons>& list = weaponType == 1 ? bought.weapons.rifleWeapons : bought.weapons.shotWeapons;
    // Shown has just confirmed the type and number against the live list, and the copy has lists
    // of the same size, so this index is in range.
    Weapons& weapon = list[static_cast<std::size_t>(weaponNumber - 1)];
    weapon.price = 0;
    weapon.buy = true;
    std::string reason;
    // On failure the handler leaves with both the gold and the live records unchanged, since only
    // the copy was edited, and the player is told the reason.
    if (!WeaponFile::SaveNow(Store(), bought, reason)) {
        PlayerNotices::Of(gameObject().GetRuntime())
            .Post("weapons-purchase",
                  "The weapon was not bought and no gold was taken: the weapons cannot be saved (" + reason +
                      ")",
                  kRefusedPurchaseNoticeSeconds);
        return;
    }
    ProgressStore& store = Store();
    store.SetInt(keys::Gold, store.GetInt(keys::Gold, 0) - weaponPrice);
    // Refresh re-reads the stored gold, so it has to follow the deduction.
    if (GoldDisplay* display = updater.TryGet()) display->Refresh();
    weapons = std::move(bought);
    LoadFile();
    InitBottom();
    WeaponStateUpdation();
}

// The argument refers to a record inside the live lists, which is how SaveFile picks up the
// change. It must not be touched after LoadFile. No gold is involved on this path.
void WeaponData::Unlock(Weapons& weapon) {
    weapon.price = 0;
    weapon.buy = true;
    SaveFile();
    LoadFile();
    InitBottom();
    WeaponStateUpdation();
}

void WeaponData::OnNoPermission() {
    Play(MainCamera, clickSound);
    Show(permissionPanel, false);
}

// Puts the detail pane in the state ShowWeapon gives a weapon that is owned but not equipped,
// without refilling its texts, so the price shown stays until the weapon is selected again.
void WeaponData::WeaponStateUpdation() {
    Show(equip, true);
    Show(equiped, false);
    Show(buy, false);
    Show(buyByAdBtn, false);
    Show(lockImage, false);
}

// Only asks for the ad. The unlock is a separate handler, unlockGunByAd, which acts on whichever
// weapon is selected when it runs and does nothing if none is.
void WeaponData::WatchAdToUnlockGun() {
    AdsManager::rewardType = 13;
    AdsManager::Instance->ShowRewardedAd();
}

void WeaponData::unlockGunByAd() {
    if (Weapons* shown = Shown()) Unlock(*shown);
}

void WeaponData::UnlockAllWeapons() {
    Log::Info("UnlockAllWeapons CALLED");
    // Loading first applies the unlock to the stored records rather than to an older copy in
    // memory. Equipped flags are kept, and RefreshArmoury then records the new ownership in the
    // progress store.
    LoadFile();
    for (Weapons& rifle : weapons.weapons.rifleWeapons) {
        rifle.buy = true;
        rifle.price = 0;
    }
    for (Weapons& shotgun : weapons.weapons.shotWeapons) {
        shotgun.buy = true;
        shotgun.price = 0;
    }
    SaveFile();
    RefreshArmoury();
}

void WeaponData::OnBack() {
    Play(MainCamera, clickSound);
    ProgressStore& store = Store();
    // The flag is cleared as it is used, so one visit from mission selection returns there and the
    // next goes back to the main menu unless it is set again.
    if (store.GetInt(keys::WeaponStore, 0) == 1) {
        store.SetInt(keys::WeaponStore, 0);
        Show(weaponBuy, false);
        Show(missionSelection, true);
        if (GameObject* briefing = missionSelection.TryGet()) briefing->SendMessage("RefreshBriefing");
    } else {
        Show(backMain, true);
        Show(frontMain, true);
        Show(weaponBuy, false);
    }
}

}  // namespace ws::game
