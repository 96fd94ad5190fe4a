#pragma once
// The weapons the player carries, in numbered slots (1-7 rifles, 8-13 shotguns of
// the armoury). When a level starts every slot holds the level's default weapon;
// then `loadEquipped` (set by the game, which reads its weapon inventory) may mark
// slots carried and change their damage, and choose the primary and secondary
// slots. The holder arms its weapon with the primary slot; keys "1" and "2" switch.
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "kit/WeaponStats.h"

namespace ws::kit {

class Weapon;

struct WeaponSlot {
    bool carried = false;
    WeaponStats stats;
};

class WeaponHolder : public Component {
  public:
    static constexpr int kSlotCount = 14;  // slot 0 unused
    static std::function<void(WeaponHolder&)> loadEquipped;

    void Start() override;
    void Update() override;

    // Slots 1 to 13; anything else throws.
    WeaponSlot& Slot(int number);
    // Arms the weapon with a carried slot; false when that slot is not carried.
    bool Select(int number);
    int Selected() const { return selected_; }

    std::array<WeaponSlot, kSlotCount> slots;
    Handle<Weapon> weapon;
    int primarySlot = 1;
    int secondarySlot = 8;

  private:
    int selected_ = 0;
};

}  // namespace ws::kit
