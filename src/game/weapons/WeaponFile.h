#pragma once
// The weapon file's life in the storage directory: made from the built-in
// inventory on the first run, read on every later load, made again when it went
// missing. A file that cannot be read as an inventory is moved aside (kept for a
// look, never read again) and the inventory is made afresh, so one damaged file
// does not fail every load after it.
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
    // The storage directory probe, asked only when the file is made.
    using Probe = std::function<std::optional<std::string>()>;

    // Fills `weapons`, making the file when the store says it is not made yet.
    // Throws on a missing resource and on disk errors; `weapons` keeps its old
    // content when the read itself failed.
    static void Load(ProgressStore& store, const Probe& probe, WeaponAbstract& weapons);
    // Writes `weapons` to the file in the remembered directory. Throws on disk errors.
    static void Save(const ProgressStore& store, const WeaponAbstract& weapons);
    // What the player carries into a level: the file when it is there and sound,
    // else the built-in inventory. Never writes.
    static WeaponAbstract ReadForLevel(const ProgressStore& store);
    // The file's path in the remembered directory; none when no directory is remembered.
    static std::optional<std::filesystem::path> RememberedPath(const ProgressStore& store);
};

}  // namespace ws::game
