/*
 * The constructor binds ReloadLevel by name, and the method loads whichever scene index is active
 * at the call.
 */
#include "game/presentation/Reload.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

Reload::Reload() {
    Bind("ReloadLevel", &Reload::ReloadLevel);
}

void Reload::ReloadLevel() {
    Runtime& runtime = gameObject().GetRuntime();
    runtime.LoadScene(runtime.ActiveSceneIndex());
}

}  // namespace ws::game
