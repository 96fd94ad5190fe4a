#pragma once
// Drives the car while enabled: W/S throttle and brake, A/D steer. A kinematic body
// (the car parked while the player walks) does not move.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Rigidbody;
}

namespace ws::services {

class VehicleController : public Component {
  public:
    static Handle<VehicleController> instance;

    void Awake() override;
    void Update() override;

    float Speed() const { return speed_; }

    Handle<Rigidbody> body;
    float maxSpeed = 16.0f;
    float acceleration = 6.0f;
    float braking = 12.0f;
    float steerDegreesPerSecond = 70.0f;
    float groundHeight = 0.0f;

  private:
    float speed_ = 0.0f;
};

}  // namespace ws::services
