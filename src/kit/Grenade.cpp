/*
 * Moves a thrown grenade by its own simple physics and sets off its explosion. Spawn copies the
 * throw's settings into the component; each Update with time passing then flies one step and burns
 * the fuse, so the burst happens where that last step ended. Burst deals the damage, leaves the
 * flash and destroys the object.
 */
#include "kit/Grenade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/Explosion.h"
#include "kit/ExplosionFlash.h"
#include "kit/Weapon.h"

namespace ws::kit {

namespace {
constexpr float kBodyRadius = 0.06f;
// Speed kept at each bounce, and the rolling friction per second.
constexpr float kBounce = 0.3f;
constexpr float kRollingDrag = 3.0f;
}  // namespace

Grenade& Grenade::Spawn(Runtime& runtime, const Throw& settings, GameObject* thrower) {
    Grenade* grenade = nullptr;
    runtime.Instantiate([&](GameObject& object) {
        object.name = "Grenade";
        object.transform.SetPosition(settings.from);
        object.AddComponent<MeshRenderer>().mesh = "grenade";
        grenade = &object.AddComponent<Grenade>();
        grenade->velocity = settings.velocity;
        grenade->fuseSeconds = settings.fuseSeconds;
        grenade->radius = settings.radius;
        grenade->damage = settings.damage;
        grenade->byPlayer = settings.byPlayer;
        if (thrower) grenade->thrower = Handle<GameObject>(*thrower);
    });
    return *grenade;
}

void Grenade::Update() {
    if (burst_) return;
    const float dt = Time::DeltaTime();
    // With the clock stopped there is no step to fly and no fuse to burn.
    if (dt <= 0.0f) return;
    Fly(dt);
    fuseSeconds -= dt;
    if (fuseSeconds <= 0.0f) Burst();
}

void Grenade::Fly(float dt) {
    velocity.y -= gravity * dt;
    const Vec3 from = transform().Position();
    Vec3 position = from + velocity * dt;
    // Crates, tents and trucks stop it: it bounces back off what it strikes. The
    // thrower's own body (the player layer) does not.
    const Vec3 step = position - from;
    const float length = glm::length(step);
    RaycastHit hit;
    // A near-zero step is skipped because the ray's direction divides by its length. The ray
    // reaches one body radius further than the step, so the surface stops the grenade's skin, not
    // its centre.
    if (length > 1e-5f &&
        gameObject().GetRuntime().Physics().Raycast(Ray{from, step / length}, hit, length + kBodyRadius,
                                                    ~(1u << Weapon::kPlayerLayer), TriggerQuery::Ignore)) {
        Vec3 normal = glm::length(hit.normal) > 1e-4f ? glm::normalize(hit.normal) : -step / length;
        if (glm::dot(normal, step) > 0.0f) normal = -normal;  // always back towards where it came from
        // Mirrors the velocity about the surface and keeps 30% of it: 10 straight into a wall
        // comes back as 3.
        velocity = (velocity - 2.0f * glm::dot(velocity, normal) * normal) * kBounce;
        position = hit.point + normal * kBodyRadius;
    }
    const float floor = groundHeight + kBodyRadius;
    if (position.y <= floor) {
        position.y = floor;
        if (velocity.y < 0.0f) velocity.y = -velocity.y * kBounce;
        // Ends the bouncing: landing at 4 leaves the ground at 1.2, but landing at 1.5 would leave
        // at 0.45 and becomes 0.
        if (velocity.y < 0.5f) velocity.y = 0.0f;
        // A frame of 0.02 seconds keeps 94% of the rolling speed; the clamp stops a frame longer
        // than a third of a second from reversing it.
        const float keep = std::max(0.0f, 1.0f - kRollingDrag * dt);
        velocity.x *= keep;
        velocity.z *= keep;
    }
    transform().SetPosition(position);
}

void Grenade::Burst() {
    // Set first, so an Update that still comes after the destroy request returns at once.
    burst_ = true;
    const Vec3 center = transform().Position();
    GameObject* by = thrower.TryGet();
    // If the thrower is gone the attacker is null, and the NPCs hit are alerted to the burst's
    // centre instead.
    receiversHit_ = Explode(center, radius, damage, by ? &by->transform : nullptr, byPlayer);
    ExplosionFlash::Spawn(gameObject().GetRuntime(), center, radius);
    gameObject().GetRuntime().Destroy(gameObject());
}

}  // namespace ws::kit
