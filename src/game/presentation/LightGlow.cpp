/*
 * LateUpdate scales the lit colour by the light's state after the frame's updates, leaving alpha
 * alone.
 */
#include "game/presentation/LightGlow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace ws::game {

void LightGlow::LateUpdate() {
    const Light& light = *source;
    // An intensity of 2 counts as 1.5.
    const float factor = light.IsActiveAndEnabled() ? std::clamp(light.intensity, 0.0f, 1.5f) : kDullFactor;
    glow->material->color = Color{lit.r * factor, lit.g * factor, lit.b * factor, lit.a};
}

}  // namespace ws::game
