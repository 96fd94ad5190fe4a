/*
 * OnEnable schedules killMe through the runtime by name, and killMe hides the panel.
 */
#include "game/presentation/DisableMe.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

Handle<DisableMe> DisableMe::instance;

DisableMe::DisableMe() {
    Bind("killMe", &DisableMe::killMe);
}

void DisableMe::Awake() {
    instance = this;
}

void DisableMe::OnEnable() {
    // The string must match the name bound in the constructor, or the call finds no method.
    gameObject().GetRuntime().Invoke(*this, "killMe", time);
}

void DisableMe::killMe() {
    panel->SetActive(false);
}

}  // namespace ws::game
