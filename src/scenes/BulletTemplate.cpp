// The final-shot bullet: the model, a camera of its own for the flight (drawn over
// the main camera, which draws nothing meanwhile), one audio source for the shot
// and the impact, and a small trigger for what it strikes.
#include "scenes/BulletTemplate.h"

#include "engine/Audio.h"
#include "engine/GameContext.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/world/FinalShotCamera.h"
#include "game/world/GunFire.h"
#include "game/world/LastBulletFire.h"

namespace ws::scenes {

namespace {
// Over the player's (0), the vehicle's (1) and the cut-scene's (10) cameras.
constexpr float kFlightCameraDepth = 50.0f;

void BuildBullet(GameObject& root) {
    Runtime& runtime = root.GetRuntime();
    GameObject& model = runtime.CreateObject("BulletModel", &root);
    auto& mesh = model.AddComponent<MeshRenderer>();
    mesh.mesh = "bullet";
    mesh.material->color = Color{0.85f, 0.66f, 0.3f, 1.0f};
    mesh.castShadows = false;

    auto& trigger = root.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.15f;
    root.AddComponent<Rigidbody>().isKinematic = true;
    auto& audio = root.AddComponent<AudioSource>();

    auto& gun = root.AddComponent<game::GunFire>();
    gun.bulletModel = &model;
    gun.bulletshooter = &audio;
    gun.shotsound = "bullet_shot";
    gun.clipshoot = "bullet_flesh_impact";

    GameObject& cameraObject = runtime.CreateObject("BulletCamera", &root);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = kFlightCameraDepth;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 500.0f;
    camera.fieldOfView = 50.0f;
    auto& follow = cameraObject.AddComponent<game::FinalShotCamera>();
    follow.bullet = &root;
    follow.model = &model;
}
}  // namespace

void RegisterBulletTemplate(GameContext& context) {
    context.RegisterTemplate(game::LastBulletFire::kBulletPath, BuildBullet);
}

}  // namespace ws::scenes
