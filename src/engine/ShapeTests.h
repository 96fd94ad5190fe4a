/*
 * Treats a swept sphere as a plain ray against a shape grown by the sweep's radius, so one set of
 * closed-form solutions serves rays and sweeps alike. The three ShapeHit functions build on the
 * ray solvers or a slab test and fill a RaycastHit only when they return true. Overlap works from
 * closest points between axes and boxes instead. MayHit looks at the bounding sphere alone, so a
 * true from it still needs the exact test. Nothing here keeps state, but ray directions must have
 * unit length, since the distances are read straight from the ray parameter.
 */
#pragma once
// The exact tests of the built-in shapes: a ray (or a sphere swept along it) against
// a sphere, a capsule or an oriented box, and whether two shapes overlap. Shared by
// the colliders, the ray queries and the contact pass, and inline because the
// queries run them in their innermost loops.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Math.h"
#include "engine/Physics.h"

namespace ws::shapes {

// Compared with squared lengths as well as plain ones: against a squared length it means that a
// segment shorter than about 0.001 counts as a point.
inline constexpr float kEpsilon = 1e-6f;

// Solves the quadratic for a unit direction, whose leading coefficient is 1 and so is left out.
// The value of t may be written even when the result is false, for a sphere behind the origin, so
// read it only after true.
inline bool RaySphere(const Ray& ray, const Vec3& center, float radius, float& t) {
    const Vec3 oc = ray.origin - center;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0f) return false;  // a ray that starts inside hits nothing, as a shot from within a body
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Takes the nearest hit among the cylinder wall and the two end spheres. For an axis from (0,0,0)
// to (0,2,0) with radius 0.5, a ray from (-3,1,0) along +x gives a = 4, b = -12, c = 35 and h = 4,
// so t = (12 - 2) / 4 = 2.5.
inline bool RayCapsule(const Ray& ray, const WorldCapsule& capsule, float& tOut) {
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
    // A ray along the axis brings a close to zero; skipping the wall avoids that division, and the
    // end spheres still catch the hit.
    if (a > kEpsilon && h >= 0.0f) {
        const float t = (-b - std::sqrt(h)) / a;
        const float y = baoa + t * bard;
        // The height y is scaled by the axis length, so it runs from 0 to baba between the ends;
        // outside that the infinite cylinder was hit where the capsule has no wall.
        if (t >= 0.0f && y > 0.0f && y < baba) best = t;
    }
    float t = 0.0f;
    if (RaySphere(ray, capsule.a, capsule.radius, t)) best = std::min(best, t);
    if (RaySphere(ray, capsule.b, capsule.radius, t)) best = std::min(best, t);
    if (!std::isfinite(best)) return false;
    tOut = best;
    return true;
}

// Clamps the offset along each box axis separately, which needs unit axes at right angles. A point
// inside the box comes back as itself.
inline Vec3 BoxClosestPoint(const ColliderShape& box, const Vec3& world) {
    Vec3 result = box.center;
    const Vec3 d = world - box.center;
    for (int i = 0; i < 3; ++i)
        result += box.axes[i] * std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
    return result;
}

// Gives 0 for a segment too short to divide by, which picks its start.
inline float SegmentPointParameter(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    return len2 < kEpsilon ? 0.0f : std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between two segments (closest points).
inline float SegmentSegmentDistance(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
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
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer matches
            // it and is solved again for that end.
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

inline bool Overlap(const ColliderShape& first, bool firstBox, const ColliderShape& second, bool secondBox) {
    // Cheap rejection by bounding spheres; for two boxes it is the whole test.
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
inline bool MayHit(const Ray& ray, float maxDistance, float inflate, bool box, const ColliderShape& shape) {
    // An inflated box grows by up to sqrt(3) times the inflation at its corners.
    const float reach = (shape.radius + inflate * (box ? 1.7321f : 1.0f)) * 1.001f + 1e-3f;
    const Vec3 toCenter = shape.center - ray.origin;
    const float along = glm::dot(toCenter, ray.direction);
    // The whole sphere starts beyond the end of the ray. A centre behind the origin is measured
    // from the origin itself.
    if (along - reach > maxDistance) return false;
    const float nearest = std::max(along, 0.0f);
    const Vec3 offset = toCenter - ray.direction * nearest;
    return glm::dot(offset, offset) <= reach * reach;
}

inline float MaxAbs(const Vec3& v) {
    return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z)));
}

inline bool SphereShapeHit(const ColliderShape& shape, const Ray& ray, float maxDistance, float inflate,
                           RaycastHit& hit) {
    const WorldCapsule& c = shape.capsule;
    float t = 0.0f;
    if (!RaySphere(ray, c.a, c.radius + inflate, t) || t > maxDistance) return false;
    hit.distance = t;
    // With an inflation this is the centre of the swept sphere at contact, not a point on the
    // shape's own surface.
    hit.point = ray.origin + ray.direction * t;
    hit.normal = glm::normalize(hit.point - c.a);
    return true;
}

inline bool CapsuleShapeHit(const ColliderShape& shape, const Ray& ray, float maxDistance, float inflate,
                            RaycastHit& hit) {
    // A copy, so that the inflation never reaches the collider's stored shape.
    WorldCapsule c = shape.capsule;
    c.radius += inflate;
    float t = 0.0f;
    if (!RayCapsule(ray, c, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    const Vec3 axisPoint = glm::mix(c.a, c.b, SegmentPointParameter(c.a, c.b, hit.point));
    const Vec3 n = hit.point - axisPoint;
    // A hit point practically on the axis gives no direction to normalize, so the normal faces
    // back along the ray.
    hit.normal = glm::length(n) > kEpsilon ? glm::normalize(n) : -ray.direction;
    return true;
}

inline bool BoxShapeHit(const ColliderShape& box, const Ray& ray, float maxDistance, float inflate,
                        RaycastHit& hit) {
    // Starting the interval at 0 and maxDistance builds the range limit into the slab test:
    // entries behind the origin or too far away drop out.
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
            // Where the ray crosses the two faces of this axis. With e = 5, half = 1 and f = 1
            // these are 6 and 4, swapped to enter at 4 and leave at 6.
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
            // The ray runs parallel to this pair of faces and starts outside them, so it can never
            // come between them.
            return false;
        }
    }
    if (inside || hitAxis < 0) return false;
    hit.distance = tMin;
    hit.point = ray.origin + ray.direction * tMin;
    hit.normal = box.axes[hitAxis] * hitSign;
    return true;
}

}  // namespace ws::shapes
