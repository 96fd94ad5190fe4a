/*
 * Switches its own object off as soon as Start runs.
 */
#include "game/menus/FirstTimeDisable.h"

#include "engine/GameObject.h"

namespace ws::game {

void FirstTimeDisable::Start() {
    gameObject().SetActive(false);
}

}  // namespace ws::game
