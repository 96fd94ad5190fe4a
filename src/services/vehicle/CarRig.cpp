/*
 * Builds two cars at the same position: the drivable one under a holder with its controller,
 * camera and canvas, and a parked one with a trigger zone as its child. The holder ends up
 * inactive and the parked car is left showing. The returned rig carries handles to the parts,
 * through which other code can swap the two.
 */
#include "services/vehicle/CarRig.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/vehicle/ChaseCamera.h"
#include "services/vehicle/ParkedCarGround.h"
#include "services/vehicle/VehicleController.h"

namespace ws::services {

namespace {
// Half the height of 1.6, so the box's bottom lies at the object's origin, the underside that
// CarGround places on the ground.
const Vec3 kCarBoxCenter(0.0f, 0.8f, 0.0f);
// Width and length are twice CarGround's default halfWidth and halfLength; change them together or
// the collider and the sampled footprint no longer match.
const Vec3 kCarBoxSize(2.0f, 1.6f, 4.4f);

// The car as it stands while nobody drives it. A trigger takes contacts only with a
// body on one side, and the player's has none: the parked car carries a kinematic one.
void BuildParkedCar(Runtime& runtime, CarRig& rig, const Vec3& position) {
    // Created without the holder as parent, so hiding the holder does not hide the parked car too.
    GameObject& parked = runtime.CreateObject("ParkedCar");
    parked.transform.SetPosition(position);
    parked.AddComponent<MeshRenderer>().mesh = "car";
    auto& box = parked.AddComponent<BoxCollider>();
    box.center = kCarBoxCenter;
    box.size = kCarBoxSize;
    parked.AddComponent<Rigidbody>().isKinematic = true;
    parked.AddComponent<ParkedCarGround>();
    rig.parked = Handle<GameObject>(parked);

    GameObject& region = runtime.CreateObject("CarRegion", &parked);
    auto& zone = region.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.center = Vec3(0.0f, 1.5f, 0.0f);
    // 7.2 wide and 9.6 long: the zone reaches 3.6 sideways from the car's middle, past the door
    // spot at 2.0.
    zone.size = Vec3(kCarBoxSize.x + 2.0f * kCarRegionMargin, 3.0f, kCarBoxSize.z + 2.0f * kCarRegionMargin);
    // The car's own body is no visitor of its zone.
    runtime.Physics().IgnoreCollision(box, zone);
    rig.region = Handle<GameObject>(region);
}
}  // namespace

CarRig BuildCarRig(Runtime& runtime, GameObject* parent, const Vec3& position) {
    CarRig rig;
    GameObject& holder = runtime.CreateObject("VehicleKit", parent);
    holder.transform.SetPosition(position);
    rig.parent = Handle<GameObject>(holder);

    GameObject& car = runtime.CreateObject("Car", &holder);
    car.AddComponent<MeshRenderer>().mesh = "car";
    auto& box = car.AddComponent<BoxCollider>();
    box.center = kCarBoxCenter;
    box.size = kCarBoxSize;
    auto& body = car.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& controller = car.AddComponent<VehicleController>();
    controller.body = Handle<Rigidbody>(body);
    controller.SetEnabled(false);
    rig.car = Handle<GameObject>(car);
    rig.body = Handle<Rigidbody>(body);
    rig.controller = Handle<VehicleController>(controller);

    GameObject& cameraObject = runtime.CreateObject("VehicleCamera", &car);
    // The same values as ChaseCamera's default offset, which takes over the placing once its
    // LateUpdate runs.
    cameraObject.transform.localPosition = Vec3(0.0f, 3.2f, -7.5f);
    cameraObject.transform.SetLocalEulerAngles(Vec3(12.0f, 0.0f, 0.0f));
    // Over the player's camera, should both ever be on at once.
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = 1.0f;
    cameraObject.AddComponent<ChaseCamera>().car = Handle<GameObject>(car);
    rig.camera = Handle<Camera>(camera);

    GameObject& canvas = runtime.CreateObject("VehicleCanvas", &holder);
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    canvas.AddComponent<RectTransform>().Fill();
    rig.canvas = Handle<GameObject>(canvas);

    // Takes the car, its camera and its canvas out of play together, as all of them hang below the
    // holder.
    holder.SetActive(false);
    BuildParkedCar(runtime, rig, position);
    return rig;
}

}  // namespace ws::services
