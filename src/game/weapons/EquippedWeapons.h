#pragma once
// What the player carries into a hunting level: the armoury's equipped rifle in
// slots 1 to 7 (position + 1) and its equipped shotgun in slots 8 to 13
// (position + 8), each firing with its record's damage and holding its magazine.
// A list with nothing equipped leaves its slot as the level set it (the first rifle's
// slot then holds the level's own rifle, dressed as the first rifle). Each record
// comes to hand as its own model, its scope magnifies by its accuracy, and it
// drifts, kicks and reloads as its record says (WeaponFeel).
#include <string>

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
    // The model of the armoury's weapon at a 1-based position of its list, on its stage and in the hand.
    static std::string ModelOf(bool shotgun, int position);
    // The scope's view, in degrees, for a record's accuracy: the steadier the gun, the
    // closer its glass brings the game (an accuracy of 70 gives the 15 degrees of the
    // level's own rifle). Nothing sensible in the record keeps the level's scope.
    static float ScopedFieldOfView(float accuracy, float levelScope);
};

}  // namespace ws::game
