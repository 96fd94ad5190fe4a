#include "game/world/EnemiesSpawn.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void EnemiesSpawn::Start() {
    levelNumber = Store().GetInt(keys::LevelCount, 0);
    if (!missions::IsMission(levelNumber)) return;
    const auto index = static_cast<std::size_t>(levelNumber - 1);
    // Scene data short of a group is a scene fault, said plainly rather than read past.
    if (index >= spawnLevels.size()) {
        Log::Error("EnemiesSpawn " + gameObject().name + " has no group for level " +
                   std::to_string(levelNumber));
        return;
    }
    spawnLevels[index]->SetActive(true);
}

}  // namespace ws::game
