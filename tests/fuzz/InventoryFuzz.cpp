// Any bytes as a weapon file: the loader either refuses them as damaged or gives
// an inventory that writes out as ASCII and reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/weapons/WeaponInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ws::game::WeaponInventory;
    ws::game::WeaponAbstract inventory;
    try {
        inventory = WeaponInventory::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ws::game::InventoryDamaged&) {
        return 0;
    }
    const std::string written = WeaponInventory::Write(inventory);
    for (unsigned char c : written)
        if (c >= 0x80) std::abort();
    // Compared as text: a NaN reads back as a NaN but never equals itself.
    if (WeaponInventory::Write(WeaponInventory::Parse(written)) != written) std::abort();
    return 0;
}
