#include "game/world/FinalShotCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/world/GunFire.h"
#include "kit/PlayerController.h"

namespace ws::game {

void FinalShotCamera::Start() {
    // Until a target shows the way, the flight looks where the player looked.
    if (const Camera* main = Camera::Main()) heading_ = main->transform().Forward();
    // The flight is watched full screen: the scope's reticle would sit over it.
    for (kit::PlayerController* player : gameObject().GetRuntime().FindComponents<kit::PlayerController>())
        if (player->IsScoped()) player->SetScoped(false);
}

void FinalShotCamera::LateUpdate() {
    const Vec3 position = bullet->transform.Position();
    const GameObject* target = GunFire::bulletTarget.TryGet();
    float remaining = 1.0e9f;
    float targetRadius = 0.0f;
    if (target) {
        const Vec3 offset = target->transform.Position() - position;
        remaining = glm::length(offset);
        if (remaining > 0.05f) heading_ = offset / remaining;
        if (const auto* collider = target->GetComponent<Collider>()) targetRadius = collider->BoundsRadius();
    }
    // Back from the bullet along its flight, but never nearer the target than the stand-off.
    const float back = std::max(kBehind, kStandOff + targetRadius - remaining);
    Vec3 side = glm::cross(Vec3(0.0f, 1.0f, 0.0f), heading_);
    side = glm::dot(side, side) > 1e-6f ? glm::normalize(side) : Vec3(1.0f, 0.0f, 0.0f);
    transform().SetPosition(position - heading_ * back + Vec3(0.0f, kAbove, 0.0f) + side * kAside);
    transform().LookAt(position + heading_ * kLookAhead);
    if (GameObject* shown = model.TryGet()) shown->transform.LookAt(position + heading_);
}

}  // namespace ws::game
