// The weapon file as the armoury uses it: every purchase or equip saves the
// inventory (temporary file, fsync, rename, directory fsync) and loads it back.
// Targets: a load within 50 us, a save to disk within 2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "game/weapons/WeaponInventory.h"

namespace {

namespace fs = std::filesystem;
using ws::game::WeaponInventory;

class Directory {
  public:
    Directory() {
        // Beside the build, on the disk the game would use, not a memory file system.
        const fs::path base = fs::current_path() / "bench-weapons-XXXXXX";
        std::string pattern = base.string();
        path = ::mkdtemp(pattern.data());
    }
    ~Directory() { fs::remove_all(path); }
    fs::path path;
};

void BM_InventoryLoad(benchmark::State& state) {
    Directory dir;
    const fs::path file = dir.path / WeaponInventory::kFileName;
    WeaponInventory::WriteFile(file, WeaponInventory::BuiltIn());
    for (auto _ : state) benchmark::DoNotOptimize(WeaponInventory::ReadFile(file));
}
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);

void BM_InventorySave(benchmark::State& state) {
    Directory dir;
    const fs::path file = dir.path / WeaponInventory::kFileName;
    ws::game::WeaponAbstract inventory = WeaponInventory::BuiltIn();
    int n = 0;
    for (auto _ : state) {
        inventory.weapons.rifleWeapons[0].price = ++n;
        WeaponInventory::WriteFile(file, inventory);
    }
}
BENCHMARK(BM_InventorySave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InventoryParseOnly(benchmark::State& state) {
    const std::string text = WeaponInventory::Write(WeaponInventory::BuiltIn());
    for (auto _ : state) benchmark::DoNotOptimize(WeaponInventory::Parse(text));
}
BENCHMARK(BM_InventoryParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
