#pragma once
// The weapon file's document: reading it with pugixml, writing it byte for byte
// in the layout the game has always written, and putting it on disk so that a
// crash or a full disk in the middle of a save leaves the old file whole.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/weapons/WeaponAbstract.h"

namespace ws::game {

// The text is not a weapon document (malformed, another root, a bad value, or
// past the loader's limits). Disk errors are std::system_error instead.
class InventoryDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class WeaponInventory {
  public:
    static constexpr std::string_view kFileName = "Weapons.xml";
    static constexpr std::string_view kResourceName = "Weapon";
    // A hand-edited or corrupted file should not cost the menu a long stall or
    // the memory of a huge tree: a real inventory is about 5 KB and 4 levels deep.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 8;
    // Damaged files set aside within one second before MoveAside gives up.
    static constexpr int kMaxAsideNames = 1000;

    // Throws InventoryDamaged.
    static WeaponAbstract Parse(std::string_view text);
    static std::string Write(const WeaponAbstract& inventory);
    // The inventory shipped with the game; throws when the resource is missing or damaged.
    static WeaponAbstract BuiltIn();

    // Throws InventoryDamaged for a file that is not an inventory, std::system_error
    // when it cannot be read.
    static WeaponAbstract ReadFile(const std::filesystem::path& file);
    // Writes a temporary file beside it, syncs it, renames it over `file` and syncs
    // the directory. Throws std::system_error; the old file is then untouched.
    static void WriteFile(const std::filesystem::path& file, const WeaponAbstract& inventory);
    // Renames a damaged file to "<name>.damaged-<UTC time>" and returns the new path.
    static std::filesystem::path MoveAside(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point now);

    // The equipped record of a list: the last one flagged, as every reader has
    // always taken it. -1 when none is.
    static int LastEquipped(const std::vector<Weapons>& list);
};

}  // namespace ws::game
