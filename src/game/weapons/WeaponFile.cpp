#include "game/weapons/WeaponFile.h"

#include <chrono>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponInventory.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

void MakeFile(ProgressStore& store, const WeaponFile::Probe& probe, WeaponAbstract& weapons) {
    store.SetInt(keys::FirstXml, 1);
    weapons = WeaponInventory::BuiltIn();
    const std::string directory = probe().value_or("");
    store.SetString(keys::Persistent, directory);
    // An empty directory would put the file at the file-system root.
    if (directory.empty()) throw std::runtime_error("no storage directory to write Weapons.xml in");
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
    if (file && fs::exists(*file)) {
        try {
            weapons = WeaponInventory::ReadFile(*file);
            return;
        } catch (const InventoryDamaged& damage) {
            const fs::path aside = WeaponInventory::MoveAside(*file, std::chrono::system_clock::now());
            Log::Error("Weapons.xml could not be loaded (" + std::string(damage.what()) +
                       "); moved aside as " + aside.filename().string() +
                       " and made again from the built-in inventory");
            MakeFile(store, probe, weapons);
            return;
        }
    }
    store.SetInt(keys::FirstXml, 0);
    weapons = WeaponInventory::BuiltIn();
}

void WeaponFile::Save(const ProgressStore& store, const WeaponAbstract& weapons) {
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file) throw std::runtime_error("no storage directory to write Weapons.xml in");
    WeaponInventory::WriteFile(*file, weapons);
}

WeaponAbstract WeaponFile::ReadForLevel(const ProgressStore& store) {
    if (const std::optional<fs::path> file = RememberedPath(store); file && fs::exists(*file)) {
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
