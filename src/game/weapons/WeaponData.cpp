#include "game/weapons/WeaponData.h"

#include <string>

#include "engine/Log.h"

namespace ws::game {

Handle<WeaponData> WeaponData::instance;

WeaponData::WeaponData() {
    Bind("unlockGunByAd", &WeaponData::unlockGunByAd);
    Bind("UnlockAllWeapons", &WeaponData::UnlockAllWeapons);
}

void WeaponData::Awake() {
    instance = Handle<WeaponData>(this);
}

void WeaponData::unlockGunByAd() {
    if (weaponType != 1 && weaponType != 2) return;
    Log::Info("unlockGunByAd: weapon type " + std::to_string(weaponType) + " number " +
              std::to_string(weaponNumber));
}

void WeaponData::UnlockAllWeapons() {
    Log::Info("UnlockAllWeapons CALLED");
}

}  // namespace ws::game
