#include "services/vehicle/ChaseCamera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "services/vehicle/CarGround.h"
#include "services/vehicle/VehicleController.h"

namespace ws::services {

namespace {
// Points along the line of sight, as fractions of the way from the car to the camera.
constexpr std::array<float, 4> kSightSamples{0.25f, 0.5f, 0.75f, 1.0f};
}  // namespace

void ChaseCamera::LateUpdate() {
    GameObject* followed = car.TryGet();
    if (!followed) return;
    const Quat heading = EulerDegrees(Vec3(0.0f, VehicleController::Heading(followed->transform), 0.0f));
    const Vec3 target = followed->transform.Position() + Vec3(0.0f, lookHeight, 0.0f);
    Vec3 eye = followed->transform.Position() + heading * offset;
    eye.y = LiftedHeight(eye, target);
    transform().SetPosition(eye);
    transform().LookAt(target);
}

float ChaseCamera::LiftedHeight(const Vec3& eye, const Vec3& target) const {
    float height = eye.y;
    for (float along : kSightSamples) {
        const Vec3 point = glm::mix(target, eye, along);
        float ground = 0.0f;
        if (!CarGround::HeightUnder(point.x, point.z, ground)) continue;
        const float room = along < 1.0f ? sightClearance : clearance;
        // The height the eye needs for this point of the line to clear the ground.
        height = std::max(height, (ground + room - (1.0f - along) * target.y) / along);
    }
    return height;
}

}  // namespace ws::services
