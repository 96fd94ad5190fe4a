/*
 * Builds the objects of a mission: the player, the soldiers, the camp's cover and its lamps. Each
 * builder takes a bare root, adds components and child objects to it, and links them through
 * handles, so a part must exist before another can refer to it. RegisterMissionTemplates files the
 * builders in the context under their template names. SpawnFromTemplate later looks a name up
 * there, places a new root and runs the builder on it, so registration has to come first.
 */
#include "scenes/MissionTemplates.h"

#include <stdexcept>
#include <string>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "game/presentation/LightFlicker.h"
#include "game/presentation/LightGlow.h"
#include "game/presentation/LightOptimize.h"
#include "game/presentation/ScopedHud.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/HeadShotNotice.h"
#include "kit/KitTags.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/SoldierAi.h"
#include "kit/Weapon.h"
#include "scenes/AmbientProps.h"
#include "scenes/PlayerRig.h"
#include "scenes/UiBuilder.h"
#include "services/minimap/TargetMarker.h"

namespace ws::scenes {

namespace {

// Sets the layer of this one object and leaves its children alone, which is why the eye pivot
// needs its own call.
void OnPlayerLayer(GameObject& object) {
    object.layer = kit::Weapon::kPlayerLayer;
}

// Hangs the HUD under the player's root. Sorting order 4 puts it above a canvas from
// MakeHudCanvas, which uses 0.
void BuildPlayerHud(Runtime& runtime, GameObject& root, kit::MissionPlayer& player) {
    GameObject& hud = ui::MakeCanvas(runtime, "PlayerHud", 4, &root);
    // Bottom left: the top strip belongs to the banner and the mission's counters.
    GameObject& bar = ui::MakePanel(runtime, hud, "HealthBar", {0.02f, 0.09f, 0.3f, 0.13f},
                                    Color{0.05f, 0.05f, 0.05f, 0.6f});
    Image& fill = ui::MakeFillBar(runtime, bar, "HealthFill", {0.02f, 0.12f, 0.98f, 0.88f},
                                  Color{0.85f, 0.15f, 0.12f, 0.95f}, 1.0f);
    // The mission player reaches the bar only through this handle, so the fill has to be made
    // first.
    player.healthBar = Handle<Image>(fill);
    ui::MakeText(runtime, bar, "HealthLabel", {0.02f, 0.0f, 0.98f, 1.0f}, "HP", 18);

    GameObject& noticeRoot = ui::MakeNode(runtime, hud, "HeadShotNotice", {0.3f, 0.64f, 0.7f, 0.72f});
    // Under the kill count while the player looks through the scope, clear of the glass.
    ui::MoveWhileScoped(hud.AddComponent<game::ScopedHud>(), noticeRoot, {0.02f, 0.7f, 0.24f, 0.78f});
    // The component sits on the parent node while only the text child is switched off, so hiding
    // the words leaves the notice's own object active.
    auto& notice = noticeRoot.AddComponent<kit::HeadShotNotice>();
    Text& text = ui::MakeText(runtime, noticeRoot, "HeadShotText", ui::kFull, "HEADSHOT", 40);
    text.color = Color{1.0f, 0.25f, 0.15f, 1.0f};
    notice.notice = Handle<GameObject>(text.gameObject());
    text.gameObject().SetActive(false);
}

// One body part: a collider tagged "Flesh" whose receiver forwards to the soldier's.
GameObject& AddPart(GameObject& root, const char* name, kit::DamageReceiver& receiver, float multiplier) {
    GameObject& part = root.GetRuntime().CreateObject(name, &root);
    part.tag = std::string(kit::kFleshTag);
    auto& location = part.AddComponent<kit::BodyPartReceiver>();
    location.receiver = Handle<kit::DamageReceiver>(receiver);
    // Scales what a hit on this part costs the soldier: with the header's multipliers, a hit of 20
    // counts 50 on the head, 20 on the body and 14 on the legs.
    location.damageMultiplier = multiplier;
    // The receiver also keeps a list of its parts, in the order they are added.
    receiver.hitZones.push_back(Handle<GameObject>(part));
    return part;
}

void Cover(GameObject& root, const char* name, const char* mesh, const Vec3& size) {
    // Only an empty name or the placeholder "Instance" is replaced, so a name chosen by the caller
    // survives.
    if (root.name.empty() || root.name == "Instance") root.name = name;
    root.tag = std::string(kit::kCoverTag);
    root.AddComponent<MeshRenderer>().mesh = mesh;
    BlobShadow::Add(root, size.x, size.z);
    auto& box = root.AddComponent<BoxCollider>();
    // The root stands at ground level, so the box is lifted by half its height: a crate 1.15 high
    // gets its centre at 0.575 and spans 0 to 1.15.
    box.center = Vec3(0.0f, size.y * 0.5f, 0.0f);
    box.size = size;
}

void BuildCampLight(GameObject& root) {
    if (root.name.empty() || root.name == "Instance") root.name = "campLight";
    root.AddComponent<MeshRenderer>().mesh = "campLight";
    auto& post = root.AddComponent<CapsuleCollider>();
    // Half of the 3.2 height, so the post's collider starts at the ground; the lamp at 3.15 sits
    // just under its top.
    post.center = Vec3(0.0f, 1.6f, 0.0f);
    post.radius = 0.08f;
    post.height = 3.2f;
    GameObject& lamp = root.GetRuntime().CreateObject("Lamp", &root);
    lamp.transform.localPosition = Vec3(0.0f, 3.15f, 0.0f);
    auto& glass = lamp.AddComponent<MeshRenderer>();
    glass.mesh = "lampGlow";
    glass.castShadows = false;
    // Lit from inside: brighter than any daylight could make it.
    glass.material->color = Color{3.0f, 2.6f, 1.7f, 1.0f};
    auto& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Color{1.0f, 0.78f, 0.45f, 1.0f};
    light.intensity = 1.6f;
    light.range = 14.0f;
    light.shadows = LightShadows::None;
    // A camp's lamps flicker like the hunters' do, and only burn while the player is near.
    lamp.AddComponent<game::LightFlicker>();
    lamp.AddComponent<game::LightOptimize>().availableDistance = kCampLightReach;
    auto& glow = lamp.AddComponent<game::LightGlow>();
    glow.source = &light;
    glow.glow = &glass;
    // Read after the glass colour is set above, so the lit colour is the bright one. Moved before
    // that assignment, it would take the material's earlier colour.
    glow.lit = glass.material->color;
}

}  // namespace

// The order matters: the controller supplies the field of view for the camera, the gun is built on
// the camera, and the wiring needs both. The HUD needs only the mission player.
void BuildMissionPlayer(GameObject& root) {
    Runtime& runtime = root.GetRuntime();
    if (root.name.empty() || root.name == "Instance") root.name = kMissionPlayerTemplate;
    // Also gives the root its player tag and layer, besides the capsule.
    auto& capsule = MakePlayerBody(root);
    auto& body = root.AddComponent<kit::PlayerBody>();
    auto& controller = root.AddComponent<kit::PlayerController>();
    // A firefight keeps a steady glass: the drift and the held breath are the hunt's.
    controller.swayScale = 0.0f;
    auto& player = root.AddComponent<kit::MissionPlayer>();
    player.body = Handle<kit::PlayerBody>(body);
    player.controller = Handle<kit::PlayerController>(controller);
    player.capsule = Handle<CapsuleCollider>(capsule);

    // A pivot between body and camera: it carries the eye height, so the camera itself keeps no
    // offset and the eye can be lowered without touching it.
    GameObject& eyeObject = runtime.CreateObject("Eye", &root);
    OnPlayerLayer(eyeObject);
    eyeObject.transform.localPosition = Vec3(0.0f, player.standingEyeHeight, 0.0f);
    player.eye = Handle<GameObject>(eyeObject);

    // The camera hangs from the eye, but the mouse look is given the root as the body it works
    // with.
    const PlayerEye eye = BuildPlayerCamera(runtime, eyeObject, root, controller.normalFieldOfView);
    player.camera = Handle<Camera>(eye.camera);

    const PlayerGun gun = BuildPlayerGun(runtime, eye);
    player.weapon = Handle<kit::Weapon>(gun.weapon);
    player.gunModel = Handle<MeshRenderer>(gun.model);

    WirePlayerController(root, controller, eye, gun);

    BuildPlayerHud(runtime, root, player);
}

// The damage receiver comes first because the AI, the map marker and the three body parts all hold
// handles to it.
void BuildSoldier(GameObject& root, const SoldierOptions& options) {
    if (root.name.empty() || root.name == "Instance") root.name = "soldier";
    auto& receiver = root.AddComponent<kit::DamageReceiver>();
    receiver.hitPoints = options.hitPoints;
    // Both values are set together so that a soldier starts at full health whatever the options
    // say; with the default that is 100 of 100.
    receiver.initialHitPoints = options.hitPoints;
    receiver.npcType = "soldier";

    auto& animator = root.AddComponent<Animator>();
    animator.SetBool("Dead", false);
    // Ties each pose to an animator parameter. The names need not match: the Attack pose drives
    // "Aim".
    root.AddComponent<PoseMap>()
        .Set(Pose::Walk, {.parameter = "Walk"})
        .Set(Pose::Run, {.parameter = "Run"})
        .Set(Pose::Attack, {.parameter = "Aim"})
        .Set(Pose::Dead, {.parameter = "Dead"});
    auto& voice = root.AddComponent<AudioSource>();
    voice.spatial = true;
    auto& model = root.AddComponent<MeshRenderer>();
    model.mesh = "soldier";

    auto& ai = root.AddComponent<kit::SoldierAi>();
    // The one setting that tells the two registered soldier templates apart.
    ai.patrol = options.patrol;
    ai.receiver = Handle<kit::DamageReceiver>(receiver);
    ai.animator = Handle<Animator>(animator);
    ai.model = Handle<MeshRenderer>(model);
    ai.voice = Handle<AudioSource>(voice);
    GameObject& slung = root.GetRuntime().CreateObject("SlungRifle", &root);
    slung.AddComponent<MeshRenderer>().mesh = "slungRifle";
    ai.slungRifle = Handle<GameObject>(slung);
    // At the muzzle of the aimed rifle.
    GameObject& flash = root.GetRuntime().CreateObject("MuzzleFlash", &root);
    flash.transform.localPosition = Vec3(0.12f, 1.43f, 1.06f);
    // Stretches the sphere along the barrel, 0.16 against 0.1 across.
    flash.transform.localScale = Vec3(0.1f, 0.1f, 0.16f);
    auto& flashMesh = flash.AddComponent<MeshRenderer>();
    flashMesh.mesh = "sphere";
    flashMesh.castShadows = false;
    flashMesh.material->color = Color{3.0f, 2.4f, 1.2f, 1.0f};
    // Starts hidden; the AI gets a handle to the object so that it can show it.
    flash.SetActive(false);
    ai.muzzleFlash = Handle<GameObject>(flash);

    auto& marker = root.AddComponent<services::TargetMarker>();
    marker.icon = "soldier";
    // The lambda keeps its own handle, not a reference to the local. The handle is tested before
    // IsAlive is called, so a receiver that is gone counts as not live.
    marker.isLive = [handle = Handle<kit::DamageReceiver>(receiver)] { return handle && handle->IsAlive(); };

    GameObject& head = AddPart(root, "Head", receiver, kSoldierHeadMultiplier);
    // AddPart has just added this component, so the lookup finds it. Only the head gets the flag.
    head.GetComponent<kit::BodyPartReceiver>()->head = true;
    auto& headShape = head.AddComponent<SphereCollider>();
    // The three shapes overlap slightly and leave no gap in height: legs 0 to 0.8, chest 0.72 to
    // 1.52, head 1.47 to 1.77.
    headShape.center = Vec3(0.0f, 1.62f, 0.0f);
    headShape.radius = 0.15f;

    GameObject& chest = AddPart(root, "Body", receiver, kSoldierBodyMultiplier);
    auto& chestShape = chest.AddComponent<CapsuleCollider>();
    chestShape.center = Vec3(0.0f, 1.12f, 0.0f);
    chestShape.radius = 0.24f;
    chestShape.height = 0.8f;

    GameObject& legs = AddPart(root, "Legs", receiver, kSoldierLegsMultiplier);
    auto& legShape = legs.AddComponent<BoxCollider>();
    legShape.center = Vec3(0.0f, 0.4f, 0.0f);
    legShape.size = Vec3(0.45f, 0.8f, 0.3f);
}

void RegisterMissionTemplates(GameContext& context) {
    context.RegisterTemplate(kMissionPlayerTemplate, [](GameObject& root) { BuildMissionPlayer(root); });
    context.RegisterTemplate(kSoldierTemplate, [](GameObject& root) { BuildSoldier(root); });
    // Names only the patrol option, so hit points keep their default of 100.
    context.RegisterTemplate(kPatrolSoldierTemplate,
                             [](GameObject& root) { BuildSoldier(root, SoldierOptions{.patrol = true}); });
    context.RegisterTemplate(
        kCrateTemplate, [](GameObject& root) { Cover(root, "crate", "crate", Vec3(1.2f, 1.15f, 1.2f)); });
    context.RegisterTemplate(kTentTemplate,
                             [](GameObject& root) { Cover(root, "tent", "tent", Vec3(3.2f, 2.2f, 3.6f)); });
    context.RegisterTemplate(kTruckTemplate,
                             [](GameObject& root) { Cover(root, "truck", "car", Vec3(1.8f, 1.9f, 4.2f)); });
    context.RegisterTemplate(kCampLightTemplate, [](GameObject& root) { BuildCampLight(root); });
}

GameObject& SpawnFromTemplate(Runtime& runtime, const char* path, const Vec3& position, float yawDegrees,
                              GameObject* parent) {
    const ObjectTemplate* build = runtime.Context().FindTemplate(path);
    // An unknown name fails here, before any object has been created.
    if (!build) throw std::invalid_argument(std::string("no template named ") + path);
    // The lambda captures locals by reference, so it must run before Instantiate returns.
    return runtime.Instantiate(
        [&](GameObject& root) {
            // The pose is set before the builder runs, so whatever the builder adds finds the root
            // already in place.
            root.transform.SetPosition(position);
            root.transform.SetRotation(EulerDegrees(Vec3(0.0f, yawDegrees, 0.0f)));
            (*build)(root);
        },
        parent);
}

}  // namespace ws::scenes
