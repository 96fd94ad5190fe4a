#include "engine/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

constexpr float kEpsilon = 1e-6f;

bool RaySphere(const Ray& ray, const Vec3& center, float radius, float& t) {
    const Vec3 oc = ray.origin - center;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0f) return false;  // a ray that starts inside hits nothing, as a shot from within a body
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayCapsule(const Ray& ray, const WorldCapsule& capsule, float& tOut) {
    const Vec3 ba = capsule.b - capsule.a;
    const Vec3 oa = ray.origin - capsule.a;
    const float baba = glm::dot(ba, ba);
    if (baba < kEpsilon) return RaySphere(ray, capsule.a, capsule.radius, tOut);
    // Inside the capsule: no hit.
    const float along = std::clamp(glm::dot(oa, ba) / baba, 0.0f, 1.0f);
    if (glm::length(ray.origin - (capsule.a + ba * along)) < capsule.radius) return false;
    const float bard = glm::dot(ba, ray.direction);
    const float baoa = glm::dot(ba, oa);
    const float rdoa = glm::dot(ray.direction, oa);
    const float oaoa = glm::dot(oa, oa);
    const float a = baba - bard * bard;
    const float b = baba * rdoa - baoa * bard;
    const float c = baba * oaoa - baoa * baoa - capsule.radius * capsule.radius * baba;
    float best = std::numeric_limits<float>::infinity();
    const float h = b * b - a * c;
    if (a > kEpsilon && h >= 0.0f) {
        const float t = (-b - std::sqrt(h)) / a;
        const float y = baoa + t * bard;
        if (t >= 0.0f && y > 0.0f && y < baba) best = t;
    }
    float t = 0.0f;
    if (RaySphere(ray, capsule.a, capsule.radius, t)) best = std::min(best, t);
    if (RaySphere(ray, capsule.b, capsule.radius, t)) best = std::min(best, t);
    if (!std::isfinite(best)) return false;
    tOut = best;
    return true;
}

// The box's centre, unit axes and half sizes in world space, from its matrix.
void MakeBox(const BoxCollider& box, ColliderShape& out) {
    const Mat4 m = box.transform().LocalToWorld();
    out.center = Vec3(m * Vec4(box.center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        out.axes[i] = length > kEpsilon ? column / length : Vec3(i == 0, i == 1, i == 2);
        out.half[i] = 0.5f * box.size[i] * length;
    }
}

Vec3 BoxClosestPoint(const ColliderShape& box, const Vec3& world) {
    Vec3 result = box.center;
    const Vec3 d = world - box.center;
    for (int i = 0; i < 3; ++i)
        result += box.axes[i] * std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
    return result;
}

float SegmentPointParameter(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    return len2 < kEpsilon ? 0.0f : std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between two segments (closest points).
float SegmentSegmentDistance(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return glm::length(p1 - p2);
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

bool Overlap(const ColliderShape& first, bool firstBox, const ColliderShape& second, bool secondBox) {
    if (glm::length(first.center - second.center) > first.radius + second.radius) return false;
    if (firstBox || secondBox) {
        if (firstBox && secondBox)
            return true;  // two boxes: their bounding spheres overlap, close enough for zones
        const ColliderShape& box = firstBox ? first : second;
        const WorldCapsule& capsule = firstBox ? second.capsule : first.capsule;
        const Vec3 onSegment =
            glm::mix(capsule.a, capsule.b, SegmentPointParameter(capsule.a, capsule.b, box.center));
        const Vec3 onBox = BoxClosestPoint(box, onSegment);
        return glm::length(onBox - onSegment) <= capsule.radius;
    }
    const WorldCapsule &a = first.capsule, &b = second.capsule;
    return SegmentSegmentDistance(a.a, a.b, b.a, b.b) <= a.radius + b.radius;
}

// False only when a ray (or a sphere swept along it, of `inflate`) cannot reach the
// bounding sphere within maxDistance; slack covers the rounding of the exact tests.
bool MayHit(const Ray& ray, float maxDistance, float inflate, bool box, const ColliderShape& shape) {
    // An inflated box grows by up to sqrt(3) times the inflation at its corners.
    const float reach = (shape.radius + inflate * (box ? 1.7321f : 1.0f)) * 1.001f + 1e-3f;
    const Vec3 toCenter = shape.center - ray.origin;
    const float along = glm::dot(toCenter, ray.direction);
    if (along - reach > maxDistance) return false;
    const float nearest = std::max(along, 0.0f);
    const Vec3 offset = toCenter - ray.direction * nearest;
    return glm::dot(offset, offset) <= reach * reach;
}

bool Usable(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyRequested();
}

float MaxAbs(const Vec3& v) {
    return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z)));
}

// How far a quaternion's rotation may stretch a vector. The game may write one that
// is not of unit length, and the matrices turn with it as it is: q = s * unit gives
// I + s^2 (R - I), no longer than |1 - s^2| + s^2.
float Stretch(const Quat& q) {
    const float n2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return n2 + std::abs(1.0f - n2);
}

// How far a transform's world matrix may stretch a vector, level by level.
float ChainStretch(const Transform* at) {
    float stretch = 1.0f;
    for (; at; at = at->Parent()) stretch *= MaxAbs(at->localScale) * Stretch(at->localRotation);
    return stretch;
}

Vec3 PlaceInParent(const Transform& t, const Vec3& local) {
    return t.localPosition + t.localRotation * (t.localScale * local);
}

// The smallest sphere round two spheres.
Vec4 Merge(const Vec4& a, const Vec4& b) {
    const Vec3 d = Vec3(b) - Vec3(a);
    const float distance = glm::length(d);
    if (distance + b.w <= a.w) return a;
    if (distance + a.w <= b.w) return b;
    const float radius = 0.5f * (distance + a.w + b.w);
    return Vec4(Vec3(a) + d * ((radius - a.w) / distance), radius);
}

bool SphereShapeHit(const ColliderShape& shape, const Ray& ray, float maxDistance, float inflate,
                    RaycastHit& hit) {
    const WorldCapsule& c = shape.capsule;
    float t = 0.0f;
    if (!RaySphere(ray, c.a, c.radius + inflate, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = glm::normalize(hit.point - c.a);
    return true;
}

bool CapsuleShapeHit(const ColliderShape& shape, const Ray& ray, float maxDistance, float inflate,
                     RaycastHit& hit) {
    WorldCapsule c = shape.capsule;
    c.radius += inflate;
    float t = 0.0f;
    if (!RayCapsule(ray, c, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    const Vec3 axisPoint = glm::mix(c.a, c.b, SegmentPointParameter(c.a, c.b, hit.point));
    const Vec3 n = hit.point - axisPoint;
    hit.normal = glm::length(n) > kEpsilon ? glm::normalize(n) : -ray.direction;
    return true;
}

bool BoxShapeHit(const ColliderShape& box, const Ray& ray, float maxDistance, float inflate,
                 RaycastHit& hit) {
    float tMin = 0.0f, tMax = maxDistance;
    int hitAxis = -1;
    float hitSign = 1.0f;
    const Vec3 p = box.center - ray.origin;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float half = box.half[i] + inflate;
        const float e = glm::dot(box.axes[i], p);
        const float f = glm::dot(box.axes[i], ray.direction);
        if (std::abs(e) > half) inside = false;
        if (std::abs(f) > kEpsilon) {
            float t1 = (e + half) / f, t2 = (e - half) / f;
            float sign = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            if (t1 > tMin) {
                tMin = t1;
                hitAxis = i;
                hitSign = sign;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        } else if (-e - half > 0.0f || -e + half < 0.0f) {
            return false;
        }
    }
    if (inside || hitAxis < 0) return false;
    hit.distance = tMin;
    hit.point = ray.origin + ray.direction * tMin;
    hit.normal = box.axes[hitAxis] * hitSign;
    return true;
}

}  // namespace

// --- colliders -------------------------------------------------------------------

// Which body carries a collider changes only with the tree or its components, so
// the walk up the tree runs again only after the runtime says one of those changed.
Rigidbody* Collider::AttachedRigidbody() const {
    const std::uint64_t epoch = gameObject().GetRuntime().StructureEpoch();
    if (bodyEpoch_ != epoch) {
        body_ = gameObject().GetComponentInParent<Rigidbody>();
        bodyEpoch_ = epoch;
    }
    return body_;
}

// The transform keeps its world matrix against the local values up the chain, so
// its version says whether anything on the way to the root moved; the shape itself
// is computed by the same arithmetic as always, so a hit is bit for bit the same.
const ColliderShape& Collider::Shape(std::uint64_t pass) const {
    if (pass != 0 && shapePass_ == pass) return shape_;
    shapePass_ = pass;
    const std::uint64_t version = transform().WorldVersion(pass);
    const ShapeParams params = Params();
    if (version != worldVersion_ || std::memcmp(params.data(), params_.data(), sizeof(ShapeParams)) != 0) {
        ComputeShape(shape_);
        const WorldCapsule& c = shape_.capsule;
        shape_.center = (c.a + c.b) * 0.5f;
        shape_.radius = glm::length(c.b - c.a) * 0.5f + c.radius;
        worldVersion_ = version;
        params_ = params;
    }
    return shape_;
}

Vec3 Collider::ClosestPoint(const Vec3& world) const {
    const WorldCapsule c = Capsule();
    const Vec3 onSegment = glm::mix(c.a, c.b, SegmentPointParameter(c.a, c.b, world));
    const Vec3 offset = world - onSegment;
    const float length = glm::length(offset);
    return length <= c.radius ? world : onSegment + offset * (c.radius / length);
}

void Collider::OnEnable() {
    gameObject().GetRuntime().Physics().Register(*this);
}
void Collider::OnDisable() {
    gameObject().GetRuntime().Physics().Unregister(*this);
}

// Sphere and capsule points go through the kept world matrix: one product instead
// of a walk up the chain (the same place, to rounding).
void SphereCollider::ComputeShape(ColliderShape& out) const {
    const Vec3 c(transform().LocalToWorld() * Vec4(center, 1.0f));
    out.capsule = {c, c, radius * transform().LossyScaleMax()};
}

Vec4 SphereCollider::LocalBounds() const {
    return Vec4(center, std::abs(radius));
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    return SphereShapeHit(Shape(), ray, maxDistance, inflate, hit);
}

void CapsuleCollider::ComputeShape(ColliderShape& out) const {
    Vec3 axis(0.0f);
    axis[std::clamp(direction, 0, 2)] = 1.0f;
    const float scale = transform().LossyScaleMax();
    const float r = radius * scale;
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    const Mat4& world = transform().LocalToWorld();
    const Vec3 a(world * Vec4(center - axis * halfSegment, 1.0f));
    const Vec3 b(world * Vec4(center + axis * halfSegment, 1.0f));
    out.capsule = {a, b, r};
}

Vec4 CapsuleCollider::LocalBounds() const {
    return Vec4(center, std::max(0.0f, height * 0.5f - radius) + std::abs(radius));
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    return CapsuleShapeHit(Shape(), ray, maxDistance, inflate, hit);
}

void BoxCollider::ComputeShape(ColliderShape& out) const {
    MakeBox(*this, out);
    out.capsule = {out.center, out.center, glm::length(out.half)};
}

Vec4 BoxCollider::LocalBounds() const {
    return Vec4(center, 0.5f * glm::length(size));
}

Vec3 BoxCollider::ClosestPoint(const Vec3& world) const {
    return BoxClosestPoint(Shape(), world);
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    return BoxShapeHit(Shape(), ray, maxDistance, inflate, hit);
}

// --- 2D ------------------------------------------------------------------------------

Vec2 Collider2D::Center() const {
    const Vec3 p = transform().TransformPoint(Vec3(offset, 0.0f));
    return {p.x, p.y};
}
void Collider2D::OnEnable() {
    gameObject().GetRuntime().Physics().Register2D(*this);
}
void Collider2D::OnDisable() {
    gameObject().GetRuntime().Physics().Unregister2D(*this);
}
Vec2 BoxCollider2D::HalfExtents() const {
    return size * 0.5f * transform().LossyScaleMax();
}
Vec2 CircleCollider2D::HalfExtents() const {
    return Vec2(radius * transform().LossyScaleMax());
}

// --- the world ---------------------------------------------------------------------

// The step's scratch grows with the field when a collider comes, not in a later step.
void PhysicsWorld::Register(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    colliders_.push_back(&collider);
    if (collider.CarriesWalkers()) grounds_.push_back(&collider);
    groupsStale_ = true;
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
    if (std::erase(colliders_, &collider) != 0) groupsStale_ = true;
    std::erase(grounds_, &collider);
}

float PhysicsWorld::GroundHeight(float x, float z, float fallback, Vec3* normal) const {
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

namespace {
enum ShapeKind : std::uint32_t { kOtherShape, kSphereShape, kCapsuleShape, kBoxShape };

ShapeKind KindOf(const Collider& collider) {
    if (dynamic_cast<const SphereCollider*>(&collider)) return kSphereShape;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return kCapsuleShape;
    if (dynamic_cast<const BoxCollider*>(&collider)) return kBoxShape;
    return kOtherShape;
}

// The built-in shapes' bounds are final, so a qualified call reads the same.
inline Vec4 BoundsOf(const Collider& collider, std::uint32_t kind) {
    switch (kind) {
        case kSphereShape:
            return static_cast<const SphereCollider&>(collider).SphereCollider::LocalBounds();
        case kCapsuleShape:
            return static_cast<const CapsuleCollider&>(collider).CapsuleCollider::LocalBounds();
        case kBoxShape:
            return static_cast<const BoxCollider&>(collider).BoxCollider::LocalBounds();
        default:
            return collider.LocalBounds();
    }
}
}  // namespace

// A collider's group is its object's parent, or the object itself at the top.
void PhysicsWorld::RebuildGroups() const {
    grouping_.clear();
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const GameObject& object = colliders_[i]->gameObject();
        const GameObject* anchor = object.Parent() ? object.Parent() : &object;
        grouping_.emplace_back(reinterpret_cast<std::uintptr_t>(anchor), i);
    }
    std::sort(grouping_.begin(), grouping_.end());
    groups_.clear();
    members_.clear();
    kinds_.assign(colliders_.size(), kOtherShape);
    for (std::size_t at = 0; at < grouping_.size();) {
        const std::uintptr_t key = grouping_[at].first;
        const auto first = static_cast<std::uint32_t>(members_.size());
        const GameObject* anchor = nullptr;
        for (; at < grouping_.size() && grouping_[at].first == key; ++at) {
            const Collider* collider = colliders_[grouping_[at].second];
            const GameObject& object = collider->gameObject();
            anchor = object.Parent() ? object.Parent() : &object;
            members_.push_back({collider, &object == anchor ? nullptr : &object.transform,
                                grouping_[at].second, KindOf(*collider), Vec3(0.0f),
                                Quat(1.0f, 0.0f, 0.0f, 0.0f), Vec3(0.0f), Vec4(0.0f)});
            kinds_[grouping_[at].second] = members_.back().kind;
        }
        groups_.push_back({anchor, first, static_cast<std::uint32_t>(members_.size()) - first, false,
                           Vec4(0.0f), 0, Vec4(0.0f), 0.0f});
    }
    groupOf_.assign(colliders_.size(), 0);
    for (std::uint32_t g = 0; g < groups_.size(); ++g)
        for (std::uint32_t i = groups_[g].first; i < groups_[g].first + groups_[g].count; ++i)
            groupOf_[members_[i].index] = g;
    groupsStale_ = false;
    groupsEpoch_ = runtime_.StructureEpoch();
    placedAllPass_ = 0;
}

bool PhysicsWorld::Intersect(std::uint32_t index, const Ray& ray, float maxDistance, float inflate,
                             std::uint64_t pass, RaycastHit& hit) const {
    const Collider& collider = *colliders_[index];
    switch (kinds_[index]) {
        case kSphereShape:
            return SphereShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        case kCapsuleShape:
            return CapsuleShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        case kBoxShape:
            return BoxShapeHit(collider.Shape(pass), ray, maxDistance, inflate, hit);
        default:
            return collider.IntersectRay(ray, maxDistance, inflate, hit);
    }
}

void PhysicsWorld::ResolveBodies() const {
    const std::uint64_t epoch = runtime_.StructureEpoch();
    if (groupsStale_ || groupsEpoch_ != epoch) RebuildGroups();
    const GameObject* above = nullptr;
    Rigidbody* aboveBody = nullptr;
    for (const RayGroup& group : groups_) {
        Rigidbody* anchorBody = group.anchor->GetComponent<Rigidbody>();
        if (!anchorBody && group.anchor->Parent()) {
            if (group.anchor->Parent() != above) {
                above = group.anchor->Parent();
                aboveBody = above->GetComponentInParent<Rigidbody>();
            }
            anchorBody = aboveBody;
        }
        for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
            const GroupMember& member = members_[i];
            Rigidbody* body = member.own ? member.collider->gameObject().GetComponent<Rigidbody>() : nullptr;
            member.collider->body_ = body ? body : anchorBody;
            member.collider->bodyEpoch_ = epoch;
        }
    }
    bodiesEpoch_ = epoch;
}

bool PhysicsWorld::GroupBoundsCurrent(std::uint32_t index) const {
    const RayGroup& group = groups_[index];
    if (!group.known) return false;
    std::uint64_t differ = 0;
    for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
        const GroupMember& member = members_[i];
        if (const Transform* own = member.own)
            differ |= BitsDiffer(member.position, own->localPosition) |
                      BitsDiffer(member.rotation, own->localRotation) |
                      BitsDiffer(member.scale, own->localScale);
        differ |= BitsDiffer(member.bounds, BoundsOf(*member.collider, member.kind));
    }
    return differ == 0;
}

void PhysicsWorld::RefreshGroupBounds(std::uint32_t index) const {
    RayGroup& group = groups_[index];
    bool finite = true;
    for (std::uint32_t i = group.first; i < group.first + group.count; ++i) {
        GroupMember& member = members_[i];
        member.bounds = BoundsOf(*member.collider, member.kind);
        Vec4 sphere = member.bounds;
        if (member.own) {
            const Transform& own = *member.own;
            member.position = own.localPosition;
            member.rotation = own.localRotation;
            member.scale = own.localScale;
            sphere = Vec4(PlaceInParent(own, Vec3(sphere)),
                          sphere.w * MaxAbs(own.localScale) * Stretch(own.localRotation));
        }
        finite = finite && std::isfinite(sphere.x) && std::isfinite(sphere.y) && std::isfinite(sphere.z) &&
                 std::isfinite(sphere.w);
        group.bounds = i == group.first ? sphere : Merge(group.bounds, sphere);
    }
    // Nothing to cull by: every member is tried.
    if (!finite) group.bounds = Vec4(0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity());
    group.known = true;
}

// Only the placed spheres are read, and what the test below works out from the origin alone
// is kept for the rays of the pass that share it (a camera's, a bot's eye). Slack
// covers the rounding of the other path the exact shapes take.
void PhysicsWorld::KeepReachableGroups(const Ray& ray, float maxDistance, float inflate,
                                       std::uint64_t pass) const {
    const std::size_t count = placed_.size();
    // Side by side by coordinate and rounded up to whole blocks, so the loop below
    // runs several spheres at once.
    const std::size_t stride = (count + 7) / 8 * 8;
    if (aimedPass_ != pass || !SameBits(aimedOrigin_, ray.origin) || !SameBits(aimedInflate_, inflate)) {
        aimed_.assign(4 * stride, 0.0f);
        for (std::size_t g = 0; g < count; ++g) {
            const PlacedSphere& sphere = placed_[g];
            const Vec3 center(sphere.world);
            const Vec3 toCenter = center - ray.origin;
            const float slack = 1e-4f * (1.0f + sphere.magnitude + MaxAbs(toCenter));
            aimed_[g] = toCenter.x;
            aimed_[stride + g] = toCenter.y;
            aimed_[2 * stride + g] = toCenter.z;
            aimed_[3 * stride + g] = (sphere.world.w + inflate * 1.7321f) * 1.001f + slack;
        }
        aimedPass_ = pass;
        aimedOrigin_ = ray.origin;
        aimedInflate_ = inflate;
    }
    // A group is dropped only when the ray (or a sphere swept along it, of `inflate`)
    // surely misses its sphere within maxDistance: its nearest point to the centre
    // lies beyond the reach, or the sphere lies wholly beyond the end. Anything not
    // a number keeps the group. No branch: which group a ray passes is no pattern a
    // processor could guess.
    aimedKeep_.resize(stride);
    const float* __restrict xs = aimed_.data();
    const float* __restrict ys = xs + stride;
    const float* __restrict zs = ys + stride;
    const float* __restrict reaches = zs + stride;
    std::int32_t* __restrict keep = aimedKeep_.data();
    const float dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
    for (std::size_t g = 0; g < stride; ++g) {
        const float along = xs[g] * dx + ys[g] * dy + zs[g] * dz;
        const float nearest = along < 0.0f ? 0.0f : along;
        const float ox = xs[g] - dx * nearest, oy = ys[g] - dy * nearest, oz = zs[g] - dz * nearest;
        const float reach = reaches[g];
        const std::int32_t near = !(along - reach > maxDistance) ? 1 : 0;
        const std::int32_t close = !(ox * ox + oy * oy + oz * oz > reach * reach) ? 1 : 0;
        keep[g] = near * close;
    }
    // The kept groups in order, without a branch on each.
    if (aimedKept_.size() < count) aimedKept_.resize(count);
    std::uint32_t* kept = aimedKept_.data();
    std::size_t kepts = 0;
    for (std::size_t g = 0; g < count; ++g) {
        kept[kepts] = static_cast<std::uint32_t>(g);
        kepts += static_cast<std::size_t>(keep[g]);
    }
    aimedKeptCount_ = kepts;
}

// The group's sphere goes to the world through the anchor's own placement and its
// parent's kept matrix (shared by a herd's animals, so worked out once a query).
void PhysicsWorld::PlaceGroups(std::uint64_t pass) const {
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    if (placedAllPass_ == pass) return;
    placed_.resize(groups_.size());
    aimedPass_ = 0;  // the spheres are placed again
    const Transform* lastParent = nullptr;
    const Mat4* parentWorld = nullptr;
    float parentStretch = 1.0f, parentOffset = 0.0f;
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        RayGroup& group = groups_[g];
        if (group.placedPass != pass) {
            if (!GroupBoundsCurrent(g)) RefreshGroupBounds(g);
            const Transform& anchor = group.anchor->transform;
            Vec3 center = PlaceInParent(anchor, Vec3(group.bounds));
            float radius = group.bounds.w * MaxAbs(anchor.localScale) * Stretch(anchor.localRotation);
            float magnitude = MaxAbs(center) + radius;
            if (const Transform* parent = anchor.Parent()) {
                if (parent != lastParent) {
                    lastParent = parent;
                    parentWorld = &parent->LocalToWorld(pass);
                    parentStretch = ChainStretch(parent);
                    parentOffset = MaxAbs(Vec3((*parentWorld)[3]));
                }
                center = Vec3(*parentWorld * Vec4(center, 1.0f));
                radius *= parentStretch;
                magnitude = magnitude * parentStretch + parentOffset;
            }
            group.placedPass = pass;
            group.world = Vec4(center, radius);
            group.magnitude = magnitude;
        }
        placed_[g] = {group.world, group.magnitude};
    }
    placedAllPass_ = pass;
}

const std::vector<std::uint32_t>& PhysicsWorld::Reachable(const Ray& ray, float maxDistance, float inflate,
                                                          std::uint64_t pass) const {
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    reachable_.clear();
    const bool cull = inflate >= 0.0f;  // a size that is not a number culls nothing
    auto list = [&](std::uint32_t g) {
        const RayGroup& group = groups_[g];
        for (std::uint32_t i = group.first; i < group.first + group.count; ++i)
            reachable_.push_back(members_[i].index);
    };
    if (cull) {
        PlaceGroups(pass);
        KeepReachableGroups(ray, maxDistance, inflate, pass);
        for (const std::uint32_t g : KeptGroups()) list(g);
    } else {
        for (std::uint32_t g = 0; g < groups_.size(); ++g) list(g);
    }
    std::sort(reachable_.begin(), reachable_.end());
    return reachable_;
}
void Rigidbody::OnEnable() {
    gameObject().GetRuntime().Physics().RegisterBody(*this);
}
void Rigidbody::OnDisable() {
    gameObject().GetRuntime().Physics().UnregisterBody(*this);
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

PhysicsWorld::PairKey PhysicsWorld::Key(const Object& a, const Object& b) {
    return std::minmax(a.InstanceId(), b.InstanceId());
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        ignored_.insert(Key(a, b));
    else
        ignored_.erase(Key(a, b));
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return ignored_.contains(Key(a, b));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& input, float maxDistance, std::uint32_t layerMask,
                                                 TriggerQuery triggers) const {
    Ray ray = input;
    if (glm::length(ray.direction) < kEpsilon) return {};
    ray.direction = glm::normalize(ray.direction);
    std::vector<RaycastHit> hits;
    const std::uint64_t pass = NextPass();
    for (const std::uint32_t index : Reachable(ray, maxDistance, 0.0f, pass)) {
        Collider* collider = colliders_[index];
        if (!Usable(*collider)) continue;
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (!MayHit(ray, maxDistance, 0.0f, collider->IsBox(), collider->Shape(pass))) continue;
        RaycastHit hit;
        if (collider->IntersectRay(ray, maxDistance, 0.0f, hit)) {
            hit.collider = collider;
            hits.push_back(hit);
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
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

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           TriggerQuery triggers) const {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Ray& input, float radius, RaycastHit& hit, float maxDistance,
                              std::uint32_t layerMask, TriggerQuery triggers) const {
    return Cast(input, radius, hit, maxDistance, layerMask, triggers, NextPass());
}

bool PhysicsWorld::RaycastInPass(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                                 TriggerQuery triggers, std::uint64_t pass) const {
    return Cast(ray, 0.0f, hit, maxDistance, layerMask, triggers, pass != 0 ? pass : NextPass());
}

bool PhysicsWorld::Cast(const Ray& input, float radius, RaycastHit& hit, float maxDistance,
                        std::uint32_t layerMask, TriggerQuery triggers, std::uint64_t pass) const {
    Ray ray = input;
    if (glm::length(ray.direction) < kEpsilon) return false;
    ray.direction = glm::normalize(ray.direction);
    if (groupsStale_ || groupsEpoch_ != runtime_.StructureEpoch()) RebuildGroups();
    NearestHit nearest;
    nearest.best.distance = maxDistance;
    if (radius >= 0.0f) {
        // The groups the spheres let through, straight from their members, without
        // listing and sorting the colliders.
        PlaceGroups(pass);
        KeepReachableGroups(ray, maxDistance, radius, pass);
        for (const std::uint32_t g : KeptGroups())
            TryGroupMembers(groups_[g], ray, radius, layerMask, triggers, pass, nearest);
    } else {
        // A size that is not a number culls nothing.
        for (const RayGroup& group : groups_)
            TryGroupMembers(group, ray, radius, layerMask, triggers, pass, nearest);
    }
    if (nearest.found) hit = nearest.best;
    return nearest.found;
}

// The nearest hit is the one a plain test of every collider in index order keeps:
// the least distance, and of equal distances the collider of the highest index.
// A shape's distance does not depend on how far the ray is let go (that only
// decides whether it counts), so the order the groups come in changes only what
// is ruled out early.
void PhysicsWorld::TryGroupMembers(const RayGroup& group, const Ray& ray, float radius,
                                   std::uint32_t layerMask, TriggerQuery triggers, std::uint64_t pass,
                                   NearestHit& nearest) const {
    RaycastHit& best = nearest.best;
    for (std::uint32_t m = group.first; m < group.first + group.count; ++m) {
        const std::uint32_t index = members_[m].index;
        Collider* collider = colliders_[index];
        if (!Usable(*collider)) continue;
        if (triggers == TriggerQuery::Ignore && collider->isTrigger) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (!MayHit(ray, best.distance, radius, collider->IsBox(), collider->Shape(pass))) continue;
        RaycastHit candidate;
        if (!Intersect(index, ray, best.distance, radius, pass, candidate)) continue;
        if (nearest.found && (candidate.distance > best.distance ||
                              (candidate.distance == best.distance && index < nearest.index)))
            continue;
        candidate.collider = collider;
        best = candidate;
        nearest.index = index;
        nearest.found = true;
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    for (Collider* collider : colliders_) {
        if (!Usable(*collider)) continue;
        if (!(layerMask & (1u << (collider->gameObject().layer & 31)))) continue;
        if (glm::length(collider->ClosestPoint(center) - center) <= radius) out.push_back(collider);
    }
    return out;
}

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    FindContacts();
    FindContacts2D();
}

void PhysicsWorld::MoveBodies(float dt) {
    moving_.assign(bodies_.begin(), bodies_.end());  // a move may enable or disable bodies
    for (Rigidbody* body : moving_) {
        if (body->isKinematic || !Usable(*body)) continue;
        if (body->useGravity) body->velocity.y -= 9.81f * dt;
        if (glm::length(body->velocity) > 0.0f) body->transform().Translate(body->velocity * dt);
    }
}

// Calls a contact hook, inside the guard, on every component of an object that is
// still usable when its turn comes (an earlier hook may disable or destroy it).
template <class Fn>
void PhysicsWorld::ForEachComponent(GameObject& object, const char* hook, Fn&& fn) {
    targets_.clear();
    for (const auto& component : object.Components())
        if (Usable(*component)) targets_.push_back(component.get());
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Component* component = targets_[i];
        if (Usable(*component)) runtime_.CallHook(*component, hook, [&] { fn(*component); });
    }
}

// Sort and sweep along x over the bounding spheres. Pairs without a body never
// touch anything, so a collider without one is only held against the bodies in
// the sweep. The pairs come out in the order of the all-pairs loop (by the index
// of the first, then of the second), which is the order the contacts are reported in.
void PhysicsWorld::DropStaticsFarFromBodies(std::uint64_t pass) {
    PlaceGroups(pass);
    bodySpheres_.clear();
    for (const ContactShape& shape : shapes_) {
        if (!shape.hasBody) continue;
        const ColliderShape& world = shape.collider->Shape(pass);
        bodySpheres_.emplace_back(world.center, world.radius);
    }
    // Once a group: its members are mostly asked about one after another.
    groupFar_.assign(groups_.size(), kUnknown);
    auto groupFar = [&](std::uint32_t g) {
        const RayGroup& group = groups_[g];
        const Vec3 center(group.world);
        for (const Vec4& body : bodySpheres_) {
            const Vec3 d = center - Vec3(body);
            // Slack so that rounding never drops a pair the exact test would keep.
            const float slack = 1e-4f * (1.0f + group.magnitude + MaxAbs(Vec3(body)) + body.w);
            const float reach = (group.world.w + body.w) * 1.001f + 1e-3f + slack;
            if (glm::dot(d, d) <= reach * reach) return kNear;
        }
        return kFar;
    };
    auto farFromBodies = [&](const ContactShape& shape) {
        if (shape.hasBody) return false;
        const std::uint32_t g = groupOf_[shape.index];
        if (groupFar_[g] == kUnknown) groupFar_[g] = groupFar(g);
        return groupFar_[g] == kFar;
    };
    std::erase_if(shapes_, farFromBodies);
}

void PhysicsWorld::FindCandidatePairs() {
    candidates_.clear();
    sweep_.clear();
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const ColliderShape& shape = *shapes_[i].shape;
        // Slack so that rounding never drops a pair the exact test would keep.
        const float slack = 1e-4f * (1.0f + std::abs(shape.center.x) + shape.radius);
        sweep_.push_back({shape.center.x - shape.radius - slack, shape.center.x + shape.radius + slack, i});
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& a, const SweepEntry& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.shape < b.shape);
    });
    activeBodies_.clear();
    activeStatics_.clear();
    auto addPair = [&](std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        candidates_.emplace_back(a, b);
    };
    auto closeEnough = [&](std::uint32_t a, std::uint32_t b) {
        const ColliderShape& first = *shapes_[a].shape;
        const ColliderShape& second = *shapes_[b].shape;
        const Vec3 d = first.center - second.center;
        const float reach = (first.radius + second.radius) * 1.001f + 1e-3f;
        return glm::dot(d, d) <= reach * reach;
    };
    for (const SweepEntry& entry : sweep_) {
        auto expire = [&](std::vector<std::uint32_t>& active) {
            std::erase_if(active, [&](std::uint32_t index) { return sweep_[index].maxX < entry.minX; });
        };
        expire(activeBodies_);
        expire(activeStatics_);
        const std::uint32_t self = static_cast<std::uint32_t>(&entry - sweep_.data());
        for (std::uint32_t other : activeBodies_)
            if (closeEnough(entry.shape, sweep_[other].shape)) addPair(entry.shape, sweep_[other].shape);
        if (shapes_[entry.shape].hasBody) {
            for (std::uint32_t other : activeStatics_)
                if (closeEnough(entry.shape, sweep_[other].shape)) addPair(entry.shape, sweep_[other].shape);
            activeBodies_.push_back(self);
        } else {
            activeStatics_.push_back(self);
        }
    }
    std::sort(candidates_.begin(), candidates_.end());
}

namespace {
constexpr std::size_t kMostBodiesToDropStatics = 8;
}  // namespace

void PhysicsWorld::FindContacts() {
    now_.clear();
    events_.clear();
    exits_.clear();
    shapes_.clear();
    if (bodiesEpoch_ != runtime_.StructureEpoch()) ResolveBodies();
    std::size_t withBody = 0;
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        Collider* collider = colliders_[i];
        if (!Usable(*collider) || !collider->TakesContacts()) continue;
        const bool hasBody = collider->AttachedRigidbody() != nullptr;
        withBody += hasBody ? 1 : 0;
        shapes_.push_back({collider, nullptr, hasBody, collider->IsBox(), i});
    }
    if (withBody > 0) {
        const std::uint64_t pass = NextPass();
        // Every group against every body pays off for a few bodies among many still
        // shapes (a parked car on a hunting field); with many bodies the sweep below
        // is the cheaper way to the same pairs.
        if (withBody <= kMostBodiesToDropStatics) DropStaticsFarFromBodies(pass);
        for (ContactShape& shape : shapes_) shape.shape = &shape.collider->Shape(pass);
        FindCandidatePairs();
    } else {
        candidates_.clear();
    }
    auto byKey = [](const Touch& touch, const PairKey& key) { return touch.key < key; };
    auto wasTouching = [&](const PairKey& key) {
        const auto at = std::lower_bound(touching_.begin(), touching_.end(), key, byKey);
        return at != touching_.end() && at->key == key;
    };
    for (const auto& [i, j] : candidates_) {
        const ContactShape& first = shapes_[i];
        const ContactShape& second = shapes_[j];
        Collider* a = first.collider;
        Collider* b = second.collider;
        if (&a->gameObject() == &b->gameObject()) continue;
        if (!Overlap(*first.shape, first.isBox, *second.shape, second.isBox) || IsIgnored(*a, *b)) continue;
        const PairKey key = Key(*a, *b);
        now_.push_back({key, Handle<Collider>(a), Handle<Collider>(b)});
        const bool trigger = a->isTrigger || b->isTrigger;
        const bool touched = wasTouching(key);
        if (trigger)
            events_.push_back({a, b, touched ? 1 : 0});
        else if (!touched)
            events_.push_back({a, b, 2});
    }
    std::sort(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    for (const Touch& touch : touching_) {
        const auto at = std::lower_bound(now_.begin(), now_.end(), touch.key, byKey);
        if (at == now_.end() || at->key != touch.key) exits_.emplace_back(touch.a, touch.b);
    }
    touching_.swap(now_);
    now_.clear();
    // Callbacks run after the scan so that they may move, enable or destroy freely.
    for (const ContactEvent& event : events_) {
        Handle<Collider> first(event.a), second(event.b);
        auto deliver = [&](Collider& self, Collider& other) {
            if (event.kind == 0)
                ForEachComponent(self.gameObject(), "OnTriggerEnter",
                                 [&](Component& c) { c.OnTriggerEnter(other); });
            else if (event.kind == 1)
                ForEachComponent(self.gameObject(), "OnTriggerStay",
                                 [&](Component& c) { c.OnTriggerStay(other); });
            else
                ForEachComponent(self.gameObject(), "OnCollisionEnter", [&](Component& c) {
                    c.OnCollisionEnter(Collision{&other, &other.gameObject(), Vec3(0.0f)});
                });
        };
        if (first && second) deliver(*first, *second);
        if (first && second) deliver(*second, *first);
    }
    // Exits of trigger pairs that stopped touching, while both are still there.
    for (const auto& exit : exits_) {
        // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
        const auto& first = exit.first;
        const auto& second = exit.second;
        if (!first || !second || !(first->isTrigger || second->isTrigger)) continue;
        ForEachComponent(first->gameObject(), "OnTriggerExit",
                         [&](Component& c) { c.OnTriggerExit(*second); });
        if (first && second)
            ForEachComponent(second->gameObject(), "OnTriggerExit",
                             [&](Component& c) { c.OnTriggerExit(*first); });
    }
    events_.clear();
    exits_.clear();
}

void PhysicsWorld::FindContacts2D() {
    now2D_.clear();
    events2D_.clear();
    exits2D_.clear();
    snapshot2D_.clear();
    hasBody2D_.clear();
    for (Collider2D* collider : colliders2D_) {
        if (!Usable(*collider)) continue;
        snapshot2D_.push_back(collider);
        hasBody2D_.push_back(collider->gameObject().GetComponentInParent<Rigidbody2D>() != nullptr);
    }
    auto byKey = [](const Touch2D& touch, const PairKey& key) { return touch.key < key; };
    auto touches = [&](const std::vector<Touch2D>& list, const PairKey& key) {
        const auto at = std::lower_bound(list.begin(), list.end(), key, byKey);
        return at != list.end() && at->key == key;
    };
    const std::vector<Collider2D*>& snapshot = snapshot2D_;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        for (std::size_t j = i + 1; j < snapshot.size(); ++j) {
            Collider2D* a = snapshot[i];
            Collider2D* b = snapshot[j];
            if (!hasBody2D_[i] && !hasBody2D_[j]) continue;
            const Vec2 d = glm::abs(a->Center() - b->Center());
            const Vec2 reach = a->HalfExtents() + b->HalfExtents();
            const bool circles = a->IsCircle() && b->IsCircle();
            const bool overlap = circles ? glm::length(a->Center() - b->Center()) <= reach.x
                                         : (d.x <= reach.x && d.y <= reach.y);
            if (!overlap) continue;
            const PairKey key = Key(*a, *b);
            now2D_.push_back({key, Handle<Collider2D>(a), Handle<Collider2D>(b)});
            if (a->isTrigger || b->isTrigger)
                events2D_.push_back(
                    {Handle<Collider2D>(a), Handle<Collider2D>(b), touches(touching2D_, key)});
        }
    }
    std::sort(now2D_.begin(), now2D_.end(), [](const Touch2D& x, const Touch2D& y) { return x.key < y.key; });
    for (const Touch2D& touch : touching2D_)
        if (!touches(now2D_, touch.key)) exits2D_.emplace_back(touch.a, touch.b);
    touching2D_.swap(now2D_);
    for (const Event2D& event : events2D_) {
        const char* hook = event.stay ? "OnTriggerStay2D" : "OnTriggerEnter2D";
        auto deliver = [&](Collider2D& self, Collider2D& other) {
            ForEachComponent(self.gameObject(), hook, [&](Component& c) {
                if (event.stay)
                    c.OnTriggerStay2D(other);
                else
                    c.OnTriggerEnter2D(other);
            });
        };
        if (event.a && event.b) deliver(*event.a, *event.b);
        if (event.a && event.b) deliver(*event.b, *event.a);
    }
    for (const auto& exit : exits2D_) {
        // Named references, not a structured binding: clang 14 cannot capture those in a lambda.
        const auto& first = exit.first;
        const auto& second = exit.second;
        if (!first || !second || !(first->isTrigger || second->isTrigger)) continue;
        ForEachComponent(first->gameObject(), "OnTriggerExit2D",
                         [&](Component& c) { c.OnTriggerExit2D(*second); });
        if (first && second)
            ForEachComponent(second->gameObject(), "OnTriggerExit2D",
                             [&](Component& c) { c.OnTriggerExit2D(*first); });
    }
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

float Physics::GroundHeight(float x, float z, float fallback, Vec3* normal) {
    if (Runtime* runtime = Runtime::CurrentOrNull())
        return runtime->Physics().GroundHeight(x, z, fallback, normal);
    if (normal) *normal = Vec3(0, 1, 0);
    return fallback;
}

}  // namespace ws
