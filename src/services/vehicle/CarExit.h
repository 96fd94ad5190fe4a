#pragma once
// Where a player getting out of the car stands: on the ground beside it, at the
// first of a few spots (the driver's door, the other door, behind, in front, then
// farther out) where a body fits without a tree, a rock or the car in the way.
#include "engine/Math.h"

namespace ws {
class GameObject;
class Transform;
}  // namespace ws

namespace ws::services {

class CarExit {
  public:
    // `rider` is the player's own object, whose colliders are no obstacle to him;
    // `flatHeight` is the height to stand at where no ground carries walkers.
    static Vec3 Spot(const Transform& car, const GameObject& rider, float flatHeight);
    static bool Fits(const Vec3& feet, const GameObject& rider);

    // From the car's middle to the driver's door, sideways.
    static constexpr float kDoorOffset = 2.0f;
};

}  // namespace ws::services
