// What the scenario runner remembers of the log: only whether each text its script
// expects has shown up, however much else is logged.
#include <gtest/gtest.h>

#include <string>

#include "app/LogWatch.h"
#include "engine/Log.h"

namespace ws::app {
namespace {

TEST(LogWatch, RemembersOnlyWhetherEachExpectedTextWasLogged) {
    Log::SetStderr(false);
    LogWatch watch({"store opened", "ad closed", "store opened"});
    Log::Info("before anything");
    EXPECT_FALSE(watch.Seen("store opened"));
    Log::Warning("Progress store opened now that the disk has room");
    for (int i = 0; i < 20000; ++i) Log::Info("frame " + std::to_string(i));
    Log::SetStderr(true);
    EXPECT_TRUE(watch.Seen("store opened"));
    EXPECT_FALSE(watch.Seen("ad closed"));
    // A text the script never asks about is not kept, so it is never seen.
    EXPECT_FALSE(watch.Seen("frame 19999"));
}

}  // namespace
}  // namespace ws::app
