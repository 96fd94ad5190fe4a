/*
 * Lays out the menu's scenery in one pass: fog and a light, then ground, water, props, animals and
 * dust under one plane object, and last the camera and the looping music. The camera stands near
 * the origin and looks along positive z, so the placement tables are chosen against that view and
 * moving either one upsets the other. The fog goes into the shared render settings rather than
 * into an object of the scene. The caller gets plain pointers to the few parts it still has to
 * reach.
 */
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"
#include "scenes/MainMenuParts.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes::menu {

namespace {

using animals::Species;

struct Grazer {
    Species species;
    Vec3 position;
    float yaw;
};
// A waterhole crowd in front of the camera, the elephant in the middle, all of them in
// the open middle of the view between the menu's two columns of buttons.
constexpr Grazer kGrazers[] = {
    {Species::Elephant, {1.0f, 0.0f, 20.0f}, 200.0f}, {Species::Zebra, {-2.6f, 0.0f, 17.0f}, 120.0f},
    {Species::Zebra, {-3.6f, 0.0f, 23.0f}, 150.0f},   {Species::Deer, {3.4f, 0.0f, 16.0f}, 240.0f},
    {Species::Deer, {4.6f, 0.0f, 22.0f}, 260.0f},     {Species::Rhino, {-1.0f, 0.0f, 28.0f}, 170.0f},
};
// They graze and take a step or two, never far enough to stray behind a button.
constexpr float kGrazerRoam = 1.2f;

// Position and scale are relative to the parent. With an empty material name the renderer keeps
// the material it came with.
void AddMesh(Runtime& runtime, GameObject& parent, const std::string& name, const std::string& mesh,
             const Vec3& position, const Vec3& scale, const std::string& material = {}) {
    GameObject& object = runtime.CreateObject(name, &parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    if (!material.empty()) renderer.material->name = material;
    object.transform.localPosition = position;
    object.transform.localScale = scale;
}

}  // namespace

Backdrop BuildBackdrop(Runtime& runtime) {
    Backdrop backdrop;
    RenderSettingsState& render = RenderSettings();
    render.fog = true;
    render.fogMode = FogMode::Exponential;
    render.fogDensity = 0.02f;
    render.fogColor = Color{0.86f, 0.8f, 0.66f, 1.0f};

    GameObject& light = runtime.CreateObject("DirectionLight");
    light.AddComponent<Light>().shadows = LightShadows::Soft;
    light.transform.SetLocalEulerAngles(Vec3(40.0f, -40.0f, 0.0f));

    GameObject& plane = runtime.CreateObject("MainMenuElephantPlane");
    backdrop.plane = &plane;
    AddMesh(runtime, plane, "Ground", "ground", Vec3(0.0f), Vec3(200.0f, 1.0f, 200.0f), "dry_grass");
    // Raised 0.02 above the ground so the two surfaces do not lie at the same height and flicker
    // through each other.
    AddMesh(runtime, plane, "Waterhole", "water", Vec3(0.0f, 0.02f, 22.0f), Vec3(14.0f, 1.0f, 8.0f));
    const char* props[] = {"acacia", "acacia", "bush", "rock", "tree", "grassPatch"};
    const Vec3 propPlaces[] = {{-14.0f, 0, 30.0f}, {16.0f, 0, 34.0f}, {-9.0f, 0, 12.0f},
                               {11.0f, 0, 10.0f},  {4.0f, 0, 44.0f},  {0.0f, 0, 14.0f}};
    // The count must match both tables above. Odd entries are scaled to 1.3 and even ones stay at
    // 1.0, so the two acacias (0 and 1) differ in size.
    for (int i = 0; i < 6; ++i)
        AddMesh(runtime, plane, std::string("Prop_") + props[i], props[i], propPlaces[i],
                Vec3(1.0f + 0.3f * (i % 2)));

    GameObject& herd = runtime.CreateObject("MenuAnimals", &plane);
    for (const Grazer& grazer : kGrazers) {
        GameObject& animal =
            animals::SpawnAnimal(runtime, grazer.species, grazer.position, grazer.yaw, &herd);
        // Set after spawning, and only on an animal that has an NpcAi somewhere in its hierarchy.
        if (auto* brain = animal.GetComponentInChildren<kit::NpcAi>()) brain->wanderRadius = kGrazerRoam;
    }

    // The dust the elephant kicks up, restarted by PlayElephantSand.
    GameObject& sand = runtime.CreateObject("ElephantSand", &plane);
    // Placed at z 16.5, between the camera and the elephant at z 20, so the cloud is seen in front
    // of it.
    AddMesh(runtime, sand, "SandCloud", "sphere", Vec3(1.5f, 0.3f, 16.5f), Vec3(2.4f, 0.5f, 1.6f), "sand");
    sand.FindChild("SandCloud")->GetComponent<MeshRenderer>()->material->color =
        Color{0.78f, 0.66f, 0.45f, 0.6f};
    backdrop.sand = &sand;

    GameObject& cameraObject = runtime.CreateObject("MainCamera");
    cameraObject.tag = std::string(kit::kMainCameraTag);
    cameraObject.transform.localPosition = Vec3(0.0f, 2.2f, 0.0f);
    // Comes after the position is set, as the direction is worked out from where the camera
    // stands. Dropping 1.0 over 20 units tilts the view about 3 degrees down.
    cameraObject.transform.LookAt(Vec3(0.0f, 1.2f, 20.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClipPlane = 300.0f;
    cameraObject.AddComponent<AudioSource>();
    cameraObject.AddComponent<AudioListener>();
    backdrop.cameraObject = &cameraObject;
    backdrop.camera = &camera;

    GameObject& music = runtime.CreateObject("backGroundMusic");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = "music_menu";
    source.loop = true;
    source.playOnAwake = true;
    backdrop.music = &music;
    return backdrop;
}

}  // namespace ws::scenes::menu
