/*
 * Puts the last equipped rifle and shotgun of the stored inventory into the weapon holder's slots.
 * Load picks a position in each list, and Carry marks the matching slot as carried and rebuilds
 * its stats through StatsOf, which starts from the slot's own stats and keeps them where the
 * record's name is empty or its range or accuracy unusable.
 */
#include "game/weapons/EquippedWeapons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/weapons/WeaponFeel.h"
#include "game/weapons/WeaponFile.h"
#include "game/weapons/WeaponInventory.h"
#include "kit/ScopeSteps.h"
#include "kit/WeaponHolder.h"

namespace ws::game {

namespace {

// Truncation toward zero of a value that may come from a hand-edited file: out of
// range or not a number gives the nearest integer the game can hold.
int Truncated(float value, int lowest) {
    // The clamp would let NaN through, and casting NaN to int is undefined.
    if (std::isnan(value)) return lowest;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<float>(lowest), 100000.0f));
}

void Carry(kit::WeaponHolder& holder, int slot, const Weapons& record, const std::string& model) {
    // Slot 0 and slots past the holder's end are left alone.
    if (slot < 1 || slot >= holder.SlotCount()) return;
    kit::WeaponSlot& target = holder.Slot(slot);
    target.carried = true;
    target.stats = EquippedWeapons::StatsOf(record, target.stats);
    target.stats.model = model;
}

}  // namespace

kit::WeaponStats EquippedWeapons::StatsOf(const Weapons& record, kit::WeaponStats base) {
    if (!record.Name.empty()) base.name = record.Name;
    base.damage = static_cast<float>(Truncated(record.damage, 0));
    base.magazineSize = Truncated(record.ammo_Capacity, 1);
    if (record.range > 0.0f)
        base.range = static_cast<float>(Truncated(record.range, 1)) * kMetresPerRangePoint;
    base.scopedFieldOfView = ScopedFieldOfView(record.accuracy, base.scopedFieldOfView);
    // Needs the field of view and range set just above, so it must follow them.
    base.scopeSteps = kit::ScopeSteps::For(base.scopedFieldOfView, base.range);
    WeaponFeel::FromRecord(record, base);
    return base;
}

std::string EquippedWeapons::ModelOf(bool shotgun, int position) {
    return (shotgun ? "armouryShotgun" : "armouryRifle") + std::to_string(position);
}

float EquippedWeapons::ScopedFieldOfView(float accuracy, float levelScope) {
    // The negated test also turns NaN away, along with zero and negatives.
    if (!(accuracy > 0.0f) || !std::isfinite(accuracy)) return levelScope;
    // Accuracy 50 gives 1800 / 100 = 18; 10 or less stays at 30, and 310 or more at 5.
    return std::clamp(1800.0f / (accuracy + 50.0f), 5.0f, 30.0f);
}

void EquippedWeapons::Load(const ProgressStore& store, kit::WeaponHolder& holder) {
    const WeaponAbstract inventory = WeaponFile::ReadForLevel(store);
    const int rifle = WeaponInventory::LastEquipped(inventory.weapons.rifleWeapons);
    const int shotgun = WeaponInventory::LastEquipped(inventory.weapons.shotWeapons);
    if (rifle >= 0) {
        Carry(holder, rifle + kFirstRifleSlot,
              inventory.weapons.rifleWeapons[static_cast<std::size_t>(rifle)], ModelOf(false, rifle + 1));
        holder.primarySlot = rifle + kFirstRifleSlot;
    } else if (kFirstRifleSlot < holder.SlotCount()) {
        // With no rifle equipped, the first rifle slot keeps its stats and only takes the model
        // "armouryRifle1".
        holder.Slot(kFirstRifleSlot).stats.model = ModelOf(false, 1);
    }
    if (shotgun >= 0) {
        Carry(holder, shotgun + kFirstShotgunSlot,
              inventory.weapons.shotWeapons[static_cast<std::size_t>(shotgun)], ModelOf(true, shotgun + 1));
        holder.secondarySlot = shotgun + kFirstShotgunSlot;
    }
}

}  // namespace ws::game
