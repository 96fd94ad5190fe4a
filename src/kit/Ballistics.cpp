/*
 * Places a bullet along its aim ray from a fixed speed and wind: PointAt lowers the straight line
 * by Drop and shifts it by Drift, both zero up to the zero range.
 */
#include "kit/Ballistics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ws::kit {

Ballistics::Ballistics(float muzzleSpeed, const Vec3& wind)
    : speed_(std::isfinite(muzzleSpeed) ? std::max(muzzleSpeed, kSlowestSpeed) : kSlowestSpeed),
      wind_(std::isfinite(wind.x) && std::isfinite(wind.z) ? Vec3(wind.x, 0.0f, wind.z) : Vec3(0.0f)) {}

float Ballistics::BeyondZero(float distance) const {
    return std::isfinite(distance) ? std::max(distance - kZeroRange, 0.0f) : 0.0f;
}

float Ballistics::Arrival(float distance) const {
    return BeyondZero(distance) / speed_;
}

float Ballistics::Drop(float distance) const {
    if (BeyondZero(distance) <= 0.0f) return 0.0f;
    // The barrel points up just enough to meet the line of sight at the zero range.
    const float flight = distance / speed_;
    // Zero at the zero range, so the path has no jump there. At speed 100 and distance 200, flight
    // is 2 s against 1 s to the zero range: 0.5 * 9.81 * 2 * 1 = 9.81 m.
    return 0.5f * kGravity * flight * (flight - kZeroRange / speed_);
}

Vec3 Ballistics::Drift(float distance, const Vec3& direction) const {
    // Removes the wind along the shot; this holds only for a unit direction.
    const Vec3 across = wind_ - direction * glm::dot(wind_, direction);
    return across * (kWindShare * Arrival(distance));
}

Vec3 Ballistics::PointAt(const Ray& aim, float distance) const {
    return aim.origin + aim.direction * distance - Vec3(0.0f, Drop(distance), 0.0f) +
           Drift(distance, aim.direction);
}

}  // namespace ws::kit
