#pragma once
// Vector types of the whole game. World axes: +X right, +Y up, +Z forward (a
// left-handed frame); a positive yaw turns right and a positive pitch looks down.
#define GLM_FORCE_SILENT_WARNINGS
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Non-zero when two values' bits differ, eight bytes at a time and without branches.
// Kept copies of plain fields are checked by bits, not values: a -0 for a 0, or a
// NaN written again, counts as a change.
template <class T>
std::uint64_t BitsDiffer(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    const char* x = reinterpret_cast<const char*>(&a);
    const char* y = reinterpret_cast<const char*>(&b);
    std::uint64_t differ = 0;
    std::size_t at = 0;
    for (; at + 8 <= sizeof(T); at += 8) {
        std::uint64_t u = 0, v = 0;
        std::memcpy(&u, x + at, 8);
        std::memcpy(&v, y + at, 8);
        differ |= u ^ v;
    }
    if constexpr (sizeof(T) % 8 != 0) {
        std::uint32_t u = 0, v = 0;
        std::memcpy(&u, x + at, 4);
        std::memcpy(&v, y + at, 4);
        differ |= u ^ v;
    }
    return differ;
}
template <class T>
bool SameBits(const T& a, const T& b) {
    return BitsDiffer(a, b) == 0;
}
}  // namespace ws
