#include "kit/WeaponHolder.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "kit/Weapon.h"

namespace ws::kit {

std::function<void(WeaponHolder&)> WeaponHolder::loadEquipped;

WeaponSlot& WeaponHolder::Slot(int number) {
    if (number < 1 || number >= kSlotCount) throw std::out_of_range("weapon slot " + std::to_string(number));
    return slots[static_cast<std::size_t>(number)];
}

void WeaponHolder::Start() {
    if (!weapon) weapon = Handle<Weapon>(GetComponent<Weapon>());
    const WeaponStats levelDefault = WeaponStats::ForLevel(Store().GetInt("LevelCount", 1));
    for (WeaponSlot& slot : slots) slot.stats = levelDefault;
    if (loadEquipped) loadEquipped(*this);
    if (Select(primarySlot)) return;
    for (int number = 1; number < kSlotCount; ++number)
        if (Select(number)) return;
}

void WeaponHolder::Update() {
    if (Input::GetKeyDown("1")) Select(primarySlot);
    if (Input::GetKeyDown("2")) Select(secondarySlot);
}

bool WeaponHolder::Select(int number) {
    if (number < 1 || number >= kSlotCount) return false;
    const WeaponSlot& slot = slots[static_cast<std::size_t>(number)];
    if (!slot.carried) return false;
    selected_ = number;
    if (Weapon* armed = weapon.TryGet()) armed->SetStats(slot.stats);
    return true;
}

}  // namespace ws::kit
