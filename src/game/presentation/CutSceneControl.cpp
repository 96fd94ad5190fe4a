/*
 * Start makes the choice once, from the stored level count.
 */
#include "game/presentation/CutSceneControl.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void CutSceneControl::Start() {
    if (Runtime::Current().Store().GetInt(keys::LevelCount, 0) == 1) {
        cutscene->SetActive(true);
        gameplay->SetActive(false);
        env->SetActive(true);
    } else {
        // env keeps its scene state here; a missing count reads as 0 and takes this branch too.
        cutscene->SetActive(false);
        gameplay->SetActive(true);
    }
}

}  // namespace ws::game
