/*
 * Keeps a toggle and the stored final-shot flag in step, reading the flag once at start and
 * writing it in OnFinalShot.
 */
#include "game/world/FinalShotSetting.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

FinalShotSetting::FinalShotSetting() {
    Bind("OnFinalShot", &FinalShotSetting::OnFinalShot);
}

void FinalShotSetting::Start() {
    // Set without notifying, so loading the value does not fire the toggle's change callback.
    finalShotToggle->SetIsOnWithoutNotify(gameObject().GetRuntime().Store().GetInt(keys::Oneshot, 0) == 1);
}

void FinalShotSetting::OnFinalShot() {
    gameObject().GetRuntime().Store().SetInt(keys::Oneshot, finalShotToggle->IsOn() ? 1 : 0);
}

}  // namespace ws::game
