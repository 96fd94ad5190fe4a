#pragma once
// The player rig a hunting level places per player position:
//   FPSMain root
//     ALL_FPSObject
//       PlayerBody  (body, controller, capsule on the player layer, weapon holder, bot)
//         PlayerCamera  (camera tagged "MainCamera", player camera, look, scope view,
//                        the weapon view's set-up and its wait)
//           ScopeBackdrop  (black behind the scoped view, below the banner's strip)
//           Weapon  (rifle mesh, weapon, audio)
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Camera;
class CapsuleCollider;
class GameObject;
class MeshRenderer;
class Runtime;
}  // namespace ws

namespace ws::kit {
class AutoplayBot;
class FPSMain;
class MouseLook;
class PlayerBody;
class PlayerCamera;
class PlayerController;
class RigSetup;
class Weapon;
class WeaponHolder;
}  // namespace ws::kit

namespace ws::game {
class ScopeView;
}

namespace ws::scenes {

struct PlayerRig {
    Handle<GameObject> root;
    Handle<GameObject> allFpsObject;
    Handle<GameObject> body;
    Handle<GameObject> cameraObject;
    Handle<GameObject> weaponObject;
    Handle<kit::FPSMain> main;
    Handle<kit::PlayerBody> playerBody;
    Handle<kit::PlayerController> controller;
    Handle<Camera> camera;
    Handle<kit::PlayerCamera> playerCamera;
    Handle<kit::MouseLook> look;
    Handle<kit::Weapon> weapon;
    Handle<kit::WeaponHolder> holder;
    Handle<kit::AutoplayBot> bot;
    Handle<kit::RigSetup> rigSetup;
};

// Eye height of the player above the ground.
inline constexpr float kPlayerEyeHeight = 1.7f;

// --- the parts every game mode's player is made of -----------------------------------

// The body's object: on the player layer, tagged "Player", a standing player's capsule.
CapsuleCollider& MakePlayerBody(GameObject& body);

struct PlayerEye {
    GameObject& cameraObject;
    Camera& camera;
    kit::PlayerCamera& playerCamera;
    kit::MouseLook& look;
};
// "PlayerCamera" under `parent`, tagged "MainCamera", turning `body` as it looks, with its scope.
PlayerEye BuildPlayerCamera(Runtime& runtime, GameObject& parent, GameObject& body, float fieldOfView);

struct PlayerGun {
    GameObject& object;
    MeshRenderer& model;
    kit::Weapon& weapon;
};
// The rifle before the camera, drawn and aimed by it.
PlayerGun BuildPlayerGun(Runtime& runtime, const PlayerEye& eye);

// Hands the controller its camera, look and weapon, and puts on the body the bot that
// can play in the player's place.
kit::AutoplayBot& WirePlayerController(GameObject& body, kit::PlayerController& controller,
                                       const PlayerEye& eye, const PlayerGun& gun);

// The scope of a player's camera: its view and the black backdrop behind the glass.
game::ScopeView& AddScopeView(Runtime& runtime, GameObject& cameraObject, Camera& camera);

// Builds the rig at a ground position, looking along the yaw (degrees, 0 = +Z).
PlayerRig BuildPlayerRig(Runtime& runtime, GameObject* parent, const Vec3& position, float yawDegrees = 0.0f,
                         const char* name = "FPSMain");

}  // namespace ws::scenes
