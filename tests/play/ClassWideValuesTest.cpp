// A class-wide value is reset by the run of the game it belongs to, wherever it is
// declared: one declared here, on no list of the game's, starts afresh all the same.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "game/progress/ClassWide.h"
#include "scenes/Scenes.h"

namespace ws::play {
namespace {

game::ClassWide<int> shotsThisRun{7};
game::ClassWide<std::string> lastSpecies{"none"};

TEST(ClassWideValues, AValueDeclaredOnNoListStartsAfreshWithEachRuntime) {
    {
        Runtime first;
        scenes::RegisterAllScenes(first);
        shotsThisRun = 42;
        lastSpecies = "lion";
        EXPECT_EQ(shotsThisRun, 42);
    }
    // The run that ended took its values with it.
    EXPECT_EQ(shotsThisRun, 7);
    EXPECT_EQ(lastSpecies.Value(), "none");

    // Left over from outside any run: the next run does not inherit it.
    shotsThisRun += 5;
    lastSpecies = "deer";
    Runtime second;
    scenes::RegisterAllScenes(second);
    EXPECT_EQ(shotsThisRun, 7);
    EXPECT_EQ(lastSpecies.Value(), "none");
}

TEST(ClassWideValues, AValueThatWentIsNoLongerReset) {
    {
        game::ClassWide<int> shortLived{1};
        EXPECT_EQ(shortLived, 1);
    }
    // A reset that still reached the value gone would write into freed stack.
    Runtime runtime;
    scenes::RegisterAllScenes(runtime);
    SUCCEED();
}

}  // namespace
}  // namespace ws::play
