// Scene 5: the shooting range. A start screen with buttons that pick the next level,
// then a stand from which the player clicks practice targets: each takes a few
// hits, then falls. A fallen target from an earlier round dissolves by the fence.
#include <string>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/presentation/Reload.h"
#include "game/presentation/SetCanvasSize.h"
#include "game/world/DesolvingSpawner.h"
#include "game/world/EnemyHealth.h"
#include "game/world/GeneralScript.h"
#include "game/world/HealthSystem1.h"
#include "game/world/LevelTest.h"
#include "game/world/PointerShooter.h"
#include "game/world/RangeHitNotice.h"
#include "kit/KitTags.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

namespace {

constexpr const char* kEnemyTag = "Enemy";
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kTitleColor{1.0f, 0.88f, 0.55f, 1.0f};

// One target as data, so that AddTarget builds each animal the same way. The place is local to the
// parent and yaw is in degrees. colliderHeight lifts the hit box's centre to about half the box's
// height: the deer's box is 1.8 high and centred at 0.9, so it starts at the model's feet.
struct TargetPlan {
    const char* name;
    const char* displayName;
    const char* mesh;
    Vec3 position;
    float yaw;
    float health;
    Vec3 colliderSize;
    float colliderHeight;
};
// Close enough for a click without a scope, spread so no target hides another.
constexpr TargetPlan kTargets[] = {
    {"DeerTarget", "DEER", "deer", {-4.0f, 0.0f, 14.0f}, 90.0f, 5.0f, {1.3f, 1.8f, 0.5f}, 0.9f},
    {"BoarTarget", "BOAR", "boar", {1.0f, 0.0f, 11.0f}, -90.0f, 3.0f, {1.2f, 0.9f, 0.5f}, 0.45f},
    {"ZebraTarget", "ZEBRA", "zebra", {5.5f, 0.0f, 17.0f}, 90.0f, 8.0f, {1.6f, 1.75f, 0.5f}, 0.88f},
};
// Kept out of kTargets because it goes under a parent of its own that can be switched on and off
// apart from the others. It takes 3 health against the 5 of the range's own deer, and stands
// farther off, at z 20.
constexpr TargetPlan kFirstHuntTarget{"FirstHuntDeer",    "DEER", "deer", {-1.5f, 0.0f, 20.0f}, -90.0f, 3.0f,
                                      {1.3f, 1.8f, 0.5f}, 0.9f};

// Position and scale are local to the parent. The object is returned so that callers can go on to
// its material or add components to it.
GameObject& AddMesh(Runtime& runtime, GameObject& parent, const std::string& name, const std::string& mesh,
                    const Vec3& position, const Vec3& scale = Vec3(1.0f)) {
    GameObject& object = runtime.CreateObject(name, &parent);
    object.AddComponent<MeshRenderer>().mesh = mesh;
    object.transform.localPosition = position;
    object.transform.localScale = scale;
    return object;
}

// A model with the two clips a target plays; its death clip lays it down.
GameObject& AddClipModel(Runtime& runtime, GameObject& parent, const TargetPlan& plan) {
    GameObject& object = AddMesh(runtime, parent, plan.name, plan.mesh, plan.position);
    object.transform.SetLocalEulerAngles(Vec3(0.0f, plan.yaw, 0.0f));
    auto& animation = object.AddComponent<Animation>();
    animation.clips = {{"Idle", 2.0f}, {"Death", 1.0f}};
    animation.loop = true;  // a fallen target stays down
    // The clip is found by name, so this string has to match one of the clips listed above.
    object.AddComponent<PoseMap>().Set(Pose::Dead, {.clip = "Death"});
    return object;
}

// Adds to the plain model what lets it be shot: the tag, a hit box and health. The fallen deer is
// built with AddClipModel alone and so has none of the three.
GameObject& AddTarget(Runtime& runtime, GameObject& parent, const TargetPlan& plan) {
    GameObject& object = AddClipModel(runtime, parent, plan);
    object.tag = kEnemyTag;
    auto& collider = object.AddComponent<BoxCollider>();
    collider.size = plan.colliderSize;
    collider.center = Vec3(0.0f, plan.colliderHeight, 0.0f);
    auto& health = object.AddComponent<game::EnemyHealth>();
    health.Health = plan.health;
    health.displayName = plan.displayName;
    return object;
}

// Returns the "Range" root, under which the scene builder later hangs the first hunt's deer. The
// light stands outside that root, so switching the root off would leave it on.
GameObject& BuildRangeWorld(Runtime& runtime) {
    // A reference to the shared render settings, so these writes take effect beyond this function.
    RenderSettingsState& render = RenderSettings();
    render.fog = true;
    render.fogMode = FogMode::Linear;
    // Linear fog begins at 30 units. Seen from the player's place at the origin the farthest
    // target is about 20 away, so the targets stay clear while the ground behind them fades
    // towards 160.
    render.fogStartDistance = 30.0f;
    render.fogEndDistance = 160.0f;
    render.fogColor = Color{0.78f, 0.84f, 0.9f, 1.0f};

    GameObject& light = runtime.CreateObject("DirectionLight");
    light.AddComponent<Light>().shadows = LightShadows::Soft;
    light.transform.SetLocalEulerAngles(Vec3(45.0f, -30.0f, 0.0f));

    GameObject& range = runtime.CreateObject("Range");
    GameObject& ground = AddMesh(runtime, range, "Ground", "ground", Vec3(0.0f), Vec3(200.0f, 1.0f, 200.0f));
    ground.GetComponent<MeshRenderer>()->material->name = "grass";
    // Nine sections 3 units apart run from x -12 to x 12. At z 24 they stand behind the farthest
    // target, which is at z 20.
    for (int i = 0; i < 9; ++i)
        AddMesh(runtime, range, "Fence" + std::to_string(i), "fence",
                Vec3(-12.0f + 3.0f * static_cast<float>(i), 0.0f, 24.0f));
    // Read in pairs with the places below by index, so a new prop needs an entry in both arrays
    // and a higher loop bound. "tree" is listed twice, which gives two objects named "Prop_tree";
    // a search by that name can't tell them apart.
    const char* props[] = {"tree", "pine", "acacia", "rock", "bush", "tree"};
    const Vec3 places[] = {{-16.0f, 0, 30.0f}, {-9.0f, 0, 36.0f},  {10.0f, 0, 34.0f},
                           {15.0f, 0, 27.0f},  {-13.0f, 0, 20.0f}, {18.0f, 0, 40.0f}};
    for (int i = 0; i < 6; ++i) AddMesh(runtime, range, std::string("Prop_") + props[i], props[i], places[i]);
    // The centre at 0.4 is half of the 0.8 height, which rests the block on the ground. At z -0.6
    // it is behind the player's eye at z 0, out of the line of fire.
    AddMesh(runtime, range, "Stand", "cube", Vec3(0.0f, 0.4f, -0.6f), Vec3(2.0f, 0.8f, 0.6f))
        .GetComponent<MeshRenderer>()
        ->material->color = Color{0.45f, 0.3f, 0.18f, 1.0f};

    GameObject& targets = runtime.CreateObject("Targets", &range);
    for (const TargetPlan& plan : kTargets) AddTarget(runtime, targets, plan);

    // Left from an earlier round: it lies by the fence and dissolves away.
    const TargetPlan fallen{"FallenTarget", "", "deer", {-9.5f, 0.0f, 19.0f}, 150.0f, 0.0f, {}, 0.0f};
    GameObject& dissolving = AddClipModel(runtime, range, fallen);
    // Played during the build, since no shot will ever fell this model.
    dissolving.GetComponent<Animation>()->Play("Death");
    dissolving.AddComponent<game::DesolvingSpawner>();
    return range;
}

// Carries the two views from BuildCameras to the scene builder, which hands them to GeneralScript.
// The pointers own nothing; both objects were created through the runtime.
struct RangeRig {
    GameObject* startCamera = nullptr;
    GameObject* player = nullptr;
};

// Both views look at the same point, (0, 1, 14), with the same field of view, so changing from one
// to the other moves only the eye.
RangeRig BuildCameras(Runtime& runtime) {
    RangeRig rig;
    // The start screen's view from behind the stand; the player's own camera takes over at start.
    GameObject& startCamera = runtime.CreateObject("CanvasCam");
    startCamera.tag = std::string(kit::kMainCameraTag);
    startCamera.transform.localPosition = Vec3(6.0f, 4.0f, -8.0f);
    // LookAt turns the object from where it stands, so the position has to be set first.
    startCamera.transform.LookAt(Vec3(0.0f, 1.0f, 14.0f));
    startCamera.AddComponent<Camera>().fieldOfView = 55.0f;
    startCamera.AddComponent<AudioListener>();
    rig.startCamera = &startCamera;

    GameObject& player = runtime.CreateObject("RangePlayer");
    player.tag = std::string(kit::kMainCameraTag);
    player.transform.localPosition = Vec3(0.0f, 1.6f, 0.0f);
    player.transform.LookAt(Vec3(0.0f, 1.0f, 14.0f));
    player.AddComponent<Camera>().fieldOfView = 55.0f;
    player.AddComponent<AudioListener>();
    auto& shooter = player.AddComponent<game::PointerShooter>();
    shooter.audioSource = &player.AddComponent<AudioSource>();
    player.AddComponent<game::HealthSystem1>();
    // Both views carry the main camera tag and an audio listener. The player stays off until the
    // start so that there is only one active of each; whatever switches it on has to switch the
    // start camera off.
    player.SetActive(false);
    rig.player = &player;
    return rig;
}

// MakeCanvas has already added the scaler, so the lookup finds it and SetCanvasSize works on this
// canvas's own one.
GameObject& RangeCanvas(Runtime& runtime, const std::string& name, int sortingOrder) {
    GameObject& canvas = ui::MakeCanvas(runtime, name, sortingOrder);
    canvas.AddComponent<game::SetCanvasSize>().CanvasScalar = canvas.GetComponent<CanvasScaler>();
    return canvas;
}

// The empty operation makes MakeButton add no binding, so passing the parent as target only fills
// the argument; the listener does the work. It holds the runtime by reference, so the runtime has
// to outlive the button.
Button& BackButton(Runtime& runtime, GameObject& parent, const std::string& name, const ui::Box& box,
                   const std::string& label) {
    Button& back = ui::MakeButton(runtime, parent, name, box, label, parent, "");
    back.onClick.AddListener([&runtime] { runtime.LoadScene(kMainMenuScene); });
    return back;
}

// A hit marker where the shot went and a line saying what it did, after every click.
void BuildHitNotice(Runtime& runtime, GameObject& canvas, GameObject& player) {
    auto& notice = canvas.AddComponent<game::RangeHitNotice>();
    Text& message = ui::MakeText(runtime, canvas, "RangeHitText", {0.3f, 0.62f, 0.7f, 0.7f}, "", 30);
    notice.message = &message;
    GameObject& marker = ui::MakeNode(runtime, canvas, "RangeHitMarker", {0.5f, 0.5f, 0.5f, 0.5f});
    // Both anchors are the same point, which leaves the rect no size of its own. sizeDelta then
    // makes it a fixed 44 by 44 canvas units instead of a fraction of the canvas.
    marker.GetComponent<RectTransform>()->sizeDelta = {44.0f, 44.0f};
    Image& cross = marker.AddComponent<Image>();
    cross.sprite = "hitmarker";
    cross.color = Color{1.0f, 0.95f, 0.8f, 1.0f};
    // The marker appears where the player clicks, so it must not catch the pointer and take the
    // next click.
    cross.raycastTarget = false;
    notice.marker = &marker;
    // Relies on BuildCameras having put a PointerShooter on the player; the result is used without
    // a check.
    player.GetComponent<game::PointerShooter>()->notice = &notice;
}

}  // namespace

// The order matters: world and cameras come first, then the scripts, since the buttons need their
// targets to exist, then the two canvases. GeneralScript gets its references last, when everything
// it points to has been made.
void BuildShootingRangeScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    GameObject& range = BuildRangeWorld(runtime);
    const RangeRig rig = BuildCameras(runtime);

    // Shown by the start screen on the first level only: the first hunt's own deer.
    GameObject& firstHunt = runtime.CreateObject("Level1Environment", &range);
    AddTarget(runtime, firstHunt, kFirstHuntTarget);
    firstHunt.SetActive(false);

    // The three scripts share one object and are reached from the buttons by operation name:
    // "OnStartClick" on GeneralScript, "Level1" to "Level4" on LevelTest and "ReloadLevel" on
    // Reload. Renaming an operation means changing its string here too.
    GameObject& scriptObject = runtime.CreateObject("GeneralScript");
    auto& script = scriptObject.AddComponent<game::GeneralScript>();
    auto& levelTest = scriptObject.AddComponent<game::LevelTest>();
    auto& reload = scriptObject.AddComponent<game::Reload>();

    GameObject& gameplay = RangeCanvas(runtime, "GameplayCanvas", 0);
    Text& objective =
        ui::MakeText(runtime, gameplay, "Objective", {0.02f, 0.84f, 0.4f, 0.92f}, "Shoot the targets", 26);
    objective.alignment = TextAnchor::MiddleLeft;
    objective.color = kTitleColor;
    ui::MakeText(runtime, gameplay, "ShootHint", {0.3f, 0.03f, 0.7f, 0.09f}, "Click a target to shoot it", 20)
        .color = Color{1.0f, 1.0f, 1.0f, 0.75f};
    // Built inactive through the last argument. It has its own switch apart from the canvas, so
    // showing the gameplay canvas doesn't bring it up by itself.
    GameObject& firstHuntNote =
        ui::MakePanel(runtime, gameplay, "GamePlayStart", {0.3f, 0.74f, 0.7f, 0.82f}, kShade, false);
    ui::MakeText(runtime, firstHuntNote, "GamePlayStartText", ui::kFull,
                 "Your first hunt: the deer by the fence", 22);
    BuildHitNotice(runtime, gameplay, *rig.player);
    BackButton(runtime, gameplay, "RangeMenuButton", {0.88f, 0.86f, 0.98f, 0.94f}, "MENU");
    // Stands every target up again: the range from its start screen.
    ui::MakeButton(runtime, gameplay, "RangeResetButton", {0.77f, 0.86f, 0.87f, 0.94f}, "RESET", reload,
                   "ReloadLevel");
    gameplay.SetActive(false);

    // Sorting order 5 draws the start screen over the gameplay canvas at 0. This one is left
    // active, so it is what the player meets first.
    GameObject& start = RangeCanvas(runtime, "CanvasStart", 5);
    GameObject& card = ui::MakePanel(runtime, start, "StartCard", {0.3f, 0.2f, 0.7f, 0.85f}, kShade);
    ui::MakeText(runtime, card, "RangeTitle", {0.05f, 0.82f, 0.95f, 0.96f}, "SHOOTING RANGE", 40).color =
        kTitleColor;
    ui::MakeText(runtime, card, "RangeIntro", {0.05f, 0.68f, 0.95f, 0.8f},
                 "Point at a target and click to shoot", 22);
    ui::MakeButton(runtime, card, "StartButton", {0.3f, 0.5f, 0.7f, 0.64f}, "START", script, "OnStartClick");
    ui::MakeText(runtime, card, "LevelTestTitle", {0.05f, 0.36f, 0.95f, 0.44f},
                 "Or pick the level to play next", 20);
    // Each button is 0.2 wide with a gap of 0.025: level 1 spans 0.06 to 0.26 and level 4 spans
    // 0.735 to 0.935. A fifth would end at 1.16, outside the card. The same string names the
    // operation and, with "Button" added, the widget.
    for (int level = 1; level <= 4; ++level) {
        const float x0 = 0.06f + 0.225f * static_cast<float>(level - 1);
        const std::string operation = "Level" + std::to_string(level);
        ui::MakeButton(runtime, card, operation + "Button", {x0, 0.22f, x0 + 0.2f, 0.34f},
                       std::to_string(level), levelTest, operation);
    }
    BackButton(runtime, card, "RangeBackButton", {0.35f, 0.05f, 0.65f, 0.15f}, "BACK");

    // These three are lists, each with a single entry here: the first hunt's deer, the player and
    // the note about that hunt.
    script.envs = {Handle<GameObject>(firstHunt)};
    script.playerMain = {Handle<GameObject>(rig.player)};
    script.gamePlayStart = {Handle<GameObject>(firstHuntNote)};
    script.canvasStart = &start;
    script.gameplayCanvas = &gameplay;
    script.canvasCam = rig.startCamera;
    script.objective = &objective;
}

// Works like BackButton: no bound operation, just a listener that loads the range and needs the
// runtime to outlive the button.
Button& BuildRangeButton(Runtime& runtime, GameObject& parent) {
    Button& button =
        ui::MakeButton(runtime, parent, "RangeButton", {0.53f, 0.05f, 0.69f, 0.14f}, "RANGE", parent, "");
    button.onClick.AddListener([&runtime] { runtime.LoadScene(kShootingRangeScene); });
    return button;
}

}  // namespace ws::scenes
