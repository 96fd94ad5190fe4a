// A steady frame of the busiest level allocates nothing: every allocation of the
// program is counted (this program replaces the global allocation functions), and
// 600 frames after the level settles must add none, with the bot aiming or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "kit/Autoplay.h"
#include "kit/AutoplayBot.h"
#include "kit/DamageReceiver.h"
#include "kit/NpcAi.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"

namespace {
std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace ws::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBusiestLevel = 60;

TEST(SteadyFrame, AllocatesNothingOnTheBusiestLevel) {
    Log::SetStderr(false);
    Runtime runtime;
    scenes::RegisterAllScenes(runtime);
    kit::SetAutoplay(false);
    runtime.Store().SetInt("TimeMode", 0);
    runtime.Store().SetInt("LevelCount", kBusiestLevel);
    runtime.LoadSceneNow(scenes::kHuntingScene);
    for (int i = 0; i < 300; ++i) runtime.Step(kFrame);  // start panels, the first waves, buffers grown
    ASSERT_GE(runtime.FindComponents<kit::NpcAi>().size(), 10u) << "the field must be busy";
    const std::uint64_t loads = runtime.SceneLoadCount();
    const long long before = allocations.load();
    for (int i = 0; i < 600; ++i) runtime.Step(kFrame);
    const long long during = allocations.load() - before;
    ASSERT_EQ(runtime.SceneLoadCount(), loads) << "the level must still be running";
    EXPECT_EQ(during, 0) << "heap allocations in 600 steady frames";
}

// With the bot: a shot, a kill and a change of the tree (a corpse leaving its herd,
// a new wave) are events that write the store, raise UI events and build objects;
// in the frame after one the bot reads the changed tree's receivers again, a list
// the runtime hands out new. Only frames with no event in them or just before count.
TEST(SteadyFrame, AimingAllocatesNothingOnTheBusiestLevel) {
    Log::SetStderr(false);
    Runtime runtime;
    scenes::RegisterAllScenes(runtime);
    kit::SetAutoplay(true);
    runtime.Store().SetInt("TimeMode", 0);
    runtime.Store().SetInt("LevelCount", kBusiestLevel);
    runtime.LoadSceneNow(scenes::kHuntingScene);
    for (int i = 0; i < 300; ++i) runtime.Step(kFrame);
    const auto bots = runtime.FindComponents<kit::AutoplayBot>();
    const auto weapons = runtime.FindComponents<kit::Weapon>();
    const auto receivers = runtime.FindComponents<kit::DamageReceiver>(true);
    ASSERT_EQ(bots.size(), 1u);
    ASSERT_EQ(weapons.size(), 1u);
    auto dead = [&] {
        return std::count_if(receivers.begin(), receivers.end(),
                             [](const kit::DamageReceiver* r) { return r->IsDead(); });
    };
    const std::uint64_t loads = runtime.SceneLoadCount();
    const long long raysBefore = bots.front()->SightRays();
    const int shotsBefore = weapons.front()->shotsFired;
    long long steadyAllocations = 0;
    int steadyFrames = 0;
    bool eventBefore = true;
    for (int i = 0; i < 600 && runtime.SceneLoadCount() == loads; ++i) {
        const int shots = weapons.front()->shotsFired;
        const auto deadBefore = dead();
        const std::uint64_t epoch = runtime.StructureEpoch();
        const long long before = allocations.load();
        runtime.Step(kFrame);
        const long long during = allocations.load() - before;
        const bool event =
            weapons.front()->shotsFired != shots || dead() != deadBefore || runtime.StructureEpoch() != epoch;
        const bool afterEvent = std::exchange(eventBefore, event);
        if (event || afterEvent) continue;
        ++steadyFrames;
        steadyAllocations += during;
    }
    ASSERT_EQ(runtime.SceneLoadCount(), loads) << "the level must still be running";
    ASSERT_GT(weapons.front()->shotsFired, shotsBefore) << "the bot must be playing";
    ASSERT_GT(bots.front()->SightRays(), raysBefore);
    ASSERT_GE(steadyFrames, 300) << "most frames must be steady";
    EXPECT_EQ(steadyAllocations, 0) << "heap allocations in " << steadyFrames << " steady aiming frames";
    kit::SetAutoplay(false);
}

}  // namespace
}  // namespace ws::test
