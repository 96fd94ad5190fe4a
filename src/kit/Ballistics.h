#pragma once
// A bullet's flight for the players who want it. The glass is zeroed at
// kZeroRange: up to there a shot is instant and goes where the reticle points, as
// with the flight off. Beyond, the bullet arrives (distance - kZeroRange) / speed
// seconds after the shot, falls below the line of sight by what gravity does in
// its time of flight less what the zeroing allows for, and the crosswind pushes it
// sideways by a share of the wind's speed for the time past the zero range. No
// drag: the bullet keeps its speed, which keeps the tables easy to learn.
#include "engine/Math.h"
#include "engine/Rendering.h"

namespace ws::kit {

class Ballistics {
  public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kZeroRange = 100.0f;
    // How much of the crosswind's speed the bullet takes on sideways.
    static constexpr float kWindShare = 0.2f;
    static constexpr float kSlowestSpeed = 100.0f;

    // Speeds below kSlowestSpeed (or not a number) count as kSlowestSpeed; the wind is in
    // metres per second, its height ignored.
    Ballistics(float muzzleSpeed, const Vec3& wind);

    float Speed() const { return speed_; }
    const Vec3& Wind() const { return wind_; }
    // Seconds after the shot the bullet has flown this far.
    float Arrival(float distance) const;
    // Metres below the line of sight at that distance.
    float Drop(float distance) const;
    // The wind's sideways push at that distance, for a shot along a unit direction.
    Vec3 Drift(float distance, const Vec3& direction) const;
    // Where the bullet is once it has flown `distance` along a shot aimed down `aim`.
    Vec3 PointAt(const Ray& aim, float distance) const;

  private:
    float BeyondZero(float distance) const;

    float speed_;
    Vec3 wind_;
};

}  // namespace ws::kit
