#pragma once
// Vector types of the whole game. World axes: +X right, +Y up, +Z forward (a
// left-handed frame); a positive yaw turns right and a positive pitch looks down.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ws {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline Quat EulerDegrees(const Vec3& degrees) {
    return Quat(glm::radians(degrees));
}
inline Vec3 ToEulerDegrees(const Quat& q) {
    return glm::degrees(glm::eulerAngles(q));
}
}  // namespace ws
