#include "game/menus/LoadingController.h"

#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace ws::game {

LoadingController::LoadingController() {
    Bind("LoadScene", &LoadingController::LoadScene);
}

void LoadingController::Start() {
    Handle<LoadingController> self(this);
    // The value is shown nowhere: the tween is the timer.
    Tweens()
        .Value(0.0f, 10.0f, kSeconds, [](float) {})
        .SetUnscaled()
        .OnComplete([self] {
            if (self) self->LoadScene();
        })
        .BindTo(gameObject());
}

void LoadingController::LoadScene() {
    Runtime::Current().LoadScene(kNextScene);
}

}  // namespace ws::game
