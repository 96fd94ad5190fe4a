#pragma once
// The armoury's inventory as the weapon file holds it: seven rifles and six
// shotguns, each with display stats, a price in gold, and whether it is bought
// and equipped. Plain records; each reader owns its own copy.
#include <cstdint>
#include <string>
#include <vector>

namespace ws::game {

struct Weapons {
    // An empty string is "no value": it is left out of the file.
    std::string Name;
    std::string Type;
    std::int32_t maxPower = 0;
    float damage = 0.0f;
    float range = 0.0f;
    float accuracy = 0.0f;
    float ammo_Capacity = 0.0f;
    bool equiped = false;
    bool buy = false;
    std::int32_t price = 0;

    bool operator==(const Weapons&) const = default;
};

struct WeaponsType {
    std::vector<Weapons> rifleWeapons;
    std::vector<Weapons> shotWeapons;

    bool operator==(const WeaponsType&) const = default;
};

struct WeaponAbstract {
    WeaponsType weapons;

    bool operator==(const WeaponAbstract&) const = default;
};

}  // namespace ws::game
