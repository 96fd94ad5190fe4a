#include "game/presentation/SightTarget.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::game {

namespace {
// Half view heights: well outside any window's width.
constexpr float kAside = 100.0f;
}  // namespace

kit::Weapon* SightTarget::Aimed() const {
    if (kit::Weapon* own = weapon.TryGet()) return own;
    const kit::PlayerController* controller = kit::PlayerController::instance.TryGet();
    GameObject* held = controller ? controller->weaponObject.TryGet() : nullptr;
    return held ? held->GetComponent<kit::Weapon>() : nullptr;
}

// A box drawn round the animal as it stands on screen would also hold its feet's
// grass, the gap between two animals and one lost in the fog; only the shot's own
// ray says whether the bullet would land.
void SightTarget::LateUpdate() {
    BoxCollider2D* collider = box.TryGet();
    if (!collider) return;
    const Camera* eye = camera.TryGet();
    const kit::Weapon* gun = Aimed();
    const bool onTarget = (!camera || (eye && eye->IsActiveAndEnabled())) && gun && gun->TargetInSights();
    // Off the target the box waits beyond the view's edge rather than switching off:
    // a collider coming and going costs the 2D physics more than one moving.
    transform().localPosition = onTarget ? Vec3(0.0f) : Vec3(kAside, kAside, 0.0f);
    collider->size = Vec2(size);
    if (!collider->IsEnabled()) collider->SetEnabled(true);
}

}  // namespace ws::game
