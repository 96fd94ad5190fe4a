/*
 * Picks the point where the rider's feet go after leaving the car. Spot turns each entry of the
 * table from the car's frame into the world, looks up the ground there and asks Fits whether the
 * body has room; the first spot that passes both wins. If none does, the driver's door is used
 * even though something blocks it.
 */
#include "services/vehicle/CarExit.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "services/vehicle/CarGround.h"
#include "services/vehicle/VehicleController.h"

namespace ws::services {

namespace {
// Spots round the car in its own frame (sideways, along; the driver sits on the left),
// nearest first. The first rings lie inside the parked car's zone.
constexpr float kDoor = CarExit::kDoorOffset;
constexpr std::array<Vec2, 16> kSpots{{{-kDoor, 0.0f},
                                       {kDoor, 0.0f},
                                       {-kDoor, -1.6f},
                                       {-kDoor, 1.6f},
                                       {kDoor, -1.6f},
                                       {kDoor, 1.6f},
                                       {0.0f, -3.4f},
                                       {0.0f, 3.4f},
                                       {-3.2f, 0.0f},
                                       {3.2f, 0.0f},
                                       {-3.2f, -2.4f},
                                       {3.2f, 2.4f},
                                       {-5.0f, 0.0f},
                                       {5.0f, 0.0f},
                                       {0.0f, -6.5f},
                                       {0.0f, 6.5f}}};
// The player's body as two spheres up its height.
constexpr float kBodyRadius = 0.45f;
// With the radius of 0.45 the spheres cover 0.05 to 0.95 and 0.9 to 1.8 above the feet,
// overlapping slightly so no gap is left between them.
constexpr std::array<float, 2> kBodyHeights{0.5f, 1.35f};

// Climbs from the object itself through its parents, so colliders on the rider's child objects
// count as his own.
bool BelongsTo(const GameObject& object, const GameObject& owner) {
    for (const GameObject* at = &object; at; at = at->Parent())
        if (at == &owner) return true;
    return false;
}
}  // namespace

bool CarExit::Fits(const Vec3& feet, const GameObject& rider) {
    const PhysicsWorld& physics = rider.GetRuntime().Physics();
    for (float height : kBodyHeights)
        for (Collider* collider : physics.OverlapSphere(feet + Vec3(0.0f, height, 0.0f), kBodyRadius))
            if (!collider->isTrigger && !collider->CarriesWalkers() &&
                !BelongsTo(collider->gameObject(), rider))
                return false;
    return true;
}

Vec3 CarExit::Spot(const Transform& car, const GameObject& rider, float flatHeight) {
    // Only the heading is used, so a car tilted on a slope still gets spots measured level. At yaw
    // 90 forward is +X and right is -Z, which puts the driver's door 2 towards +Z.
    const float yaw = glm::radians(VehicleController::Heading(car));
    const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const bool onGround = CarGround::AnyGroundUnder(car.Position());
    // A failed ground lookup leaves the lowest float in feet.y, so a caller must not use that
    // height.
    auto feetAt = [&](const Vec2& spot, Vec3& feet) {
        feet = car.Position() + right * spot.x + forward * spot.y;
        feet.y = flatHeight;
        return !onGround || CarGround::HeightUnder(feet.x, feet.z, feet.y);
    };
    Vec3 feet(0.0f);
    for (const Vec2& spot : kSpots)
        if (feetAt(spot, feet) && Fits(feet, rider)) return feet;
    // Hemmed in all round: at the door, on the ground at least.
    if (!feetAt(kSpots.front(), feet)) feet.y = car.Position().y;
    return feet;
}

}  // namespace ws::services
