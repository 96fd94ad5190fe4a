#pragma once
// The vehicle kit's objects: a parent object holding the drivable car (mesh, box
// collider, rigid body, controller), its chase camera and its canvas. The rig is
// built hidden with a kinematic body and a disabled controller, as a parked car.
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
};

CarRig BuildCarRig(Runtime& runtime, GameObject* parent, const Vec3& position);

}  // namespace ws::services
