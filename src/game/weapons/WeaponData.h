#pragma once
// The armoury: the inventory's seven rifles and six shotguns, bought with gold or
// for an advertisement, and the equipped one of each list, which the player
// carries into the levels. Every change is written to the weapon file at once and
// read back, so the screen always shows what the file holds (or, while the disk
// refuses it, what waits in memory to be written). A purchase with gold is all or
// nothing: without the weapon on disk no gold is taken.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/weapons/WeaponAbstract.h"

namespace ws {
class GameObject;
class Image;
class Text;
}  // namespace ws

namespace ws::game {

class GoldDisplay;

class WeaponData : public Component {
  public:
    static constexpr int kRifles = 7;
    static constexpr int kShotGuns = 6;
    // How long the window says that a purchase was refused.
    static constexpr double kRefusedPurchaseNoticeSeconds = 8.0;

    static Handle<WeaponData> instance;

    WeaponData();
    void Awake() override;
    void Start() override;

    void RefreshArmoury();
    void OnPrimaryWeapons();
    void OnSecondaryWeapons();
    void OnRifle1() { ShowWeapon(1, 1); }
    void OnRifle2() { ShowWeapon(1, 2); }
    void OnRifle3() { ShowWeapon(1, 3); }
    void OnRifle4() { ShowWeapon(1, 4); }
    void OnRifle5() { ShowWeapon(1, 5); }
    void OnRifle6() { ShowWeapon(1, 6); }
    void OnRifle7() { ShowWeapon(1, 7); }
    void OnShotGun1() { ShowWeapon(2, 1); }
    void OnShotGun2() { ShowWeapon(2, 2); }
    void OnShotGun3() { ShowWeapon(2, 3); }
    void OnShotGun4() { ShowWeapon(2, 4); }
    void OnShotGun5() { ShowWeapon(2, 5); }
    void OnShotGun6() { ShowWeapon(2, 6); }
    void OnEquip();
    void OnBuyWeapon();
    void OnYesPermission();
    void OnNoPermission();
    void WatchAdToUnlockGun();
    // Grant of the watch-to-unlock advertisement: the weapon shown when it pays.
    void unlockGunByAd();
    void UnlockAllWeapons();
    void OnBack();
    void TurnWeaponType(int type);
    void InitBottom();
    void UpdateWeaponStore() { InitBottom(); }
    void WeaponStateUpdation();
    void RifleNumber(int n);
    void ShotGunNumber(int n);
    int ActiveWeaponType() const { return weaponType; }
    int ActiveWeaponNumber() const { return weaponNumber; }
    void LoadFile();
    void SaveFile();

    // The storage directory as this screen's own probe finds it.
    std::optional<std::string> persistentDataPath();

    Handle<GameObject> NotEnoughGoldPanel;
    Handle<GameObject> backMain, frontMain;
    Handle<GameObject> weaponBuy;
    Handle<GameObject> MainCamera;
    Handle<GameObject> missionSelection;
    Handle<GameObject> primaryButton, primaryButtonP;
    Handle<GameObject> secondaryButton, secondaryButtonP;
    Handle<GameObject> weaponModelsP, weaponModelsSe;
    Handle<GameObject> primaryBottom, secondaryBottom;
    Handle<GameObject> equip, equiped, buy, buyByAdBtn, lockImage;
    Handle<GameObject> permissionPanel;
    Handle<Text> permissionText;
    std::vector<Handle<GameObject>> riflesModel, ShotGunModels;
    Handle<Text> gunName, gunType, gunMaxP, gunDamage, gunRange, gunAccuracy, gunAmmo, gunPrice;
    Handle<Image> gunDamageBar, gunRangeBar, gunAccuracyBar, gunAmmoBar;
    std::vector<Handle<Text>> rifleNames, riflePower, shotGunNames, shotGunPower;
    std::vector<Handle<GameObject>> rifleOwned, rifleEquiped, rifleLocked, rifleHightLight;
    std::vector<Handle<GameObject>> shotGunOwned, shotGunEquiped, shotGunLocked, shotGunHighLight;

    // The weapon shown: its position (1-based) in its list; 1 rifles, 2 shotguns, 0 none yet.
    int weaponNumber = 0;
    int weaponType = 0;
    int weaponPrice = 0;
    WeaponAbstract weapons;
    std::string clickSound = "click";
    Handle<GoldDisplay> updater;

  private:
    void ShowWeapon(int type, int n);
    // The record shown, or null when the list is shorter than the position.
    Weapons* Shown();
    std::vector<Weapons>& ListOf(int type);
    void CheckAllOwned();
    void Unlock(Weapons& weapon);
};

}  // namespace ws::game
