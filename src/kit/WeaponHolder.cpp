/*
 * Keeps the weapon slots and puts the chosen one in the player's hand. Start must fill the slots
 * before LoadEquipped can change them, and selects only after that. Start and the keys both go
 * through Select, which gives the slot's stats to the Weapon, then its model and scope to what the
 * player sees.
 */
#include "kit/WeaponHolder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "kit/KitRules.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::kit {

WeaponSlot& WeaponHolder::Slot(int number) {
    if (number < 1 || number >= SlotCount()) throw std::out_of_range("weapon slot " + std::to_string(number));
    return slots[static_cast<std::size_t>(number)];
}

void WeaponHolder::Start() {
    if (!weapon) weapon = Handle<Weapon>(GetComponent<Weapon>());
    KitRules& rules = Rules(gameObject().GetRuntime());
    const WeaponSlotLayout layout = rules.SlotLayout();
    // At least two, since slot 0 is unused: a layout count of 0 or 1 still gives a slot 1.
    slots.assign(static_cast<std::size_t>(std::max(2, layout.count)),
                 WeaponSlot{false, rules.DefaultWeapon()});
    primarySlot = layout.primarySlot;
    secondarySlot = layout.secondarySlot;
    if (carriesDefaultWeapon && primarySlot >= 1 && primarySlot < SlotCount())
        Slot(primarySlot).carried = true;
    rules.LoadEquipped(*this);
    // If the primary slot is not carried, the first carried one is armed; with none, the weapon
    // keeps its stats.
    if (Select(primarySlot)) return;
    for (int number = 1; number < SlotCount(); ++number)
        if (Select(number)) return;
}

void WeaponHolder::Update() {
    if (Input::GetActionDown(InputAction::PrimaryWeapon)) Select(primarySlot);
    if (Input::GetActionDown(InputAction::SecondaryWeapon)) Select(secondarySlot);
}

bool WeaponHolder::Select(int number) {
    if (number < 1 || number >= SlotCount()) return false;
    const WeaponSlot& slot = slots[static_cast<std::size_t>(number)];
    if (!slot.carried) return false;
    selected_ = number;
    // This also ends statsFromRules, so a Weapon that starts later keeps these stats.
    if (Weapon* armed = weapon.TryGet()) armed->SetStats(slot.stats);
    ShowInHand(slot.stats);
    return true;
}

void WeaponHolder::ShowInHand(const WeaponStats& stats) {
    if (!stats.model.empty())
        if (auto* model = GetComponent<MeshRenderer>()) model->mesh = stats.model;
    // Each gun brings its own glass: the scope follows the weapon in hand.
    if (auto* controller = gameObject().GetComponentInParent<PlayerController>()) {
        controller->UseScope(stats);
    }
}

}  // namespace ws::kit
