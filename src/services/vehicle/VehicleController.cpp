#include "services/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace ws::services {

namespace {
// The sine of the car's lean towards its right side.
float SideSine(float sideGrade) {
    return sideGrade / std::sqrt(1.0f + sideGrade * sideGrade);
}
}  // namespace

Handle<VehicleController> VehicleController::instance;

void VehicleController::Awake() {
    instance = Handle<VehicleController>(this);
}

float VehicleController::Heading(const Transform& car) {
    const Vec3 forward = car.Forward();
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

void VehicleController::Update() {
    Rigidbody* rigidbody = body.TryGet();
    const float dt = Time::DeltaTime();
    if (!rigidbody || dt <= 0.0f) return;
    // The car is moved here, over the ground; the physics step must not carry it on.
    rigidbody->velocity = Vec3(0.0f);
    if (rigidbody->isKinematic) {
        speed_ = 0.0f;
        return;
    }
    Throttle(dt);
    const float steer = (Input::GetAction(InputAction::WalkRight) ? 1.0f : 0.0f) -
                        (Input::GetAction(InputAction::WalkLeft) ? 1.0f : 0.0f);
    // Steering bites only while the car rolls.
    const float turn = steer * steerDegreesPerSecond * dt * std::clamp(speed_ / 4.0f, -1.0f, 1.0f);
    Transform& car = rigidbody->transform();
    const float yaw = Heading(car) + turn;
    const float radians = glm::radians(yaw);
    const Vec3 next = car.Position() + Vec3(std::sin(radians), 0.0f, std::cos(radians)) * speed_ * dt;
    if (!CarGround::AnyGroundUnder(car.Position())) {
        car.SetPosition(Vec3(next.x, groundHeight, next.z));
        car.SetRotation(EulerDegrees(Vec3(0.0f, yaw, 0.0f)));
        return;
    }
    CarPose pose;
    if (!ground.Settle(next.x, next.z, yaw, edgeMargin, pose) || !CanStand(car, pose)) {
        speed_ = 0.0f;
        return;
    }
    car.SetPosition(pose.position);
    car.SetRotation(pose.rotation);
}

void VehicleController::Throttle(float dt) {
    const float throttle = (Input::GetAction(InputAction::WalkForward) ? 1.0f : 0.0f) -
                           (Input::GetAction(InputAction::WalkBack) ? 1.0f : 0.0f);
    if (throttle != 0.0f) {
        speed_ = std::clamp(speed_ + throttle * acceleration * dt, -maxSpeed * 0.3f, maxSpeed);
    } else {
        const float slow = std::min(std::abs(speed_), braking * 0.5f * dt);
        speed_ -= std::copysign(slow, speed_);
    }
}

bool VehicleController::CanStand(const Transform& car, const CarPose& pose) const {
    if (speed_ == 0.0f) return true;
    const float climb = speed_ > 0.0f ? pose.grade : -pose.grade;
    if (climb > std::tan(glm::radians(maxClimbDegrees))) return false;
    // A car already leaning too far may still drive out of it, never further in.
    const float lean = std::abs(SideSine(pose.sideGrade));
    if (lean > std::sin(glm::radians(maxSideDegrees)) && lean > std::abs(car.Right().y) + 1e-4f) return false;
    return !ObstacleAhead(pose);
}

bool VehicleController::ObstacleAhead(const CarPose& pose) const {
    if (obstacleLayers == 0) return false;
    // A sphere over the end of the car that leads: backing away from a trunk is free.
    const float reach = (ground.halfLength - ground.halfWidth) * (speed_ > 0.0f ? 1.0f : -1.0f);
    const Vec3 centre = pose.position + pose.rotation * Vec3(0.0f, ground.halfWidth, reach);
    for (Collider* collider :
         gameObject().GetRuntime().Physics().OverlapSphere(centre, ground.halfWidth, obstacleLayers))
        if (!collider->isTrigger && !collider->CarriesWalkers()) return true;
    return false;
}

}  // namespace ws::services
