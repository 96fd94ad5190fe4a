#pragma once
// Colliders, rigid bodies, queries and contacts. Shapes are spheres, boxes and
// capsules (plus 2D boxes and circles); bodies move by their velocity, which is
// all the game asks of physics: ray and sphere casts for shots and sight, and
// trigger/collision callbacks for zones and projectiles.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <span>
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

// A collider in world space: its capsule, its bounding sphere and, for boxes, the
// oriented box.
struct ColliderShape {
    WorldCapsule capsule;
    Vec3 center{0.0f};
    float radius = 0.0f;
    Vec3 axes[3]{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 half{0.0f};
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    Rigidbody* AttachedRigidbody() const;
    // Distance along the ray to the surface inflated by `inflate`, if it is hit within maxDistance.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const = 0;
    virtual bool IsBox() const { return false; }
    WorldCapsule Capsule() const { return Shape().capsule; }
    // For boxes: the nearest point of the box to a world point.
    virtual Vec3 ClosestPoint(const Vec3& world) const;
    Vec3 BoundsCenter() const { return Shape().center; }
    float BoundsRadius() const { return Shape().radius; }
    // The world shape, worked out again only when a transform on the way to the root
    // or one of the collider's own sizes changed since the last time it was asked for.
    const ColliderShape& Shape() const { return Shape(0); }
    // The same, inside one of the world's queries (see Transform::WorldVersion).
    const ColliderShape& Shape(std::uint64_t pass) const;
    // A sphere (centre, radius) in the object's own space, from the sizes alone, that
    // holds the world shape once carried by the object's placement.
    virtual Vec4 LocalBounds() const = 0;
    // False for a shape that only answers queries (the ground of a landscape).
    virtual bool TakesContacts() const { return true; }
    virtual bool CarriesWalkers() const { return false; }
    // A shape that carries walkers tells the ground height and normal under (x, z).
    virtual bool GroundAt(float x, float z, float& height, Vec3& normal) const {
        (void)x, (void)z, (void)height, (void)normal;
        return false;
    }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    using ShapeParams = std::array<float, 7>;
    virtual ShapeParams Params() const = 0;
    virtual void ComputeShape(ColliderShape& out) const = 0;

  private:
    friend class PhysicsWorld;  // finds the bodies of a whole group at once
    mutable ColliderShape shape_;
    mutable ShapeParams params_{};
    mutable std::uint64_t worldVersion_ = 0;  // of the transform; 0: nothing cached
    mutable std::uint64_t shapePass_ = 0;     // the query that last asked; nothing changes inside one
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyEpoch_ = ~std::uint64_t{0};
    // Which of the built-in shapes it is, found once: a collider never changes class,
    // and the groups are built again after every change to the tree (each shot).
    mutable std::uint32_t shapeKind_ = ~std::uint32_t{0};
};

class SphereCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vec4 LocalBounds() const final;

  protected:
    ShapeParams Params() const override { return {center.x, center.y, center.z, radius, 0, 0, 0}; }
    void ComputeShape(ColliderShape& out) const override;
};

class CapsuleCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vec4 LocalBounds() const final;

  protected:
    ShapeParams Params() const override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0};
    }
    void ComputeShape(ColliderShape& out) const override;
};

class BoxCollider : public Collider {
  public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    bool IsBox() const override { return true; }
    Vec3 ClosestPoint(const Vec3& world) const override;
    Vec4 LocalBounds() const final;

  protected:
    ShapeParams Params() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0}; }
    void ComputeShape(ColliderShape& out) const override;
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
    explicit PhysicsWorld(Runtime& runtime);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                       std::uint32_t layerMask = 0xFFFFFFFFu,
                                       TriggerQuery triggers = TriggerQuery::Collide) const;
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    std::uint32_t layerMask = 0xFFFFFFFFu,
                    TriggerQuery triggers = TriggerQuery::Collide) const;
    // A ray inside a pass the caller named with NextPass and during which nothing
    // moved: what an earlier query of the pass worked out is used again, so many
    // rays in a row (a bot looking for a target) cost little more than one.
    bool RaycastInPass(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                       TriggerQuery triggers, std::uint64_t pass) const;
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         std::uint32_t layerMask = 0xFFFFFFFFu) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // The highest ground under (x, z) of the active colliders that carry walkers, or
    // `fallback` (with an upward normal) where none does.
    float GroundHeight(float x, float z, float fallback, Vec3* normal = nullptr) const;

    // One fixed step: bodies move, then contacts are found and reported.
    void Step(float dt);

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void Register2D(Collider2D& collider);
    void Unregister2D(Collider2D& collider);
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    // Names one query: nothing moves inside it (hooks run only after the contact scan).
    std::uint64_t NextPass() const { return ++pass_; }

  private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // Whether a collider or body takes part in this query or step at all.
    static bool Usable(const Component& component) {
        return component.IsActiveAndEnabled() && !component.IsDestroyRequested();
    }
    static PairKey Key(const Object& a, const Object& b);
    // Indices (into the collider list, ascending) of the colliders whose group a ray
    // (or a sphere swept along it, of `inflate`) may reach within maxDistance.
    const std::vector<std::uint32_t>& Reachable(const Ray& ray, float maxDistance, float inflate,
                                                std::uint64_t pass) const;
    // Every group's world sphere for the pass, into placed_ (once a pass).
    void PlaceGroups(std::uint64_t pass) const;
    // Once the pass placed every group: which groups (by index, into
    // aimedKeep_, and listed in KeptGroups()) the ray may reach, from the spheres alone.
    void KeepReachableGroups(const Ray& ray, float maxDistance, float inflate, std::uint64_t pass) const;
    bool Cast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
              TriggerQuery triggers, std::uint64_t pass) const;
    // The exact test of one collider, for the built-in shapes straight from the
    // shape the pass worked out (the same arithmetic as their IntersectRay).
    bool Intersect(std::uint32_t index, const Ray& ray, float maxDistance, float inflate, std::uint64_t pass,
                   RaycastHit& hit) const;
    void RebuildGroups() const;
    // Every collider's body, each group's carrier asked once and its siblings sharing
    // what lies above them, rather than a walk up the tree per collider.
    void ResolveBodies() const;
    bool GroupBoundsCurrent(std::uint32_t group) const;
    void RefreshGroupBounds(std::uint32_t group) const;
    void MoveBodies(float dt);
    void FindContacts();
    void FindContacts2D();
    void FindCandidatePairs();
    // Leaves out of the contact pass the colliders without a body whose whole group
    // lies far from every body, before their own shapes are asked for.
    void DropStaticsFarFromBodies(std::uint64_t pass);
    template <class Fn>
    void ForEachComponent(GameObject& object, const char* hook, Fn&& fn);

    // A collider as the contact pass sees it, worked out once a step.
    struct ContactShape {
        Collider* collider;
        const ColliderShape* shape;
        bool hasBody;
        bool isBox;
        std::uint32_t index;  // in colliders_
    };
    struct Touch {
        PairKey key;
        Handle<Collider> a, b;
    };
    struct ContactEvent {
        Collider* a;
        Collider* b;
        int kind;  // 0 enter, 1 stay, 2 collision enter
    };
    struct SweepEntry {
        float minX, maxX;
        std::uint32_t shape;
    };

    // Colliders grouped by the object that carries their objects (an animal carries
    // its head, body and legs), with a sphere round the group in that object's space:
    // a ray tests the sphere first and works out the exact shapes only of the groups
    // it may reach. The sphere is kept against the sizes and placements it came from,
    // as those are plain fields the game writes directly.
    struct RayGroup {
        const GameObject* anchor;
        std::uint32_t first, count;  // members
        bool known;                  // whether bounds were worked out since the grouping
        Vec4 bounds;                 // centre and radius in the anchor's space
        // The sphere in the world as the query of this pass placed it.
        std::uint64_t placedPass;
        Vec4 world;
        float magnitude;  // of the numbers that placed it, for the rounding slack
    };
    struct GroupMember {
        const Collider* collider;
        const Transform* own;  // null when the collider sits on the anchor itself
        std::uint32_t index;   // in colliders_
        std::uint32_t
            kind;  // which of the built-in shapes, so that its bounds are read without a virtual call
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Vec4 bounds;
    };
    // The nearest hit so far of a cast, as a plain test of every collider in index
    // order keeps it whatever order the colliders are tried in.
    struct NearestHit {
        bool found = false;
        std::uint32_t index = 0;
        RaycastHit best;
    };
    void TryGroupMembers(const RayGroup& group, const Ray& ray, float radius, std::uint32_t layerMask,
                         TriggerQuery triggers, std::uint64_t pass, NearestHit& nearest) const;

    Runtime& runtime_;
    mutable std::uint64_t pass_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> grounds_;  // the colliders among them that carry walkers
    mutable std::vector<RayGroup> groups_;
    mutable std::vector<GroupMember> members_;
    mutable std::vector<std::pair<std::uintptr_t, std::uint32_t>> grouping_;
    mutable std::vector<std::uint32_t> reachable_;
    mutable std::vector<std::uint32_t> kinds_;  // of each collider, by its index
    // The groups' world spheres side by side, as PlaceGroups left them for its pass.
    struct PlacedSphere {
        Vec4 world;
        float magnitude;
    };
    mutable std::vector<PlacedSphere> placed_;
    mutable std::uint64_t placedAllPass_ = 0;
    // The same spheres as seen from one origin, for the rays of a pass that share it:
    // the offsets to the centres by coordinate, then the reaches, each run padded.
    mutable std::vector<float> aimed_;
    mutable std::vector<std::int32_t> aimedKeep_;
    mutable std::vector<std::uint32_t> aimedKept_;  // its first aimedKeptCount_ are the last ray's
    mutable std::size_t aimedKeptCount_ = 0;
    std::span<const std::uint32_t> KeptGroups() const { return {aimedKept_.data(), aimedKeptCount_}; }
    mutable std::uint64_t aimedPass_ = 0;
    mutable Vec3 aimedOrigin_{0.0f};
    mutable float aimedInflate_ = 0.0f;
    mutable bool groupsStale_ = true;
    mutable std::uint64_t groupsEpoch_ = 0;
    mutable std::uint64_t bodiesEpoch_ = ~std::uint64_t{0};
    std::vector<Collider2D*> colliders2D_;
    std::vector<Rigidbody*> bodies_;
    std::set<PairKey> ignored_;
    // Pairs overlapping at the last step, by key, for stay and exit.
    std::vector<Touch> touching_;
    struct Touch2D {
        PairKey key;
        Handle<Collider2D> a, b;
    };
    struct Event2D {
        Handle<Collider2D> a, b;
        bool stay;
    };
    // Sorted by key; with the scratch below kept across steps, so that a pair that
    // stays in touch costs no allocation.
    std::vector<Touch2D> touching2D_, now2D_;
    std::vector<Event2D> events2D_;
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> exits2D_;
    // Scratch of one step, kept so that a steady step allocates nothing.
    std::vector<ContactShape> shapes_;
    mutable std::vector<std::uint32_t> groupOf_;  // each collider's group, for the contact pass
    std::vector<Vec4> bodySpheres_;
    enum GroupDistance : std::uint8_t { kUnknown, kNear, kFar };
    std::vector<GroupDistance> groupFar_;  // of each group from the bodies, this step
    std::vector<SweepEntry> sweep_;
    std::vector<std::uint32_t> activeBodies_, activeStatics_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates_;
    std::vector<Touch> now_;
    std::vector<ContactEvent> events_;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits_;
    std::vector<Rigidbody*> moving_;
    std::vector<Component*> targets_;
    std::vector<Collider2D*> snapshot2D_;
    std::vector<bool> hasBody2D_;
};

// The current runtime's physics, in the shape game code reads it.
class Physics {
  public:
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = 0xFFFFFFFFu, TriggerQuery triggers = TriggerQuery::Collide);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           std::uint32_t layerMask = 0xFFFFFFFFu,
                           TriggerQuery triggers = TriggerQuery::Collide);
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    // The current runtime's ground under (x, z); `fallback` without a runtime or ground.
    static float GroundHeight(float x, float z, float fallback, Vec3* normal = nullptr);
};

}  // namespace ws
