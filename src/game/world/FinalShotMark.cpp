#include "game/world/FinalShotMark.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace ws::game {

void FinalShotMark::LateUpdate() {
    // A corpse hidden with its herd leaves the mark where it last lay.
    const Collider* body = follow.TryGet();
    if (body && body->IsActiveAndEnabled())
        transform().SetPosition(body->transform().TransformPoint(localPoint));
}

void FinalShotMark::ApplyDamage(float, const Vec3&, const Vec3&, Transform*, bool, bool) {
    struck = true;
    Time::SetTimeScale(1.0f);
}

}  // namespace ws::game
