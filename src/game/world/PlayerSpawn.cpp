/*
 * Instantiates the template named in player at this object's pose and keeps the result in spawned.
 */
#include "game/world/PlayerSpawn.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace ws::game {

void PlayerSpawn::Start() {
    spawned = Resources::Instantiate(player, transform().Position(), transform().Rotation());
}

}  // namespace ws::game
