/*
 * Settles the parked car once at its own x and z, keeping its heading; without ground under the
 * whole footprint it stays put.
 */
#include "services/vehicle/ParkedCarGround.h"

#include "engine/GameObject.h"
#include "services/vehicle/VehicleController.h"

namespace ws::services {

void ParkedCarGround::Start() {
    Transform& car = transform();
    CarPose pose;
    if (!ground.Settle(car.Position().x, car.Position().z, VehicleController::Heading(car), 0.0f, pose))
        return;
    car.SetPosition(pose.position);
    car.SetRotation(pose.rotation);
}

}  // namespace ws::services
