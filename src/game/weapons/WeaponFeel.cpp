/*
 * Turns weapon figures into sway, recoil, reload time and reticle, written straight into the
 * caller's stats. Inventory records and store weapons enter by separate functions but share the
 * recoil and reticle formulas, so a change to either formula alters both kinds. No state is kept
 * between calls.
 */
#include "game/weapons/WeaponFeel.h"

#include <algorithm>
#include <cmath>

#include "game/weapons/WeaponAbstract.h"
#include "kit/ScopeSway.h"

namespace ws::game {

namespace {
constexpr int kTopLevel = 5;
// Below this many range points a gun is a shotgun: 40 points reach 200 m.
constexpr float kShotgunRangePoints = 40.0f;

// Infinity needs the explicit test, since it would pass the comparison; NaN and zero fail too.
bool Sensible(float value) {
    return std::isfinite(value) && value > 0.0f;
}

float Level(int value) {
    return static_cast<float>(std::clamp(value, 0, kTopLevel));
}
}  // namespace

// 150 damage gives 1.4 degrees; the upper limit is reached at 390.
float WeaponFeel::RecoilFor(float damage) {
    return std::clamp(0.4f + damage / 150.0f, 0.4f, 3.0f);
}

float WeaponFeel::ReloadFor(float magazineSize) {
    return std::clamp(0.9f + 0.12f * magazineSize, 1.0f, 3.5f);
}

// Range is tested first, so a short-range gun gets the ring even at accuracy 100.
kit::Reticle WeaponFeel::ReticleFor(float accuracy, float rangePoints) {
    if (rangePoints < kShotgunRangePoints) return kit::Reticle::Ring;
    if (accuracy >= 100.0f) return kit::Reticle::MilDot;
    if (accuracy >= 85.0f) return kit::Reticle::Post;
    return kit::Reticle::Duplex;
}

void WeaponFeel::FromRecord(const Weapons& record, kit::WeaponStats& stats) {
    if (Sensible(record.accuracy)) stats.swayDegrees = kit::ScopeSway::DegreesFor(record.accuracy);
    if (Sensible(record.damage)) stats.recoilDegrees = RecoilFor(record.damage);
    if (Sensible(record.ammo_Capacity)) stats.reloadTime = ReloadFor(record.ammo_Capacity);
    if (Sensible(record.accuracy) && Sensible(record.range))
        stats.reticle = ReticleFor(record.accuracy, record.range);
}

void WeaponFeel::ForStoreWeapon(int weaponNumber, int bulletsLevel, int rangeLevel, kit::WeaponStats& stats) {
    // Any other number leaves the stats untouched.
    if (weaponNumber < 1 || weaponNumber > 10) return;
    const bool sniper = weaponNumber > 5;
    const auto step = static_cast<float>((sniper ? weaponNumber - 5 : weaponNumber) - 1);
    // Assault rifles 55 to 75, sniper rifles 88 to 104: the later in its row, the steadier.
    const float accuracy = sniper ? 88.0f + 4.0f * step : 55.0f + 5.0f * step;
    // At level 5 this is 0.6, and the clamp in Level keeps the factor from falling further.
    const float steadier = 1.0f - kSteadierPerRangeLevel * Level(rangeLevel);
    const float quicker = 1.0f - kQuickerPerBulletsLevel * Level(bulletsLevel);
    stats.swayDegrees = kit::ScopeSway::DegreesFor(accuracy) * steadier;
    stats.recoilDegrees = RecoilFor(stats.damage) * steadier;
    stats.reloadTime = (sniper ? 2.4f : 1.8f) * quicker;
    // Weapons 6 to 8 (accuracy 88 to 96) get the post, 9 and 10 (100 and 104) the mil-dot; the
    // fixed 100 range points rule out the ring.
    stats.reticle = sniper ? ReticleFor(accuracy, 100.0f) : kit::Reticle::Duplex;
}

}  // namespace ws::game
