#include "game/world/FinalShotAim.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/FinalShotMark.h"
#include "game/world/GunFire.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"

namespace ws::game {

namespace {
// Big enough that the bullet's step cannot miss it, small enough to sit inside a deer.
constexpr float kMinMarkRadius = 0.25f;
constexpr float kMaxMarkRadius = 0.6f;
}  // namespace

void FinalShotAim::Update() {
    if (aimed) return;
    Runtime& runtime = gameObject().GetRuntime();
    const ProgressStore& store = runtime.Store();
    if (store.GetInt(keys::Oneshot, 0) != 1 ||
        store.GetInt(keys::TotalEnemies, 0) != store.GetInt(keys::EnemyKilled, 0))
        return;
    aimed = true;
    const auto* rules = dynamic_cast<const HuntingRules*>(&kit::Rules(runtime));
    Collider* body = rules ? rules->LastKillFlesh() : nullptr;
    if (!body) return;  // not killed by a receiver (a count set by hand): the bullet has no target
    // The replay goes where the killing shot went; a kill made another way, into the body.
    Vec3 struckAt(0.0f);
    Collider* zone = rules->LastKillHitZone(struckAt);
    Collider& followed = zone ? *zone : *body;
    const Vec3 point = zone ? struckAt : body->BoundsCenter();

    GameObject& object = runtime.CreateObject("FinalShotMark");
    object.tag = std::string(kit::kFleshTag);
    object.transform.SetPosition(point);
    auto& trigger = object.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = std::clamp(body->BoundsRadius() * 0.5f, kMinMarkRadius, kMaxMarkRadius);
    auto& onCorpse = object.AddComponent<FinalShotMark>();
    onCorpse.follow = &followed;
    onCorpse.localPoint = followed.transform().InverseTransformPoint(point);
    mark = &object;
    GunFire::bulletTarget = &object;
}

}  // namespace ws::game
