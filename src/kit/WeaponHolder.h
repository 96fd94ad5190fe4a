#pragma once
// The weapons the player carries, in numbered slots whose layout the game's rules
// give. When a level starts every slot holds the rules' default weapon; then the
// rules may mark slots carried, change their damage, and choose the primary and
// secondary slots. The holder arms its weapon with the primary slot; keys "1" and
// "2" switch.
#include <vector>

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
    void Start() override;
    void Update() override;

    // Slots 1 to SlotCount() - 1; anything else throws.
    WeaponSlot& Slot(int number);
    int SlotCount() const { return static_cast<int>(slots.size()); }
    // Arms the weapon with a carried slot; false when that slot is not carried.
    bool Select(int number);
    int Selected() const { return selected_; }

    std::vector<WeaponSlot> slots;  // laid out at Start; slot 0 unused
    Handle<Weapon> weapon;
    int primarySlot = 1;
    int secondarySlot = 1;
    // The primary slot holds the default weapon even when nothing is equipped.
    bool carriesDefaultWeapon = false;

  private:
    // The weapon object wears the gun's model, and the player's scope its view.
    void ShowInHand(const WeaponStats& stats);
    int selected_ = 0;
};

}  // namespace ws::kit
