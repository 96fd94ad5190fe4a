#include "game/world/LastBulletFire.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void LastBulletFire::Start() {
    once = true;
    // On the player's camera object this is that camera; with none, the bullet has no
    // place to start and its creation reports the missing reference.
    if (Camera* main = Camera::Main()) spawner = &main->gameObject();
}

void LastBulletFire::Update() {
    if (!once) return;
    const ProgressStore& store = gameObject().GetRuntime().Store();
    if (store.GetInt(keys::TotalEnemies, 0) != store.GetInt(keys::EnemyKilled, 0) ||
        store.GetInt(keys::Oneshot, 0) != 1)
        return;
    once = false;
    Resources::Instantiate(kBulletPath, spawner->transform.Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace ws::game
