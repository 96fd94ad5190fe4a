/*
 * Activates the assigned player object, which must be set before Start.
 */
#include "game/world/SpawnPlayer.h"

#include "engine/GameObject.h"

namespace ws::game {

void SpawnPlayer::Start() {
    player->SetActive(true);
}

}  // namespace ws::game
