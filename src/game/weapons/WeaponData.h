#pragma once
// The armoury screen. So far only what the ad manager's grant and the offers
// reach: unlocking the weapon shown for an advertisement, and every weapon.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class WeaponData : public Component {
  public:
    static Handle<WeaponData> instance;

    WeaponData();
    void Awake() override;

    // Grant of the watch-to-unlock advertisement: the weapon shown is the player's.
    void unlockGunByAd();
    void UnlockAllWeapons();

    // The weapon shown: type 1 rifles, 2 shotguns; number within its list.
    int weaponType = 1;
    int weaponNumber = 0;
};

}  // namespace ws::game
