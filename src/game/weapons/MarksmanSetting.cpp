/*
 * Ties one toggle to the stored marksman flag, reading it when the component starts and writing it
 * back from the bound handler.
 */
#include "game/weapons/MarksmanSetting.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Marksman.h"

namespace ws::game {

MarksmanSetting::MarksmanSetting() {
    Bind("OnMarksman", &MarksmanSetting::OnMarksman);
}

void MarksmanSetting::Start() {
    // Set without notifying, so that showing the stored value does not count as a change by the
    // player.
    marksmanToggle->SetIsOnWithoutNotify(Marksman::On(gameObject().GetRuntime().Store()));
}

void MarksmanSetting::OnMarksman() {
    gameObject().GetRuntime().Store().SetInt(keys::Marksman, marksmanToggle->IsOn() ? 1 : 0);
}

}  // namespace ws::game
