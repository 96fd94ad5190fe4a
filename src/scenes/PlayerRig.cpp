/*
 * Assembles the first-person player from steps that can also be used singly: body, camera with
 * scope view, gun, and the wiring between them. Each step returns references that the next one
 * takes, so the camera comes before the gun and both before the wiring. BuildPlayerRig runs the
 * whole chain under a new root and returns handles to the parts.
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

game::ScopeView& AddScopeView(Runtime& runtime, GameObject& cameraObject, Camera& camera) {
    // Black behind the scope's glass: drawn only while scoped, just under the camera.
    GameObject& backdropObject = runtime.CreateObject("ScopeBackdrop", &cameraObject);
    auto& backdrop = backdropObject.AddComponent<Camera>();
    // One below the main camera, so it is drawn first and the main view lands on top: depth 0
    // gives -1.
    backdrop.depth = camera.depth - 1.0f;
    // No layer is drawn, so this camera contributes nothing but its black clear colour.
    backdrop.cullingMask = 0;
    backdrop.clearFlags = CameraClearFlags::SolidColor;
    backdrop.backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Off from the start; the scope view holds a handle to it.
    backdrop.SetEnabled(false);
    auto& scopeView = cameraObject.AddComponent<game::ScopeView>();
    scopeView.camera = Handle<Camera>(camera);
    scopeView.backdrop = Handle<Camera>(backdrop);
    return scopeView;
}

CapsuleCollider& MakePlayerBody(GameObject& body) {
    OnPlayerLayer(body);
    body.tag = std::string(kit::kPlayerTag);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    // Half the 1.8 height, which puts the capsule's foot at the object's origin.
    capsule.center = Vec3(0.0f, 0.9f, 0.0f);
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    return capsule;
}

// `parent` is what the camera hangs from and `body` is what the mouse look is tied to. They may be
// the same object, as in BuildPlayerRig, or differ when an eye pivot stands between them.
PlayerEye BuildPlayerCamera(Runtime& runtime, GameObject& parent, GameObject& body, float fieldOfView) {
    GameObject& cameraObject = runtime.CreateObject("PlayerCamera", &parent);
    OnPlayerLayer(cameraObject);
    cameraObject.tag = std::string(kit::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    camera.farClipPlane = 1000.0f;
    auto& playerCamera = cameraObject.AddComponent<kit::PlayerCamera>();
    auto& look = cameraObject.AddComponent<kit::MouseLook>();
    look.body = Handle<GameObject>(body);
    AddScopeView(runtime, cameraObject, camera);
    return {cameraObject, camera, playerCamera, look};
}

// The gun is a child of the camera, so it follows every turn of the view. The same camera is
// handed to the weapon for aiming.
PlayerGun BuildPlayerGun(Runtime& runtime, const PlayerEye& eye) {
    GameObject& weaponObject = runtime.CreateObject("Weapon", &eye.cameraObject);
    OnPlayerLayer(weaponObject);
    weaponObject.transform.localPosition = Vec3(0.22f, -0.22f, 0.45f);
    auto& model = weaponObject.AddComponent<MeshRenderer>();
    model.mesh = "rifle";
    auto& audio = weaponObject.AddComponent<AudioSource>();
    auto& weapon = weaponObject.AddComponent<kit::Weapon>();
    weapon.audio = Handle<AudioSource>(audio);
    weapon.aimCamera = Handle<Camera>(eye.camera);
    return {weaponObject, model, weapon};
}

// Call it once the camera and gun exist. It fills the controller's links and adds a bot on the
// body that holds the same weapon, look and controller.
kit::AutoplayBot& WirePlayerController(GameObject& body, kit::PlayerController& controller,
                                       const PlayerEye& eye, const PlayerGun& gun) {
    controller.weaponObject = Handle<GameObject>(gun.object);
    controller.playerCamera = Handle<Camera>(eye.camera);
    controller.look = Handle<kit::MouseLook>(eye.look);
    auto& bot = body.AddComponent<kit::AutoplayBot>();
    bot.weapon = Handle<kit::Weapon>(gun.weapon);
    bot.look = Handle<kit::MouseLook>(eye.look);
    bot.controller = Handle<kit::PlayerController>(controller);
    return bot;
}

PlayerRig BuildPlayerRig(Runtime& runtime, GameObject* parent, const Vec3& position, float yawDegrees,
                         const char* name) {
    PlayerRig rig;
    GameObject& root = runtime.CreateObject(name, parent);
    // The height passed in is dropped: a position of (5, 3, -2) places the root at (5, 0, -2).
    root.transform.SetPosition(Vec3(position.x, 0.0f, position.z));
    auto& main = root.AddComponent<kit::FPSMain>();
    rig.root = Handle<GameObject>(root);
    rig.main = Handle<kit::FPSMain>(main);

    GameObject& all = runtime.CreateObject("ALL_FPSObject", &root);
    main.ALL_FPSObject = Handle<GameObject>(all);
    rig.allFpsObject = Handle<GameObject>(all);

    GameObject& body = runtime.CreateObject("PlayerBody", &all);
    MakePlayerBody(body);
    // The yaw goes on the body, not the root, so the root and "ALL_FPSObject" stay unturned.
    body.transform.localRotation = EulerDegrees(Vec3(0.0f, yawDegrees, 0.0f));
    rig.playerBody = Handle<kit::PlayerBody>(body.AddComponent<kit::PlayerBody>());
    auto& controller = body.AddComponent<kit::PlayerController>();
    rig.controller = Handle<kit::PlayerController>(controller);
    rig.body = Handle<GameObject>(body);

    const PlayerEye eye = BuildPlayerCamera(runtime, body, body, controller.normalFieldOfView);
    // There is no eye pivot in this rig, so the camera carries the eye height itself.
    // BuildPlayerCamera leaves that offset to its caller.
    eye.cameraObject.transform.localPosition = Vec3(0.0f, kPlayerEyeHeight, 0.0f);
    rig.playerCamera = Handle<kit::PlayerCamera>(eye.playerCamera);
    rig.cameraObject = Handle<GameObject>(eye.cameraObject);
    rig.camera = Handle<Camera>(eye.camera);
    rig.look = Handle<kit::MouseLook>(eye.look);

    const PlayerGun gun = BuildPlayerGun(runtime, eye);
    // The holder shares the weapon's object, so it can only be added after BuildPlayerGun.
    auto& holder = gun.object.AddComponent<kit::WeaponHolder>();
    holder.weapon = Handle<kit::Weapon>(gun.weapon);
    holder.carriesDefaultWeapon = true;
    rig.weaponObject = Handle<GameObject>(gun.object);
    rig.weapon = Handle<kit::Weapon>(gun.weapon);
    rig.holder = Handle<kit::WeaponHolder>(holder);

    // One camera draws the world and the rifle; the set-up waits for the rig to settle.
    auto& rigSetup = eye.cameraObject.AddComponent<kit::RigSetup>();
    rigSetup.weaponObject = Handle<GameObject>(gun.object);
    rigSetup.worldCamera = Handle<Camera>(eye.camera);
    // Added switched off, with its links already filled in for when it is enabled.
    rigSetup.SetEnabled(false);
    eye.cameraObject.AddComponent<game::CamWait>();
    rig.rigSetup = Handle<kit::RigSetup>(rigSetup);

    // Comes last because it needs the controller, the eye and the gun; the bot it returns
    // completes the set of handles.
    rig.bot = Handle<kit::AutoplayBot>(WirePlayerController(body, controller, eye, gun));
    return rig;
}

}  // namespace ws::scenes
