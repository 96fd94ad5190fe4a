#pragma once
// Colliders, rigid bodies, queries and contacts. Shapes are spheres, boxes and
// capsules (plus 2D boxes and circles); bodies move by their velocity, which is
// all the game asks of physics: ray and sphere casts for shots and sight, and
// trigger/collision callbacks for zones and projectiles.
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rendering.h"

namespace ws {

class Runtime;
class Collider;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = false;
    float mass = 1.0f;
    Vec3 velocity{0.0f};
    void OnEnable() override;
    void OnDisable() override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Vec3 relativeVelocity{0.0f};
};

enum class TriggerQuery { Collide, Ignore };

// A capsule in world space: a segment swept by a radius (a sphere has a zero-length segment).
struct WorldCapsule {
    Vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Rigidbody* AttachedRigidbody() const;
    // Distance along the ray to the surface inflated by `inflate`, if it is hit within maxDistance.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const = 0;
    virtual bool IsBox() const { return false; }
    virtual WorldCapsule Capsule() const = 0;
    // For boxes: the nearest point of the box to a world point.
    virtual Vec3 ClosestPoint(const Vec3& world) const;
    Vec3 BoundsCenter() const;
    float BoundsRadius() const;

    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    WorldCapsule Capsule() const override;
};

class CapsuleCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    WorldCapsule Capsule() const override;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    bool IsBox() const override { return true; }
    WorldCapsule Capsule() const override;
    Vec3 ClosestPoint(const Vec3& world) const override;
};

// --- 2D, in the x/y plane --------------------------------------------------------

class Rigidbody2D : public Component {
public:
    bool isKinematic = false;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0.0f};
    virtual Vec2 HalfExtents() const = 0;
    virtual bool IsCircle() const { return false; }
    Vec2 Center() const;
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f};
    Vec2 HalfExtents() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Vec2 HalfExtents() const override;
    bool IsCircle() const override { return true; }
};

// --- the world -------------------------------------------------------------------

class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask = 0xFFFFFFFFu,
                                       TriggerQuery triggers = TriggerQuery::Collide) const;
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide) const;
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = 0xFFFFFFFFu) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    // One fixed step: bodies move, then contacts are found and reported.
    void Step(float dt);

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void Register2D(Collider2D& collider);
    void Unregister2D(Collider2D& collider);
    const std::vector<Collider*>& Colliders() const { return colliders_; }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    static PairKey Key(const Object& a, const Object& b);
    void MoveBodies(float dt);
    void FindContacts();
    void FindContacts2D();

    Runtime& runtime_;
    std::vector<Collider*> colliders_;
    std::vector<Collider2D*> colliders2D_;
    std::vector<Rigidbody*> bodies_;
    std::set<PairKey> ignored_;
    // Pairs overlapping at the last step, for stay and exit.
    std::map<PairKey, std::pair<Handle<Collider>, Handle<Collider>>> touching_;
    std::map<PairKey, std::pair<Handle<Collider2D>, Handle<Collider2D>>> touching2D_;
};

// The current runtime's physics, in the shape game code reads it.
class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide);
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
};

}  // namespace ws
