/*
 * Creates a coloured sphere at an impact point, swells it over its lifetime and then destroys it.
 */
#include "kit/ImpactPuff.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace ws::kit {

namespace {
constexpr Color kDust{0.78f, 0.7f, 0.55f, 1.0f};
constexpr Color kBlood{0.45f, 0.05f, 0.04f, 1.0f};
}  // namespace

ImpactPuff& ImpactPuff::Spawn(Runtime& runtime, const Vec3& point, bool flesh) {
    ImpactPuff* puff = nullptr;
    runtime.Instantiate([&](GameObject& object) {
        object.name = "ImpactPuff";
        object.transform.SetPosition(point);
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = "sphere";
        mesh.material->name = "impact";
        mesh.material->color = flesh ? kBlood : kDust;
        puff = &object.AddComponent<ImpactPuff>();
        // Sized here as well, so the sphere doesn't stand at its unscaled size before the first
        // Update.
        object.transform.localScale = Vec3(puff->startSize);
    });
    return *puff;
}

void ImpactPuff::Update() {
    age_ += Time::DeltaTime();
    // Clamped so that a long last frame can't carry the swell past its end; the lower bound keeps
    // a zero lifetime from dividing by zero.
    const float t = std::clamp(age_ / std::max(lifetime, 0.01f), 0.0f, 1.0f);
    // Fast at first, then hanging: an out-quad swell.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through its life the default puff has done 75% of its growth: 0.12 + 0.43 x 0.75,
    // about 0.44.
    transform().localScale = Vec3(startSize + (endSize - startSize) * eased);
    if (t >= 1.0f && !gameObject().IsDestroyRequested()) gameObject().GetRuntime().Destroy(gameObject());
}

}  // namespace ws::kit
