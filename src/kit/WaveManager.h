#pragma once
// The NPC waves of a level: each wave is a group object holding NPC spawners. The
// first wave comes when the manager starts; the next one once every NPC of the
// current wave is dead. Every spawner brings one NPC, so the spawner count is the
// number of kills that clears the level.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::kit {

class NpcSpawner;

struct NpcWave {
    Handle<GameObject> group;
    std::vector<Handle<NpcSpawner>> spawners;
    // The NPC type of every spawner, in order.
    std::vector<std::string> NpcTypes() const;
    bool IsDone() const;
};

class WaveManager : public Component {
  public:
    void Start() override;
    void Update() override;

    // Adds a wave from a group object and the spawners below it (inactive ones too).
    // The group is switched off until its wave comes.
    NpcWave& AddWave(GameObject& group);
    // Counts without waking anything, so it works while the level is still inactive.
    int SpawnerCount() const;
    const std::vector<NpcWave>& Waves() const { return waves; }
    int CurrentWave() const { return current_; }

    std::vector<NpcWave> waves;
    // Seconds between the end of a wave and the coming of the next.
    float waveDelay = 2.0f;

  private:
    void Bring(int index);

    int current_ = -1;
    float nextWaveTimer_ = -1.0f;
};

}  // namespace ws::kit
