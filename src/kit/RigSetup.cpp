/*
 * Switches the weapon on and, where a weapon camera is set, enables it one depth above the world
 * camera to draw later.
 */
#include "kit/RigSetup.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace ws::kit {

void RigSetup::OnEnable() {
    if (GameObject* weapon = weaponObject.TryGet()) weapon->SetActive(true);
    Camera* world = worldCamera.TryGet();
    if (Camera* overlay = weaponCamera.TryGet()) {
        overlay->SetEnabled(true);
        if (world) overlay->depth = world->depth + 1.0f;
    }
    arranged_ = true;
}

}  // namespace ws::kit
