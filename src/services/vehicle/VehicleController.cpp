/*
 * Turns held keys into a signed speed, then into a heading and a velocity for the rigid body.
 * Steering scales with speed, reaching its full rate at 4 units per second and reversing when the
 * car rolls backwards.
 */
#include "services/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace ws::services {

Handle<VehicleController> VehicleController::instance;

void VehicleController::Awake() {
    instance = Handle<VehicleController>(this);
}

void VehicleController::Update() {
    Rigidbody* rigidbody = body.TryGet();
    const float dt = Time::DeltaTime();
    if (!rigidbody || dt <= 0.0f) return;
    if (rigidbody->isKinematic) {
        // Clearing the speed here makes the car start from rest once its body stops being
        // kinematic.
        speed_ = 0.0f;
        rigidbody->velocity = Vec3(0.0f);
        return;
    }
    const float throttle = (Input::GetKey("W") ? 1.0f : 0.0f) - (Input::GetKey("S") ? 1.0f : 0.0f);
    const float steer = (Input::GetKey("D") ? 1.0f : 0.0f) - (Input::GetKey("A") ? 1.0f : 0.0f);
    if (throttle != 0.0f) {
        // Reverse is capped at 30% of the top speed, 4.8 against 16.
        speed_ = std::clamp(speed_ + throttle * acceleration * dt, -maxSpeed * 0.3f, maxSpeed);
    } else {
        // Coasting slows at half the braking rate; the min stops it at zero instead of swinging
        // into reverse.
        const float slow = std::min(std::abs(speed_), braking * 0.5f * dt);
        speed_ -= std::copysign(slow, speed_);
    }
    // Steering bites only while the car rolls.
    const float turn = steer * steerDegreesPerSecond * dt * std::clamp(speed_ / 4.0f, -1.0f, 1.0f);
    Transform& car = rigidbody->transform();
    car.Rotate(Vec3(0.0f, turn, 0.0f));
    Vec3 forward = car.Forward();
    forward.y = 0.0f;
    // Normalizing a vector of almost no length would divide by about zero.
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    rigidbody->velocity = forward * speed_;
    Vec3 position = car.Position();
    position.y = groundHeight;
    car.SetPosition(position);
}

}  // namespace ws::services
