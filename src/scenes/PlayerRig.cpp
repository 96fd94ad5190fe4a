/*
 * Builds a complete player hierarchy straight into the scene and returns handles to its main
 * objects and components, so that a level can reach them without searching. The root carries the
 * position, the body below it carries the yaw, and the camera and weapon hang from the body. Links
 * from the controller and bot to the camera and weapon are made near the end, once those exist.
 * The scope set-up is a separate function because the mission player's camera uses it too.
 */
#include "scenes/PlayerRig.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/presentation/CamWait.h"
#include "game/presentation/ScopeView.h"
#include "kit/Autoplay.h"
#include "kit/FPSMain.h"
#include "kit/KitTags.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerCamera.h"
#include "kit/PlayerController.h"
#include "kit/RigSetup.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace ws::scenes {

namespace {
void OnPlayerLayer(GameObject& object) {
    object.layer = kit::Weapon::kPlayerLayer;
}
}  // namespace

// Expects a camera component already on the given object, and adds the backdrop as a child with
// its own camera.
game::ScopeView& AddScopeView(Runtime& runtime, GameObject& cameraObject, Camera& camera) {
    // Black behind the scope's glass: drawn only while scoped, just under the camera.
    GameObject& backdropObject = runtime.CreateObject("ScopeBackdrop", &cameraObject);
    auto& backdrop = backdropObject.AddComponent<Camera>();
    // Read once, so the camera's depth must be final before this call. A camera at depth 0 gives a
    // backdrop at -1, which is drawn first.
    backdrop.depth = camera.depth - 1.0f;
    // An empty mask draws no objects, which leaves just the solid black clear.
    backdrop.cullingMask = 0;
    backdrop.clearFlags = CameraClearFlags::SolidColor;
    backdrop.backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Starts off; the scope view receives a handle to it below.
    backdrop.SetEnabled(false);
    auto& scopeView = cameraObject.AddComponent<game::ScopeView>();
    scopeView.camera = Handle<Camera>(camera);
    scopeView.backdrop = Handle<Camera>(backdrop);
    return scopeView;
}

PlayerRig BuildPlayerRig(Runtime& runtime, GameObject* parent, const Vec3& position, float yawDegrees,
                         const char* name) {
    PlayerRig rig;
    GameObject& root = runtime.CreateObject(name, parent);
    // The height passed in is dropped: a position of (5, 3, 8) places the root at (5, 0, 8).
    root.transform.SetPosition(Vec3(position.x, 0.0f, position.z));
    auto& main = root.AddComponent<kit::FPSMain>();
    rig.root = Handle<GameObject>(root);
    rig.main = Handle<kit::FPSMain>(main);

    GameObject& all = runtime.CreateObject("ALL_FPSObject", &root);
    main.ALL_FPSObject = Handle<GameObject>(all);
    rig.allFpsObject = Handle<GameObject>(all);

    GameObject& body = runtime.CreateObject("PlayerBody", &all);
    OnPlayerLayer(body);
    body.tag = std::string(kit::kPlayerTag);
    // The yaw goes on the body, not the root, so the root and the object between them stay
    // unrotated.
    body.transform.localRotation = EulerDegrees(Vec3(0.0f, yawDegrees, 0.0f));
    auto& capsule = body.AddComponent<CapsuleCollider>();
    // Half the capsule's height, so its lower end rests at the body's origin on the ground.
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    rig.playerBody = Handle<kit::PlayerBody>(body.AddComponent<kit::PlayerBody>());
    auto& controller = body.AddComponent<kit::PlayerController>();
    rig.controller = Handle<kit::PlayerController>(controller);
    rig.body = Handle<GameObject>(body);

    GameObject& cameraObject = runtime.CreateObject("PlayerCamera", &body);
    OnPlayerLayer(cameraObject);
    cameraObject.tag = std::string(kit::kMainCameraTag);
    // The camera hangs directly from the body with no eye pivot between. At 1.7 it stays just
    // inside the 1.8 capsule.
    cameraObject.transform.localPosition = Vec3(0.0f, kPlayerEyeHeight, 0.0f);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = controller.normalFieldOfView;
    camera.farClipPlane = 1000.0f;
    rig.playerCamera = Handle<kit::PlayerCamera>(cameraObject.AddComponent<kit::PlayerCamera>());
    auto& look = cameraObject.AddComponent<kit::MouseLook>();
    look.body = Handle<GameObject>(body);
    rig.cameraObject = Handle<GameObject>(cameraObject);
    rig.camera = Handle<Camera>(camera);
    rig.look = Handle<kit::MouseLook>(look);

    AddScopeView(runtime, cameraObject, camera);

    GameObject& weaponObject = runtime.CreateObject("Weapon", &cameraObject);
    OnPlayerLayer(weaponObject);
    weaponObject.transform.localPosition = Vec3(0.22f, -0.22f, 0.45f);
    weaponObject.AddComponent<MeshRenderer>().mesh = "rifle";
    auto& audio = weaponObject.AddComponent<AudioSource>();
    auto& weapon = weaponObject.AddComponent<kit::Weapon>();
    weapon.audio = Handle<AudioSource>(audio);
    weapon.aimCamera = Handle<Camera>(camera);
    auto& holder = weaponObject.AddComponent<kit::WeaponHolder>();
    holder.weapon = Handle<kit::Weapon>(weapon);
    // Marks the holder as carrying the weapon linked above it, which is already in the player's
    // hands.
    holder.carriesDefaultWeapon = true;
    rig.weaponObject = Handle<GameObject>(weaponObject);
    rig.weapon = Handle<kit::Weapon>(weapon);
    rig.holder = Handle<kit::WeaponHolder>(holder);

    // One camera draws the world and the rifle; the set-up waits for the rig to settle.
    auto& rigSetup = cameraObject.AddComponent<kit::RigSetup>();
    rigSetup.weaponObject = Handle<GameObject>(weaponObject);
    rigSetup.worldCamera = Handle<Camera>(camera);
    // Switched off as part of the build, before CamWait joins it on the same camera object, so the
    // set-up is not left enabled while the rig is still being put together.
    rigSetup.SetEnabled(false);
    cameraObject.AddComponent<game::CamWait>();
    rig.rigSetup = Handle<kit::RigSetup>(rigSetup);

    // The controller was created before the camera and weapon, so these links have to wait until
    // here.
    controller.weaponObject = Handle<GameObject>(weaponObject);
    controller.playerCamera = Handle<Camera>(camera);
    controller.look = Handle<kit::MouseLook>(look);

    // The bot sits on the body beside the controller and shares the same weapon and look
    // components as the player's own controls.
    auto& bot = body.AddComponent<kit::AutoplayBot>();
    bot.weapon = Handle<kit::Weapon>(weapon);
    bot.look = Handle<kit::MouseLook>(look);
    bot.controller = Handle<kit::PlayerController>(controller);
    rig.bot = Handle<kit::AutoplayBot>(bot);
    // Every field has been filled by now. The rig is a set of handles returned by value; the
    // objects themselves belong to the scene.
    return rig;
}

}  // namespace ws::scenes
