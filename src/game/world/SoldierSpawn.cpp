/*
 * Instantiates the template named in soldier at this object's pose and keeps the result in
 * spawned.
 */
#include "game/world/SoldierSpawn.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace ws::game {

void SoldierSpawn::Start() {
    spawned = Resources::Instantiate(soldier, transform().Position(), transform().Rotation());
}

}  // namespace ws::game
