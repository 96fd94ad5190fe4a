#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/ShapeTests.h"

namespace ws {
namespace {

using namespace shapes;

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

void Rigidbody::OnEnable() {
    gameObject().GetRuntime().Physics().RegisterBody(*this);
}
void Rigidbody::OnDisable() {
    gameObject().GetRuntime().Physics().UnregisterBody(*this);
}

}  // namespace ws
