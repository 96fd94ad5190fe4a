/*
 * Builds the light, fireball and smoke of a burst in code and animates them from a single age.
 * Spawn puts all three on one object tree and stores handles to them. Update then fades, scales
 * and hides each on its own clock, skipping a part whose handle is empty, and destroys the whole
 * tree at the end of the lifetime.
 */
#include "kit/ExplosionFlash.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace ws::kit {

namespace {
// Over 1 so the fire stays bright in the shade; its core is yellow, its lumps orange.
constexpr Color kFire{1.8f, 1.0f, 0.55f, 1.0f};
constexpr Color kSmoke{0.22f, 0.2f, 0.18f, 1.0f};

// Fast at first, slowing to a stop at 1: half the time already gives 0.75 of the way.
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

ExplosionFlash& ExplosionFlash::Spawn(Runtime& runtime, const Vec3& point, float radius) {
    ExplosionFlash* effect = nullptr;
    // The callback must have run by the time Instantiate returns, since effect is dereferenced
    // right after it.
    runtime.Instantiate([&](GameObject& object) {
        object.name = "Explosion";
        object.transform.SetPosition(point);
        effect = &object.AddComponent<ExplosionFlash>();
        // Even a zero radius gives a visible burst, and the light's range below is taken from this
        // raised value.
        effect->radius = std::max(0.5f, radius);
        auto& light = object.AddComponent<Light>();
        light.type = LightType::Point;
        light.color = Color{1.0f, 0.8f, 0.5f, 1.0f};
        light.intensity = 6.0f;
        light.range = effect->radius * 3.0f;
        light.shadows = LightShadows::None;
        effect->flash = Handle<Light>(light);

        GameObject& fire = runtime.CreateObject("Fireball", &object);
        auto& fireMesh = fire.AddComponent<MeshRenderer>();
        fireMesh.mesh = "explosion";
        fireMesh.material->name = "explosion_fire";
        fireMesh.material->color = kFire;
        fireMesh.castShadows = false;
        fire.transform.localScale = Vec3(0.3f);
        effect->fire = Handle<GameObject>(fire);

        GameObject& smoke = runtime.CreateObject("Smoke", &object);
        auto& smokeMesh = smoke.AddComponent<MeshRenderer>();
        smokeMesh.mesh = "smoke";
        smokeMesh.material->name = "explosion_smoke";
        smokeMesh.material->color = kSmoke;
        smokeMesh.castShadows = false;
        smoke.transform.localScale = Vec3(0.2f);
        effect->smoke = Handle<GameObject>(smoke);
    });
    return *effect;
}

void ExplosionFlash::Update() {
    age_ += Time::DeltaTime();
    if (Light* light = flash.TryGet()) {
        // The lower bound on the duration avoids dividing by zero when it is set to 0.
        const float t = std::clamp(age_ / std::max(flashSeconds, 0.01f), 0.0f, 1.0f);
        light->intensity = 6.0f * (1.0f - t);
        if (t >= 1.0f) light->SetEnabled(false);
    }
    if (GameObject* ball = fire.TryGet()) {
        const float t = std::clamp(age_ / std::max(fireSeconds, 0.01f), 0.0f, 1.0f);
        // The fireball swells to about half the damage radius and then sinks into the smoke.
        const float size = radius * 0.5f * OutQuad(std::min(1.0f, t * 2.5f)) * (1.0f - 0.6f * t * t);
        ball->transform.localScale = Vec3(std::max(0.05f, size));
        if (t >= 1.0f) ball->SetActive(false);
    }
    if (GameObject* cloud = smoke.TryGet()) {
        const float t = std::clamp(age_ / std::max(lifetime, 0.01f), 0.0f, 1.0f);
        cloud->transform.localScale = Vec3(0.2f + radius * 0.6f * OutQuad(t));
        // Local to the burst's object, so the cloud climbs from the burst point: 3.5 units at the
        // end for radius 7.
        cloud->transform.localPosition = Vec3(0.0f, radius * 0.5f * t, 0.0f);
    }
    if (age_ >= lifetime && !gameObject().IsDestroyRequested())
        gameObject().GetRuntime().Destroy(gameObject());
}

}  // namespace ws::kit
