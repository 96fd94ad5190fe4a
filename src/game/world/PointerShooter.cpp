/*
 * Turns a press of the fire button into one ray-cast shot. Update only reads the pointer; ShootAt
 * does the rest and can be called with any position. The damage message goes out before the notice
 * is told, as the notice reads the target's remaining health.
 */
#include "game/world/PointerShooter.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "game/world/RangeHitNotice.h"

namespace ws::game {

void PointerShooter::Update() {
    if (!Input::GetButtonDown("Fire1")) return;
    const Vec2 pointer = Input::PointerPosition();
    ShootAt(pointer.x, pointer.y);
}

bool PointerShooter::ShootAt(float pointerX, float pointerY) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Warning("PointerShooter: no main camera to shoot through");
        return false;
    }
    const Vec2 screen = RenderSettings().screenSize;
    // Guards the division below; such a shot is not reported either.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
    // Pointer (960, 270) in a 1920 by 1080 window gives (0.5, 0.25), used for both the ray and the
    // marker.
    const Vec2 fraction(pointerX / screen.x, pointerY / screen.y);
    const Ray ray = camera->ViewportPointToRay(Vec3(fraction.x, fraction.y, 0.0f));
    RaycastHit hit;
    GameObject* target =
        Physics::Raycast(ray, hit, range) && hit.collider ? &hit.collider->gameObject() : nullptr;
    if (target && !target->CompareTag("Enemy")) target = nullptr;
    if (target) {
        if (AudioSource* source = audioSource.TryGet()) source->PlayOneShot(shotClip);
        target->SendMessage("GetDamage", OpArg(power));
    }
    if (RangeHitNotice* shown = notice.TryGet()) shown->Report(target, fraction);
    return target != nullptr;
}

}  // namespace ws::game
