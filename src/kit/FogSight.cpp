/*
 * Turns the current fog settings into the distance at which only kHidesBelow of an object's colour
 * is left. HidingDistance inverts the formula of the active fog mode, stretched by SkyScale. One
 * instance per runtime, kept in its context, remembers the sky between calls.
 */
#include "kit/FogSight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Sky.h"

namespace ws::kit {

FogSight& FogSight::Of(Runtime& runtime) {
    if (auto* sight = runtime.Context().Find<FogSight>()) return *sight;
    return runtime.Context().Install(std::make_shared<FogSight>(runtime));
}

float FogSight::SkyScale() {
    // A scene's sky comes with the scene: once found it is kept until the next load.
    const bool stale = loads_ != runtime_.SceneLoadCount() || (!sky_ && epoch_ != runtime_.StructureEpoch());
    // Both counters are stored even when no sky turns up, so a scene without one is searched again
    // only after its structure changes.
    if (stale) {
        epoch_ = runtime_.StructureEpoch();
        loads_ = runtime_.SceneLoadCount();
        sky_ = Handle<Sky>();
        for (Sky* sky : runtime_.FindComponents<Sky>(true)) sky_ = Handle<Sky>(sky);
    }
    // The drawing takes the last sky shown; one switched off thins nothing.
    const Sky* sky = sky_.TryGet();
    return sky && sky->IsActiveAndEnabled() ? std::max(sky->fogDistanceScale, 0.01f) : 1.0f;
}

float FogSight::HidingDistance() {
    const RenderSettingsState& render = RenderSettings();
    constexpr float kClear = std::numeric_limits<float>::infinity();
    if (!render.fog) return kClear;
    const float scale = SkyScale();
    switch (render.fogMode) {
        case FogMode::Linear: {
            const float start = render.fogStartDistance * scale, end = render.fogEndDistance * scale;
            // Fog from 50 to 150 at scale 1 hides at 150 - 0.2 * 100 = 130.
            return end - kHidesBelow * std::max(end - start, 0.0f);
        }
        case FogMode::Exponential:
            // Solves exp(-density * d / scale) = kHidesBelow; density 0.01 at scale 1 gives about
            // 161.
            return render.fogDensity > 0.0f ? -std::log(kHidesBelow) * scale / render.fogDensity : kClear;
        case FogMode::ExponentialSquared:
            return render.fogDensity > 0.0f ? std::sqrt(-std::log(kHidesBelow)) * scale / render.fogDensity
                                            : kClear;
    }
    return kClear;
}

}  // namespace ws::kit
