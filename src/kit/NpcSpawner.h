#pragma once
// Brings one NPC into the level, from a species template, the first time its group
// becomes active. A wave manager counts its spawners, so one spawner is one kill.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"

namespace ws {
class GameObject;
}

namespace ws::kit {

class DamageReceiver;

class NpcSpawner : public Component {
  public:
    void OnEnable() override;

    // Creates the NPC now (once); null when it was already brought or there is no template.
    GameObject* Spawn();
    bool HasSpawned() const { return spawned_; }
    GameObject* Spawned() const { return spawnedObject.TryGet(); }
    DamageReceiver* SpawnedReceiver() const;
    // True when the NPC came and is dead, or was destroyed.
    bool IsDone() const;

    // Either a template registered with Resources ("Animals/deer") or a builder.
    std::string templatePath;
    ObjectTemplate build;
    // The NPC type shown by debug dumps ("deer", "lion").
    std::string npcType;
    bool spawnOnEnable = true;
    Handle<GameObject> spawnedObject;

  private:
    bool spawned_ = false;
};

}  // namespace ws::kit
