#pragma once
// How the car stands on the ground: its underside sampled on a grid over its
// footprint, tilted to the slope under its wheels and lifted until no sample lies
// below the ground. A footprint that reaches off every ground (past a landscape's
// edge) has nowhere to stand.
#include "engine/Math.h"

namespace ws::services {

struct CarPose {
    Vec3 position{0.0f};  // the middle of the underside
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Metres of rise per metre along the car's nose and along its right side.
    float grade = 0.0f;
    float sideGrade = 0.0f;
};

class CarGround {
  public:
    // The height of the ground that carries walkers under (x, z); false where none does.
    static bool HeightUnder(float x, float z, float& height);
    // True where some ground carries walkers at all (a landscape, not a flat run).
    static bool AnyGroundUnder(const Vec3& position);

    // The car at (x, z) with its nose towards `yawDegrees`, resting on the ground.
    // False when part of the footprint, widened by `margin`, has no ground under it.
    bool Settle(float x, float z, float yawDegrees, float margin, CarPose& pose) const;

    float halfWidth = 1.0f;
    float halfLength = 2.2f;
};

}  // namespace ws::services
