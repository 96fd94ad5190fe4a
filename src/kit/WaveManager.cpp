/*
 * Brings NPC groups into the level one after another. AddWave gathers a group's spawners and hides
 * it, Start brings the first wave, and Update polls the current wave, waits out the delay once it
 * is done, then hands the next index to Bring. Waves have to be added before Start runs, because
 * with an empty list current_ stays -1 and Update does nothing from then on.
 */
#include "kit/WaveManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "kit/NpcSpawner.h"

namespace ws::kit {

std::vector<std::string> NpcWave::NpcTypes() const {
    std::vector<std::string> types;
    for (const Handle<NpcSpawner>& spawner : spawners)
        if (const NpcSpawner* s = spawner.TryGet()) types.push_back(s->npcType);
    return types;
}

bool NpcWave::IsDone() const {
    return std::all_of(spawners.begin(), spawners.end(), [](const Handle<NpcSpawner>& spawner) {
        const NpcSpawner* s = spawner.TryGet();
        // A spawner that no longer exists counts as done, so it cannot hold up the next wave. A
        // wave without spawners is done at once, as all_of is true for an empty range.
        return !s || s->IsDone();
    });
}

NpcWave& WaveManager::AddWave(GameObject& group) {
    NpcWave wave;
    wave.group = Handle<GameObject>(group);
    for (NpcSpawner* spawner : group.GetComponentsInChildren<NpcSpawner>(true))
        wave.spawners.push_back(Handle<NpcSpawner>(spawner));
    group.SetActive(false);
    waves.push_back(std::move(wave));
    // The reference points into the vector, so the next AddWave may invalidate it.
    return waves.back();
}

int WaveManager::SpawnerCount() const {
    int count = 0;
    for (const NpcWave& wave : waves)
        for (const Handle<NpcSpawner>& spawner : wave.spawners)
            if (spawner) ++count;
    return count;
}

void WaveManager::Start() {
    if (!waves.empty()) Bring(0);
}

void WaveManager::Update() {
    // With three waves, current_ 2 gives 3 >= 3, so the last wave starts no countdown.
    if (current_ < 0 || current_ + 1 >= static_cast<int>(waves.size())) return;
    // A negative timer means the wave is still being fought; zero or more is the countdown.
    if (nextWaveTimer_ < 0.0f) {
        if (waves[static_cast<std::size_t>(current_)].IsDone()) nextWaveTimer_ = waveDelay;
        return;
    }
    nextWaveTimer_ -= Time::DeltaTime();
    if (nextWaveTimer_ <= 0.0f) {
        nextWaveTimer_ = -1.0f;
        Bring(current_ + 1);
    }
}

void WaveManager::Bring(int index) {
    current_ = index;
    NpcWave& wave = waves[static_cast<std::size_t>(index)];
    // The group has to be switched on first, because the loop below skips spawners that are
    // inactive in the hierarchy.
    if (GameObject* group = wave.group.TryGet()) group->SetActive(true);
    // Spawners that the level holds back until their wave are brought by hand.
    for (const Handle<NpcSpawner>& spawner : wave.spawners)
        if (NpcSpawner* s = spawner.TryGet(); s && s->gameObject().activeInHierarchy()) s->Spawn();
}

}  // namespace ws::kit
