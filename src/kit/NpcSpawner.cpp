/*
 * Creates one NPC under the spawner's own object and keeps a handle to it, so the spawner can
 * later tell whether that NPC is dead or gone. Enabling the component triggers the spawn unless
 * spawnOnEnable is off or a caller has already spawned.
 */
#include "kit/NpcSpawner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "kit/DamageReceiver.h"

namespace ws::kit {

void NpcSpawner::OnEnable() {
    if (spawnOnEnable) Spawn();
}

GameObject* NpcSpawner::Spawn() {
    if (spawned_) return nullptr;
    // Set before anything is built, so an attempt without a template uses up the one spawn too.
    spawned_ = true;
    const Vec3 position = transform().Position();
    const Quat rotation = transform().Rotation();
    GameObject* npc = nullptr;
    if (build) {
        npc = &gameObject().GetRuntime().Instantiate(
            [&](GameObject& root) {
                root.name = npcType.empty() ? "NPC" : npcType;
                root.transform.SetPosition(position);
                root.transform.SetRotation(rotation);
                build(root);
            },
            &gameObject());
    } else if (!templatePath.empty()) {
        npc = Resources::Instantiate(templatePath, position, rotation, &gameObject());
    } else {
        Log::Warning("NpcSpawner " + gameObject().name + " has no template");
    }
    spawnedObject = Handle<GameObject>(npc);
    return npc;
}

DamageReceiver* NpcSpawner::SpawnedReceiver() const {
    GameObject* npc = spawnedObject.TryGet();
    return npc ? npc->GetComponent<DamageReceiver>() : nullptr;
}

bool NpcSpawner::IsDone() const {
    if (!spawned_) return false;
    if (!spawnedObject) return true;
    const DamageReceiver* receiver = SpawnedReceiver();
    // An NPC without a DamageReceiver counts as done at once, as nothing could report its death.
    return !receiver || receiver->IsDead();
}

}  // namespace ws::kit
