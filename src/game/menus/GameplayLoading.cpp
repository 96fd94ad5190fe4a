/*
 * Moves a loading bar with tweens and lets the end of each tween do the real work.
 * GameplayControl::loadingGameplay picks the branch: when set, Start fills the bar and
 * InActiveLoading swaps the canvases; when clear, the bar runs to 0.3 and LoadScene requests the
 * next scene.
 */
#include "game/menus/GameplayLoading.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

GameplayLoading::GameplayLoading() {
    Bind("InActiveLoading", &GameplayLoading::InActiveLoading);
    Bind("LoadScene", &GameplayLoading::LoadScene);
}

void GameplayLoading::OnEnable() {
    fillbar->fillAmount = 0.0f;
    if (GameplayControl::loadingGameplay) return;
    // The callback runs long after this method returns, so it holds a handle and checks it before
    // using the component.
    Handle<GameplayLoading> self(this);
    Tweens()
        .Fill(*fillbar, 0.3f, 2.0f)
        .SetUnscaled()
        .OnComplete([self] {
            if (self) self->LoadScene();
        })
        .BindTo(gameObject());
}

void GameplayLoading::Start() {
    Handle<GameplayLoading> self(this);
    if (GameplayControl::loadingGameplay) {
        // OnEnable has already emptied the bar, so this branch sets its own starting point.
        fillbar->fillAmount = 0.7f;
        Tweens()
            .Fill(*fillbar, 1.0f, 2.0f)
            .OnComplete([self] {
                if (self) self->InActiveLoading();
            })
            .BindTo(gameObject());
        return;
    }
    Tweens()
        .Fill(*fillbar, 0.3f, 2.0f)
        .OnComplete([self] {
            if (self) self->LoadScene();
        })
        .BindTo(gameObject());
}

void GameplayLoading::InActiveLoading() {
    OtherCanvas->SetActive(false);
    GameplayCanvas->SetEnabled(true);
    fillbar->fillAmount = 0.0f;
}

void GameplayLoading::LoadScene() {
    // The becoming-active and first-frame tweens both end here; one request is enough.
    if (loadRequested) return;
    loadRequested = true;
    // A level count of 2 leads to scene 3, a count of 3 to scene 2.
    Runtime::Current().LoadScene(NextSceneFor(CurrentLevel(Store())));
}

Sequence GameplayLoading::ActivateCanvas() {
    OtherCanvas->SetActive(false);
    co_await Wait(10.0);
    OtherCanvas->SetActive(true);
}

}  // namespace ws::game
