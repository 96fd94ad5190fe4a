// A steady frame of the busiest level allocates nothing: every allocation of the
// program is counted (this program replaces the global allocation functions), and
// 600 frames after the level settles must add none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "kit/Autoplay.h"
#include "kit/NpcAi.h"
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

// Without the bot: with it, the kit's aiming code builds its own lists every frame,
// and its shots and kills are events (store writes, UI), not a steady frame.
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

}  // namespace
}  // namespace ws::test
