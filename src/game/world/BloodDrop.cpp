/*
 * Builds each drop as a flattened sphere, then ages it on frame time: Spawn fills in the values
 * Update reads, and Update slides the object, narrows it and finally has the runtime destroy it.
 */
#include "game/world/BloodDrop.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace ws::game {

namespace {
constexpr Color kBlood{0.36f, 0.03f, 0.03f, 1.0f};
constexpr float kThickness = 0.05f;
// The last part of its life it shrinks away.
constexpr float kFadeSeconds = 2.0f;
}  // namespace

BloodDrop& BloodDrop::Spawn(Runtime& runtime, const Vec3& point, float size, float lifetime,
                            const Vec3& slide) {
    // Filled inside the callback, which must therefore have run by the time Instantiate returns,
    // as the pointer is dereferenced below.
    BloodDrop* drop = nullptr;
    runtime.Instantiate([&](GameObject& object) {
        object.name = "BloodDrop";
        object.transform.SetPosition(point);
        object.transform.localScale = Vec3(size, kThickness, size);
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = "sphere";
        mesh.castShadows = false;
        mesh.material->name = "blood";
        mesh.material->color = kBlood;
        drop = &object.AddComponent<BloodDrop>();
        drop->size = size;
        drop->lifetime = lifetime;
        drop->slide = slide;
    });
    return *drop;
}

void BloodDrop::Update() {
    const float dt = Time::DeltaTime();
    age_ += dt;
    if (slide != Vec3(0.0f)) transform().SetPosition(transform().Position() + slide * dt);
    const float left = lifetime - age_;
    if (left <= 0.0f) {
        if (!gameObject().IsDestroyRequested()) gameObject().GetRuntime().Destroy(gameObject());
        return;
    }
    // Stays at 1 until two seconds are left: with one second left a 0.2 drop is 0.1 wide. A
    // lifetime under two seconds never shows full size after its first update.
    const float shrink = std::clamp(left / kFadeSeconds, 0.0f, 1.0f);
    transform().localScale = Vec3(size * shrink, kThickness, size * shrink);
}

}  // namespace ws::game
