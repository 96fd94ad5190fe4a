#pragma once
// Drives the car while enabled: W/S throttle and brake, A/D steer. A kinematic body
// (the car parked while the player walks) does not move. The car rolls over the
// ground that carries walkers, its wheels on the slope; a slope too steep to climb,
// an obstacle ahead (on `obstacleLayers`) or the ground's edge stops it. Where no
// ground carries walkers (a flat run) it keeps to `groundHeight`.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/vehicle/CarGround.h"

namespace ws {
class Rigidbody;
class Transform;
}  // namespace ws

namespace ws::services {

class VehicleController : public Component {
  public:
    static Handle<VehicleController> instance;

    void Awake() override;
    void Update() override;

    float Speed() const { return speed_; }
    // The way the car's nose points, degrees about the vertical (0 = +Z).
    static float Heading(const Transform& car);

    Handle<Rigidbody> body;
    float maxSpeed = 16.0f;
    float acceleration = 6.0f;
    float braking = 12.0f;
    float steerDegreesPerSecond = 70.0f;
    float groundHeight = 0.0f;
    // The steepest slopes the car drives up, and across.
    float maxClimbDegrees = 28.0f;
    float maxSideDegrees = 32.0f;
    // How far inside the ground's edge the car stays (its chase camera rides behind it).
    float edgeMargin = 9.0f;
    std::uint32_t obstacleLayers = 0;
    CarGround ground;

  private:
    void Throttle(float dt);
    // Whether the car may stand at `pose`, reached from where it is now.
    bool CanStand(const Transform& car, const CarPose& pose) const;
    bool ObstacleAhead(const CarPose& pose) const;

    float speed_ = 0.0f;
};

}  // namespace ws::services
