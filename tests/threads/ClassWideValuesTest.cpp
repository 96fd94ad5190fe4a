// Class-wide values come and go on one thread (a library's, a test's) while a run of
// the game resets all of them on another: the list they sit on is shared. Run under
// ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/progress/ClassWide.h"

namespace ws {
namespace {

TEST(ClassWideValues, ValuesComeAndGoWhileAnotherThreadResetsThem) {
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::thread maker([&] {
        while (!stop) {
            // Only made and dropped: its value is the resetting thread's to write.
            const game::ClassWide<int> passing{3};
            ++made;
        }
    });
    for (int round = 0; round < 2000 || made.load() < 100; ++round) game::ClassWideValue::ResetAll();
    stop = true;
    maker.join();
    EXPECT_GE(made.load(), 100);
}

}  // namespace
}  // namespace ws
