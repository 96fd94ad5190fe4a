#pragma once
// The weapon file's life in the storage directory: made from the built-in
// inventory on the first run, read on every later load, made again when it went
// missing. A file that cannot be read as an inventory is moved aside (kept for a
// look, never read again) and the inventory is made afresh, so one damaged file
// does not fail every load after it.
//
// On the desktop the storage directory is the data directory in use, whatever the
// store remembers: a copied, moved or restored data directory keeps its own file.
// A store that starts over (damaged, replaced, emptied) never costs the file: an
// intact one found where the first run would write is kept. A save the disk
// refuses keeps the weapons in memory for every reader, is tried again until the
// disk takes it, and the window says so meanwhile.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/weapons/WeaponAbstract.h"

namespace ws {
class ProgressStore;
}

namespace ws::game {

class WeaponFile {
  public:
    // The storage directory probe, asked only when the file is made on a device.
    using Probe = std::function<std::optional<std::string>()>;
    // How often weapons the disk refused are tried again (wall-clock seconds).
    static constexpr double kRetrySeconds = 0.5;

    // Fills `weapons`, making the file when the store says it is not made yet.
    // Throws on a missing resource and on a file that cannot be read; `weapons` keeps
    // its old content when the read itself failed.
    static void Load(ProgressStore& store, const Probe& probe, WeaponAbstract& weapons);
    // Writes `weapons`; true once they are on disk. False: the disk refused them, and
    // they are kept in memory and written as soon as it takes them.
    static bool Save(ProgressStore& store, const WeaponAbstract& weapons);
    // Writes `weapons` only if the disk takes them now; false, with the disk's reason,
    // leaves everything (memory and disk) as it was. For a change that must be all or
    // nothing, such as a purchase.
    static bool SaveNow(ProgressStore& store, const WeaponAbstract& weapons, std::string& reason);
    // True while weapons the disk refused wait in memory.
    static bool HasUnsavedWeapons();
    // What the player carries into a level: the weapons waiting in memory, else the
    // file when it is there and sound, else the built-in inventory. Never writes.
    static WeaponAbstract ReadForLevel(const ProgressStore& store);
    // The file's path in the storage directory; none when there is no directory.
    static std::optional<std::filesystem::path> RememberedPath(const ProgressStore& store);
    // Removes the temporary files of saves cut short by a kill from `directory`.
    static void RemoveLeftovers(const std::filesystem::path& directory);
};

}  // namespace ws::game
