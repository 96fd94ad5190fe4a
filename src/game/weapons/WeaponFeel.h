#pragma once
// How a weapon feels in the hand, from the numbers of its record: the steadier the
// gun (accuracy), the less the scoped reticle drifts and the finer its glass's
// pattern; the harder it hits (damage), the harder it kicks; the more rounds it
// holds (magazine), the longer a reload takes. Shotguns (whose range stops short of
// a rifle's) wear the close-range ring.
//
// The store's weapons have no accuracy of their own; their kind and position give
// one, and their upgrades change the feel as well as the figures: each range level
// steadies the hold (less drift and kick), each bullets level speeds the reload.
#include "kit/WeaponStats.h"

namespace ws::game {

struct Weapons;

class WeaponFeel {
  public:
    // Each range or bullets level takes this share off the drift and kick, or off the reload.
    static constexpr float kSteadierPerRangeLevel = 0.08f;
    static constexpr float kQuickerPerBulletsLevel = 0.06f;

    // Writes the record's drift, kick, reload and reticle over the stats; a record
    // with no sensible number for one keeps the stats' own.
    static void FromRecord(const Weapons& record, kit::WeaponStats& stats);
    // The feel of store weapon (1 to 5 rifles, 6 to 10 sniper rifles) at its bullets
    // and range levels (held to 0 to 5), over stats whose damage is set.
    static void ForStoreWeapon(int weaponNumber, int bulletsLevel, int rangeLevel, kit::WeaponStats& stats);

    static float RecoilFor(float damage);
    static float ReloadFor(float magazineSize);
    static kit::Reticle ReticleFor(float accuracy, float rangePoints);
};

}  // namespace ws::game
