/*
 * Recolours every listed image each frame from one shared sine wave, so the pulsing ones stay in
 * step.
 */
#include "game/menus/LevelBlink.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/Ui.h"

namespace ws::game {

void LevelBlink::Update() {
    const float phase = Time::RealtimeSinceStartup() * kPulsesPerSecond * 2.0f * std::numbers::pi_v<float>;
    // Maps the sine's -1 to 1 onto 0 to 1: 0 gives normal, 0.5 the midpoint, 1 bright.
    const float t = 0.5f + 0.5f * std::sin(phase);
    for (Handle<Image>& handle : images) {
        Image& image = *handle;
        image.color = image.material == material
                          ? Color{normal.r + (bright.r - normal.r) * t, normal.g + (bright.g - normal.g) * t,
                                  normal.b + (bright.b - normal.b) * t, 1.0f}
                          : normal;
    }
}

}  // namespace ws::game
