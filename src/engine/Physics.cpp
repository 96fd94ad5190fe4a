/*
 * Keeps the physics world's lists of colliders, bodies and ignored pairs, and answers ground
 * height from the colliders that carry walkers. The lists hold plain pointers they do not own, so
 * an object has to be unregistered before it dies. Changes to the collider list mark the ray
 * groups stale, because those refer to colliders by index. The static Physics functions at the end
 * forward to the world of the current runtime.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {

void PhysicsWorld::Register(Collider& collider) {
    // A second registration is ignored, so one Unregister is enough.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    colliders_.push_back(&collider);
    // Asked only here, so a collider's answer must not change while it is registered.
    if (collider.CarriesWalkers()) grounds_.push_back(&collider);
    groupsStale_ = true;
    // The scratch lists get the room the collider list has, not just its size, so they grow here
    // along with it and not in the middle of a query or step.
    const std::size_t room = colliders_.capacity();
    shapes_.reserve(room);
    sweep_.reserve(room);
    groups_.reserve(room);
    members_.reserve(room);
    grouping_.reserve(room);
    reachable_.reserve(room);
    kinds_.reserve(room);
    placed_.reserve(room);
    aimed_.reserve(room);
    aimedKeep_.reserve(room);
    aimedKept_.reserve(room);
    groupFar_.reserve(room);
}
void PhysicsWorld::Unregister(Collider& collider) {
    // Erasing shifts the index of each later collider, so groups built before no longer point at
    // the right ones.
    if (std::erase(colliders_, &collider) != 0) groupsStale_ = true;
    std::erase(grounds_, &collider);
}

float PhysicsWorld::GroundHeight(float x, float z, float fallback, Vec3* normal) const {
    // Tells "no ground yet" apart from a height: with a fallback of 0 and the only ground at -3,
    // the result is -3, not the higher fallback.
    bool found = false;
    float best = fallback;
    Vec3 bestNormal(0, 1, 0);
    for (const Collider* ground : grounds_) {
        float height = 0.0f;
        Vec3 n(0, 1, 0);
        if (!ground->IsActiveAndEnabled() || !ground->GroundAt(x, z, height, n)) continue;
        if (!found || height > best) {
            best = height;
            bestNormal = n;
            found = true;
        }
    }
    if (normal) *normal = bestNormal;
    return best;
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}
void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Register2D(Collider2D& collider) {
    if (std::find(colliders2D_.begin(), colliders2D_.end(), &collider) == colliders2D_.end())
        colliders2D_.push_back(&collider);
}
void PhysicsWorld::Unregister2D(Collider2D& collider) {
    std::erase(colliders2D_, &collider);
}

// The smaller id comes first, so objects 7 and 3 give (3, 7) in either order. minmax returns
// references to the two temporary ids; the return type copies them before they are gone, which an
// auto variable would not.
PhysicsWorld::PairKey PhysicsWorld::Key(const Object& a, const Object& b) {
    return std::minmax(a.InstanceId(), b.InstanceId());
}

// Pairs are a set, not a count: one call with false undoes any number of earlier calls with true.
void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        ignored_.insert(Key(a, b));
    else
        ignored_.erase(Key(a, b));
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return ignored_.contains(Key(a, b));
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    // Room for a few 2D touches from the start: the first one in the middle of play (a
    // sight's trigger meeting its target) then allocates nothing.
    constexpr std::size_t kFew2DTouches = 8;
    touching2D_.reserve(kFew2DTouches);
    now2D_.reserve(kFew2DTouches);
    events2D_.reserve(kFew2DTouches);
    exits2D_.reserve(kFew2DTouches);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    return Runtime::Current().Physics().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, TriggerQuery triggers) {
    return Runtime::Current().Physics().SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    Runtime::Current().Physics().IgnoreCollision(a, b, ignore);
}

// Unlike the casts above, this can be asked without a runtime, and then gives the same answer as a
// world with no ground: the fallback and an upward normal.
float Physics::GroundHeight(float x, float z, float fallback, Vec3* normal) {
    if (Runtime* runtime = Runtime::CurrentOrNull())
        return runtime->Physics().GroundHeight(x, z, fallback, normal);
    if (normal) *normal = Vec3(0, 1, 0);
    return fallback;
}

}  // namespace ws
