#pragma once
// What the player carries into a hunting level: the armoury's equipped rifle in
// slots 1 to 7 (position + 1) and its equipped shotgun in slots 8 to 13
// (position + 8), each firing with its record's damage and holding its magazine.
// A list with nothing equipped leaves its slot as the level set it.
#include "kit/WeaponStats.h"

namespace ws {
class ProgressStore;
}
namespace ws::kit {
class WeaponHolder;
}

namespace ws::game {

struct Weapons;

class EquippedWeapons {
  public:
    static constexpr int kFirstRifleSlot = 1;
    static constexpr int kFirstShotgunSlot = 8;
    // The armoury's range scale tops out at 120; a shot reaches five metres per point.
    static constexpr float kMetresPerRangePoint = 5.0f;

    static void Load(const ProgressStore& store, kit::WeaponHolder& holder);
    // A record's stats over the level's weapon.
    static kit::WeaponStats StatsOf(const Weapons& record, kit::WeaponStats base);
};

}  // namespace ws::game
