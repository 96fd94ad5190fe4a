/*
 * Makes four level choices callable by name. Each passes its number to Choose, which stores it
 * before asking for the scene, so the choice is already saved when the menu loads.
 */
#include "game/world/LevelTest.h"

#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {
constexpr int kMainMenuScene = 1;
}

LevelTest::LevelTest() {
    Bind("Level1", &LevelTest::Level1);
    Bind("Level2", &LevelTest::Level2);
    Bind("Level3", &LevelTest::Level3);
    Bind("Level4", &LevelTest::Level4);
}

void LevelTest::Level1() {
    Choose(1);
}
void LevelTest::Level2() {
    Choose(2);
}
void LevelTest::Level3() {
    Choose(3);
}
void LevelTest::Level4() {
    Choose(4);
}

void LevelTest::Choose(int level) {
    Store().SetInt(keys::LevelCount, level);
    Runtime::Current().LoadScene(kMainMenuScene);
}

}  // namespace ws::game
