#pragma once
// The car's chase camera: behind and above the car, turned with the car's heading
// but not with its pitch or lean, looking at a point over the car, and lifted so
// that neither it nor its line of sight to the car dips into the ground.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws::services {

class ChaseCamera : public Component {
  public:
    void LateUpdate() override;

    Handle<GameObject> car;
    Vec3 offset{0.0f, 3.2f, -7.5f};
    float lookHeight = 1.6f;
    // Room kept between the ground and the camera, and its line of sight.
    float clearance = 1.0f;
    float sightClearance = 0.4f;

  private:
    float LiftedHeight(const Vec3& eye, const Vec3& target) const;
};

}  // namespace ws::services
