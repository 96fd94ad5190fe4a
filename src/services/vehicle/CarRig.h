#pragma once
// The vehicle kit's objects: a parent object holding the drivable car (mesh, box
// collider, rigid body, controller), its chase camera and its canvas. The rig is
// built hidden with a kinematic body and a disabled controller. While it is hidden
// a parked car stands in for it where the drivable one was left, with the zone
// round it in which a player on foot may get in.
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Camera;
class Canvas;
class GameObject;
class Rigidbody;
class Runtime;
}  // namespace ws

namespace ws::services {

class VehicleController;

struct CarRig {
    Handle<GameObject> parent;  // the vehicle kit's parent object
    Handle<GameObject> car;
    Handle<Camera> camera;
    Handle<GameObject> canvas;
    Handle<VehicleController> controller;
    Handle<Rigidbody> body;
    Handle<GameObject> parked;  // shown while the player walks
    Handle<GameObject> region;  // the trigger round the parked car
};

// Half the zone's width and length beyond the car's own: room for a player stepping
// out of the driver's door to stand inside it.
inline constexpr float kCarRegionMargin = 2.6f;

CarRig BuildCarRig(Runtime& runtime, GameObject* parent, const Vec3& position);

}  // namespace ws::services
