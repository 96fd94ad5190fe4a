/*
 * Start deactivates each listed object; nothing here turns them back on.
 */
#include "game/presentation/TurnOffEnv.h"

#include "engine/GameObject.h"

namespace ws::game {

void TurnOffEnv::Start() {
    for (const Handle<GameObject>& object : env) object->SetActive(false);
}

}  // namespace ws::game
