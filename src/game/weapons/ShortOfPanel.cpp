/*
 * Hides the panel by switching off its own game object.
 */
#include "game/weapons/ShortOfPanel.h"

#include "engine/GameObject.h"

namespace ws::game {

void ShortOfPanel::Close() {
    gameObject().SetActive(false);
}

}  // namespace ws::game
