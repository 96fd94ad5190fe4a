/*
 * Start turns the music off when the stored sound setting is 0, as a missing entry also reads.
 */
#include "game/presentation/GameSound.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void GameSound::Start() {
    if (gameObject().GetRuntime().Store().GetInt(keys::Sound, 0) == 0) music->SetActive(false);
}

}  // namespace ws::game
