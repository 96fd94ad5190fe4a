/*
 * Answers physics queries on a height field by shifting world coordinates into the field's frame
 * and shifting heights and points back. Without a field, rays and ground queries report a miss and
 * the bounds collapse to zero. The bounding sphere from LocalBounds feeds both Params and
 * ComputeShape.
 */
#include "engine/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace ws {

bool TerrainCollider::IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    if (!field) return false;
    const Vec3 offset = transform().Position();
    const Ray local{ray.origin - offset, ray.direction};
    float t = 0.0f;
    Vec3 normal(0, 1, 0);
    if (!field->Raycast(local, maxDistance, std::max(inflate, 0.0f), t, normal)) return false;
    hit.distance = t;
    hit.normal = normal;
    // Steps back from the inflated surface to the ground: with inflate 0.5 and an upward normal, a
    // ray position at height 3 gives a point at 2.5.
    hit.point = ray.origin + ray.direction * t - normal * std::max(inflate, 0.0f);
    return true;
}

Vec3 TerrainCollider::ClosestPoint(const Vec3& world) const {
    if (!field) return world;
    const Vec3 offset = transform().Position();
    const float ground = field->HeightAt(world.x - offset.x, world.z - offset.z) + offset.y;
    // A point at or under the ground comes back unchanged; one above drops vertically, whatever
    // the slope.
    return world.y <= ground ? world : Vec3(world.x, ground, world.z);
}

bool TerrainCollider::GroundAt(float x, float z, float& height, Vec3& normal) const {
    if (!field) return false;
    const Vec3 offset = transform().Position();
    // Off the field, height and normal stay unwritten.
    if (!field->Contains(x - offset.x, z - offset.z)) return false;
    height = field->HeightAt(x - offset.x, z - offset.z) + offset.y;
    normal = field->NormalAt(x - offset.x, z - offset.z);
    return true;
}

Vec4 TerrainCollider::LocalBounds() const {
    if (!field) return Vec4(0.0f);
    const Vec2 size = field->Size();
    // Origin and Size are 2D, so their y runs along z.
    const Vec3 lo(field->Origin().x, field->MinHeight(), field->Origin().y);
    const Vec3 hi = lo + Vec3(size.x, field->MaxHeight() - field->MinHeight(), size.y);
    // Half the box diagonal is the radius: extents 6, 2, 3 give 3.5.
    return Vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
}

Collider::ShapeParams TerrainCollider::Params() const {
    const Vec4 bounds = LocalBounds();
    return {bounds.x,
            bounds.y,
            bounds.z,
            bounds.w,
            field ? field->Spacing() : 0.0f,
            field ? static_cast<float>(field->Columns()) : 0.0f,
            field ? static_cast<float>(field->Rows()) : 0.0f};
}

void TerrainCollider::ComputeShape(ColliderShape& out) const {
    const Vec4 bounds = LocalBounds();
    const Vec3 center = Vec3(bounds) + transform().Position();
    // Equal end points make the capsule a sphere.
    out.capsule = {center, center, bounds.w};
}

}  // namespace ws
