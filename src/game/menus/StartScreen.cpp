/*
 * Start begins a sequence that waits waitSeconds and then loads the scene numbered nextScene.
 */
#include "game/menus/StartScreen.h"

#include "engine/Runtime.h"

namespace ws::game {

void StartScreen::Start() {
    StartSequence(WaitAndLoad());
}

Sequence StartScreen::WaitAndLoad() {
    co_await Wait(waitSeconds);
    Runtime::Current().LoadScene(nextScene);
}

}  // namespace ws::game
