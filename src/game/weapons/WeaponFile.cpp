/*
 * Decides where the weapon inventory lives and which copy a caller gets. Two store entries steer
 * it: FirstXml says whether the file has been made, and Persistent holds its directory. Load sets
 * both when it makes the file, while Save and ReadForLevel only look the directory up and so
 * depend on an earlier Load. With no directory remembered, all three turn to one copy held in the
 * current runtime's context.
 */
#include "game/weapons/WeaponFile.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponInventory.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

// A run with no storage directory (a memory-only run) keeps its inventory here, for as
// long as its runtime lives: the armoury still buys and equips, and nothing is written.
struct InMemoryInventory {
    WeaponAbstract weapons;
};

InMemoryInventory* MemoryCopy() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Context().Find<InMemoryInventory>() : nullptr;
}

// Later saves replace the installed copy in place, so the warning is logged only when the copy is
// first made. Without a runtime there is nowhere to keep it, and the caller gets an exception.
void KeepInMemory(const WeaponAbstract& weapons) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) throw std::runtime_error("no storage directory to write Weapons.xml in");
    if (InMemoryInventory* copy = MemoryCopy()) {
        copy->weapons = weapons;
        return;
    }
    Log::Warning("No storage directory: the weapon inventory is kept in memory for this run");
    runtime->Context().Install(std::make_shared<InMemoryInventory>(InMemoryInventory{weapons}));
}

void MakeFile(ProgressStore& store, const WeaponFile::Probe& probe, WeaponAbstract& weapons) {
    store.SetInt(keys::FirstXml, 1);
    weapons = WeaponInventory::BuiltIn();
    // No directory and an empty one are both stored as "", which RememberedPath turns into no
    // path.
    const std::string directory = probe().value_or("");
    store.SetString(keys::Persistent, directory);
    // An empty directory would put the file at the file-system root.
    if (directory.empty()) {
        KeepInMemory(weapons);
        return;
    }
    WeaponInventory::WriteFile(fs::path(directory) / WeaponInventory::kFileName, weapons);
}

}  // namespace

std::optional<fs::path> WeaponFile::RememberedPath(const ProgressStore& store) {
    const std::string directory = store.GetString(keys::Persistent, "");
    if (directory.empty()) return std::nullopt;
    return fs::path(directory + "/" + std::string(WeaponInventory::kFileName));
}

void WeaponFile::Load(ProgressStore& store, const Probe& probe, WeaponAbstract& weapons) {
    if (store.GetInt(keys::FirstXml, 0) != 1) {
        MakeFile(store, probe, weapons);
        return;
    }
    const std::optional<fs::path> file = RememberedPath(store);
    // The memory copy ends with its runtime, so a new run finds none here and goes on to MakeFile,
    // which asks the probe again.
    if (!file) {
        if (const InMemoryInventory* copy = MemoryCopy()) {
            weapons = copy->weapons;
            return;
        }
        MakeFile(store, probe, weapons);
        return;
    }
    if (fs::exists(*file)) {
        try {
            weapons = WeaponInventory::ReadFile(*file);
            return;
        } catch (const InventoryDamaged& damage) {
            // The move comes first because WriteFile renames over the old name and would destroy
            // the damaged file. If the move throws, nothing is made.
            const fs::path aside = WeaponInventory::MoveAside(*file, std::chrono::system_clock::now());
            Log::Error("Weapons.xml could not be loaded (" + std::string(damage.what()) +
                       "); moved aside as " + aside.filename().string() +
                       " and made again from the built-in inventory");
            MakeFile(store, probe, weapons);
            return;
        }
    }
    // Clearing the flag sends the next Load to MakeFile; this call hands out the built-in
    // inventory and writes nothing to disk.
    store.SetInt(keys::FirstXml, 0);
    weapons = WeaponInventory::BuiltIn();
}

void WeaponFile::Save(const ProgressStore& store, const WeaponAbstract& weapons) {
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file) {
        KeepInMemory(weapons);
        return;
    }
    WeaponInventory::WriteFile(*file, weapons);
}

WeaponAbstract WeaponFile::ReadForLevel(const ProgressStore& store) {
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file)
        if (const InMemoryInventory* copy = MemoryCopy()) return copy->weapons;
    // Only InventoryDamaged is caught below; a disk error leaves as std::system_error.
    if (file && fs::exists(*file)) {
        try {
            return WeaponInventory::ReadFile(*file);
        } catch (const InventoryDamaged& damage) {
            // The armoury repairs the file when it next loads it; a level only reads.
            Log::Error("Weapons.xml could not be loaded (" + std::string(damage.what()) +
                       "); the level uses the built-in inventory");
        }
    }
    return WeaponInventory::BuiltIn();
}

}  // namespace ws::game
