/*
 * Start takes the light's own intensity as the first starting point, and each physics step
 * interpolates from there to the target by elapsed time.
 */
#include "game/presentation/LightFlicker.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

void LightFlicker::Start() {
    _lt = GetComponent<Light>();
    _lastIntensity = _lt->intensity;
    FixedUpdate();
}

void LightFlicker::FixedUpdate() {
    Light& light = *_lt;
    _timePassed += Time::FixedDeltaTime();
    // An approach of no length arrives at once (and never divides by zero).
    const float progress =
        AccelerateTime > 0.0f ? std::clamp(_timePassed / AccelerateTime, 0.0f, 1.0f) : 1.0f;
    // Going from 0.6 to 1.0, 0.075 s of a 0.15 s approach gives progress 0.5 and intensity 0.8.
    light.intensity = _lastIntensity + progress * (_targetIntensity - _lastIntensity);
    if (std::abs(static_cast<double>(light.intensity) - static_cast<double>(_targetIntensity)) < Tolerance) {
        // The next glide starts from the value just reached, so the light does not jump when the
        // target changes.
        _lastIntensity = light.intensity;
        _targetIntensity = Random::Range(MinLightIntensity, MaxLightIntensity);
        _timePassed = 0.0f;
    }
}

}  // namespace ws::game
