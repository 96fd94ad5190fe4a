#include "front/MaterialEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Rendering.h"

namespace ws::front {

namespace {
// The gloss value advances 0.02 a second: a highlight crosses the surface every few seconds.
constexpr float kSheenFrequency = 60.0f;
constexpr float kSheenStrength = 0.35f;
// A dissolved corpse keeps a little colour and sinks by most of its size.
constexpr float kDissolvedBrightness = 0.35f;
constexpr float kDissolvedSink = 0.9f;

float Dissolve(const Material& material) {
    const auto found = material.floats.find("_TimeOffs");
    if (found == material.floats.end() || !std::isfinite(found->second)) return 1.0f;
    return std::clamp(found->second, 0.0f, 1.0f);
}
}  // namespace

Vec4 MaterialEffects::Shade(const Material& material, const Vec4& color) {
    Vec3 rgb(color);
    if (const auto gloss = material.floats.find("_GlossTime");
        gloss != material.floats.end() && std::isfinite(gloss->second)) {
        const float wave = std::max(0.0f, std::sin(gloss->second * kSheenFrequency));
        rgb *= 1.0f + kSheenStrength * wave * wave * wave * wave;
    }
    rgb *= kDissolvedBrightness + (1.0f - kDissolvedBrightness) * Dissolve(material);
    return Vec4(rgb, color.a);
}

float MaterialEffects::DissolveSink(const Material& material) {
    return (1.0f - Dissolve(material)) * kDissolvedSink;
}

}  // namespace ws::front
