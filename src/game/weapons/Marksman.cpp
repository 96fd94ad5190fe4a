/*
 * Derives a repeatable wind from a level number and words it for a player looking a given way,
 * alongside the check of the stored switch. No state is kept between calls: WindFor returns a
 * level vector, and Readout drops the height of both its vectors before comparing them.
 */
#include "game/weapons/Marksman.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/ProgressStore.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
// Within this share of the speed across the view, the wind counts as along it.
constexpr float kAlongShare = 0.35f;
}  // namespace

bool Marksman::On(const ProgressStore& store) {
    return store.GetInt(keys::Marksman, 0) == 1;
}

Vec3 Marksman::WindFor(int level) {
    // Unsigned so that any level number wraps without overflow.
    const auto n = static_cast<unsigned>(level);
    // The remainder is 0 to 6, so the speed is a whole 1 to 7 m/s. Level 1 gives 6 m/s at 67
    // degrees, measured from +z towards +x.
    const float speed = 1.0f + static_cast<float>((n * 5u) % 7u);
    const float heading = static_cast<float>((n * 67u) % 360u) * kDegrees;
    return Vec3(std::sin(heading), 0.0f, std::cos(heading)) * speed;
}

std::string Marksman::Readout(const Vec3& wind, const Vec3& lookForward) {
    const Vec3 flatWind(wind.x, 0.0f, wind.z);
    const float speed = glm::length(flatWind);
    char figure[32];
    std::snprintf(figure, sizeof figure, "WIND %.1f m/s", static_cast<double>(speed));
    Vec3 forward(lookForward.x, 0.0f, lookForward.z);
    // A look straight up or down leaves no length to normalize, and a near-still wind has no side
    // worth naming, so both return the bare figure.
    if (speed < 0.05f || glm::length(forward) < 1e-4f) return figure;
    forward = glm::normalize(forward);
    // Looking along +z makes this +x. Wind (3, 0, 4) then has speed 5 and 3 across, above 0.35 * 5
    // = 1.75, so it reads "WIND 5.0 m/s >>".
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const float across = glm::dot(flatWind, right);
    if (std::abs(across) < kAlongShare * speed)
        return std::string(figure) + (glm::dot(flatWind, forward) < 0.0f ? " FROM AHEAD" : " FROM BEHIND");
    return across > 0.0f ? std::string(figure) + " >>" : "<< " + std::string(figure);
}

}  // namespace ws::game
