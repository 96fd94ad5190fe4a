/*
 * Sets the hint object's visibility from the stored flag of level 1, whenever the component is
 * enabled or check is invoked by name.
 */
#include "game/menus/ModeHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

Handle<ModeHandler> ModeHandler::instance;

ModeHandler::ModeHandler() {
    Bind("check", &ModeHandler::check);
}

void ModeHandler::Awake() {
    instance = Handle<ModeHandler>(this);
}

void ModeHandler::OnEnable() {
    check();
}

void ModeHandler::check() {
    // A missing flag reads as 0, which counts as not done.
    const bool firstDone = Store().GetInt(keys::Level(1), 0) == 1;
    Log::Info(firstDone ? "mode1" : "mode2");
    mode2->SetActive(!firstDone);
}

}  // namespace ws::game
