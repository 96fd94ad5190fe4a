// Scene 3: one hunting scene for every hunting level. Only the level being played is
// built in full; the other entries of the per-level tables are empty, inactive
// placeholders so that every table still has one entry per level.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Sky.h"
#include "engine/Ui.h"
#include "game/ads/RewardIndex.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/TimeModeManager.h"
#include "game/menus/GameplayLoading.h"
#include "game/presentation/CarRegion.h"
#include "game/presentation/CutSceneControl.h"
#include "game/presentation/CutScenePlayer.h"
#include "game/presentation/FirstPersonCam.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"
#include "game/presentation/OnFirstShow.h"
#include "game/presentation/PredatorWarning.h"
#include "game/presentation/ScopeView.h"
#include "game/presentation/ScopedHud.h"
#include "game/presentation/SightTarget.h"
#include "game/presentation/SwitchControls.h"
#include "game/presentation/UITrigger.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/ExtraRunAnimalsWave.h"
#include "kit/KitTags.h"
#include "kit/NpcSpawner.h"
#include "kit/PlayerController.h"
#include "kit/WaveManager.h"
#include "scenes/HuntingAmbience.h"
#include "scenes/HuntingLevels.h"
#include "scenes/ModeHud.h"
#include "scenes/ModePanels.h"
#include "scenes/PlayerRig.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/LandscapeBuilder.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/MiniMapMarker.h"
#include "services/minimap/TargetMarkers.h"
#include "services/vehicle/CarRig.h"
#include "services/vehicle/VehicleController.h"
#include "services/vehicle/VehicleKey.h"

namespace ws::scenes {

namespace {

using game::GameplayControl;
using ui::Box;

constexpr Color kPanelColor{0.05f, 0.07f, 0.05f, 0.85f};
constexpr Color kShadeColor{0, 0, 0, 0.55f};
constexpr Color kBarColor{0.85f, 0.2f, 0.15f, 1};
constexpr Color kLoadingBarColor{0.9f, 0.7f, 0.2f, 1};
// Where the herd waits before it runs in, and how far its rows are apart.
constexpr Vec3 kHerdStart{0.0f, 0.0f, 60.0f};
constexpr float kHerdColumnSpacing = 3.2f;
constexpr float kHerdRowSpacing = 4.5f;
constexpr int kMinHerdColumns = 5;
constexpr int kMaxHerdColumns = 9;
// Level 1 opens on the herd running in, seen from high behind the player, and comes
// down to the player's eye as it arrives.
constexpr Vec3 kCutSceneFrom{0.0f, 14.0f, -30.0f};
constexpr Vec3 kCutSceneTo{0.0f, kPlayerEyeHeight, 0.0f};
constexpr float kCutSceneSeconds = 9.0f;
constexpr Vec3 kHerdCarPosition{24.0f, 0.0f, -2.0f};
// Half the width of level 1's level run up its valley: the widest herd with its sway
// and a ground cell to spare.
constexpr float kFirstHuntLaneHalfWidth = 22.0f;
// The sights' middle, in half view heights: a few pixels across.
constexpr float kSightCentreSize = 0.02f;
// Through the scope the glass fills the middle of the window from top to bottom, and
// at 4:3 reaches past four fifths of its width: ON TARGET stands at the right edge at
// the reticle's height, the kill's notice under the kill count.
constexpr Box kScopedTargetLock{0.86f, 0.43f, 0.99f, 0.47f};
constexpr Box kScopedKillNotice{0.02f, 0.76f, 0.24f, 0.82f};
// A charge must be seen while scoped too: beside the glass at the left, wrapped.
constexpr Box kScopedPredatorWarning{0.005f, 0.38f, 0.21f, 0.62f};

// What the world's builders make: the controller's view of the world and its
// per-level tables, and what only the builders go on to wire.
struct World : game::HuntingWorld {
    game::HuntingLevelTables levels;
    GameObject* herdGround = nullptr;
    game::CutScenePlayer* cutscene = nullptr;
    PlayerRig rig;
    services::CarRig car;
};

// A big herd runs wide rather than deep, so that its back rows stay inside the
// herd levels' short fog.
int HerdColumns(const HerdPlan& herd) {
    return std::clamp(herd.runners / 3, kMinHerdColumns, kMaxHerdColumns);
}

// The extra herd runs in the gaps of the first one.
Vec3 HerdSlot(int index, int columns, float distance, bool inGaps = false) {
    const int column = index % columns;
    const int row = index / columns;
    const float gap = inGaps ? 0.5f : 0.0f;
    const float stagger = static_cast<float>(row % 2) * 0.25f + gap;
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f + stagger) * kHerdColumnSpacing;
    return Vec3(x, 0.0f, distance + (static_cast<float>(row) + gap) * kHerdRowSpacing);
}

void AddRunner(Runtime& runtime, GameObject& herd, animals::Species species, const Vec3& local,
               float toughness) {
    animals::AnimalOptions options;
    options.running = true;
    options.toughness = toughness;
    // Herd animals face the player and run on the spot; the ground scrolls under them.
    GameObject& animal = animals::SpawnAnimal(runtime, species, Vec3(0.0f), 180.0f, &herd, options);
    animal.transform.localPosition = local;
}

GameObject& MakeLoopingSound(Runtime& runtime, const std::string& name, const std::string& clip);

// Where the level's animals will stand, in the world: the landscape keeps its trees,
// rocks and water off them and off the hunter's lines of sight to them.
std::vector<Vec3> TargetPlaces(const HuntingLevelPlan& plan) {
    std::vector<Vec3> places;
    const Quat facing = EulerDegrees(Vec3(0.0f, plan.playerYaw, 0.0f));
    for (const WavePlan& wave : plan.waves)
        for (const SpawnPoint& point : wave.spawns)
            places.push_back(plan.playerPosition + facing * point.position);
    return places;
}

// The first hunt is the player's first sight of the game: its herd runs up a valley of
// the biome's landscape, on the run's own scrolling ground, with woods and hills round it.
void BuildFirstHuntLandscape(Runtime& runtime, const HuntingLevelPlan& plan) {
    GameObject& root = runtime.CreateObject("FirstHuntLandscape");
    landscape::LandscapeSpec spec;
    spec.biome = plan.biome;
    spec.seed = static_cast<std::uint32_t>(plan.number);
    spec.runLaneHalfWidth = kFirstHuntLaneHalfWidth;
    // A narrow valley: its woods and slopes stand inside the herd run's short fog.
    spec.fieldHalfAngle = 16.0f;
    landscape::BuildLandscape(runtime, spec, &root);
}

void BuildEnvironment(Runtime& runtime, World& world, const HuntingLevelPlan& plan) {
    GameObject& environment = runtime.CreateObject("Environment");
    world.Environment = &environment;
    // A herd level hides the environment at once: its run has its own ground.
    if (plan.valleyRun) BuildFirstHuntLandscape(runtime, plan);
    if (plan.herd) return;
    landscape::LandscapeSpec spec;
    spec.biome = plan.biome;
    spec.seed = static_cast<std::uint32_t>(plan.number);
    spec.stand = plan.playerPosition;
    spec.standYaw = plan.playerYaw;
    spec.keepClear = TargetPlaces(plan);
    spec.fieldDepth = std::max(150.0f, plan.FarthestShot() + 40.0f);
    landscape::BuildLandscape(runtime, spec, &environment);
}

// The level's light and air follow its landscape.
void ApplyBiome(Runtime& runtime, World& world, const HuntingLevelPlan& plan) {
    const landscape::BiomeLook& look = landscape::Look(plan.biome);
    Light& light = *world.DirectionLight->GetComponent<Light>();
    light.color = look.lightColor;
    light.intensity = look.lightIntensity;
    // Sunlight comes from the sun the sky shows.
    world.DirectionLight->transform.SetLocalEulerAngles(
        Vec3(std::max(look.sunPitch, 8.0f), look.sunYaw + 180.0f, 0.0f));
    Sky& sky = landscape::BuildSky(runtime, plan.biome, static_cast<std::uint32_t>(plan.number));
    if (plan.herd) {
        // The herd run keeps its dusty brown air, only a little of the biome's in it.
        sky.haze =
            Color{0.5f + 0.5f * look.haze.r, 0.5f + 0.5f * look.haze.g, 0.5f + 0.5f * look.haze.b, 1.0f};
        sky.fogDistanceScale = 1.1f;
    }
    MakeLoopingSound(runtime, "AmbientSound", look.ambience);
}

void BuildHerd(Runtime& runtime, World& world, const HuntingLevelPlan& plan, bool herdLevel) {
    GameObject& herd = runtime.CreateObject("Level1Animals", world.All_Animals.TryGet());
    world.Level1Animals = &herd;
    GameObject& sway = runtime.CreateObject("HerdSway", &herd);
    auto& swayMove = sway.AddComponent<game::LeftRightMove>();
    swayMove.Xspeed = 1.1f;
    world.Level1LeftRightMove = &swayMove;

    GameObject& groundObject = runtime.CreateObject("HerdGround");
    auto& groundMesh = groundObject.AddComponent<MeshRenderer>();
    groundMesh.mesh = "ground";
    groundMesh.material->name = "dry_grass";
    // The run's grass takes the colour of the level's landscape (the model's own is a mid green).
    const Color flat = landscape::Look(plan.biome).flat;
    groundMesh.material->color = Color{flat.r / 0.41f, flat.g / 0.53f, flat.b / 0.24f, 1.0f};
    // A valley run is a lane up its landscape's valley, a ground cell inside its level
    // part; the others are a plain of their own.
    const float width = plan.valleyRun ? (kFirstHuntLaneHalfWidth - 4.0f) * 2.0f : 300.0f;
    groundObject.transform.localScale = Vec3(width, 1.0f, 300.0f);
    auto& scroll = groundObject.AddComponent<game::MoveTexture>();
    scroll.rend = &groundMesh;
    scroll.scrollSpeedX = 0.0f;
    world.Level1MoveTexture = &scroll;
    world.herdGround = &groundObject;
    groundObject.SetActive(herdLevel);
    if (!herdLevel) return;

    const HerdPlan& herdPlan = plan.herdPlan;
    herd.transform.localPosition = kHerdStart;
    swayMove.delta = herdPlan.sway;
    scroll.scrollSpeedY = herdPlan.scrollSpeed;
    for (int i = 0; i < herdPlan.runners; ++i)
        AddRunner(runtime, sway, herdPlan.species, HerdSlot(i, HerdColumns(herdPlan), herdPlan.distance),
                  plan.toughness);
}

// The extra herd comes from behind once enough of the first one is down.
void BuildExtraHerd(Runtime& runtime, World& world, const HuntingLevelPlan& plan, GameObject& spawn) {
    const HerdPlan& herdPlan = plan.herdPlan;
    if (herdPlan.extraRunners <= 0) return;
    GameObject& extra = runtime.CreateObject("ExtraHerd", world.Level1Animals.TryGet());
    for (int i = 0; i < herdPlan.extraRunners; ++i)
        AddRunner(runtime, extra, herdPlan.species,
                  HerdSlot(i, HerdColumns(herdPlan), herdPlan.distance, true), plan.toughness);
    extra.SetActive(false);
    auto& wave = spawn.AddComponent<game::ExtraRunAnimalsWave>();
    wave.Wave = &extra;
    wave.WaveCondition = static_cast<float>(herdPlan.extraCondition);
    wave.WaveComingTime = 6.0f;
}

kit::WaveManager& BuildWaves(Runtime& runtime, GameObject& spawn, const HuntingLevelPlan& plan) {
    GameObject& managerObject =
        runtime.CreateObject("LevelWaveManager" + std::to_string(plan.number), &spawn);
    auto& manager = managerObject.AddComponent<kit::WaveManager>();
    int waveIndex = 0;
    for (const WavePlan& wavePlan : plan.waves) {
        GameObject& group = runtime.CreateObject("Wave" + std::to_string(++waveIndex), &managerObject);
        int spawnIndex = 0;
        for (const SpawnPoint& point : wavePlan.spawns) {
            const std::string& type = animals::Info(point.species).name;
            GameObject& spawnerObject =
                runtime.CreateObject("Spawner_" + type + "_" + std::to_string(++spawnIndex), &group);
            spawnerObject.transform.localPosition = point.position;
            spawnerObject.transform.SetLocalEulerAngles(Vec3(0.0f, point.yaw, 0.0f));
            auto& spawner = spawnerObject.AddComponent<kit::NpcSpawner>();
            animals::AnimalOptions options;
            options.toughness = plan.toughness;
            // Only the grazers run faster: the kit already quickens the chargers with the level.
            if (animals::Info(point.species).temper == kit::NpcTemper::Grazer) options.speed = plan.speed;
            spawner.build = animals::AnimalTemplate(point.species, options);
            spawner.npcType = type;
        }
        manager.AddWave(group);
    }
    return manager;
}

void BuildLevelTables(Runtime& runtime, World& world, const HuntingLevelPlan& plan) {
    const bool herdLevel = plan.herd;
    GameObject& playerParent = runtime.CreateObject("PlayerPositions");
    GameObject& managersParent = runtime.CreateObject("WaveManagerPlaceholders");
    managersParent.SetActive(false);

    GameObject* playedPlayer = nullptr;
    for (int level = 1; level <= game::LastLevel(); ++level) {
        // Herd levels all stand at the first position; the played entry is that same object.
        const bool built = herdLevel ? level == 1 : level == plan.number;
        GameObject* entry = nullptr;
        if (herdLevel && level == plan.number && level != 1) {
            entry = playedPlayer;
        } else {
            entry = &runtime.CreateObject("playerMain" + std::to_string(level), &playerParent);
            entry->SetActive(false);
        }
        if (built) {
            const Vec3 position = herdLevel ? Vec3(0.0f) : plan.playerPosition;
            const float yaw = herdLevel ? 0.0f : plan.playerYaw;
            world.rig = BuildPlayerRig(runtime, entry, position, yaw);
            playedPlayer = entry;
        }
        world.levels.playerMain.emplace_back(entry);

        GameObject& spawn =
            runtime.CreateObject("levelSpawn" + std::to_string(level), world.LevelSpawnParent.TryGet());
        spawn.SetActive(false);
        world.levels.levelSpawn.emplace_back(&spawn);

        if (level == plan.number && !herdLevel) {
            spawn.transform.localPosition = plan.playerPosition;
            spawn.transform.SetLocalEulerAngles(Vec3(0.0f, plan.playerYaw, 0.0f));
            world.levels.LevelWaveManagers.emplace_back(&BuildWaves(runtime, spawn, plan));
        } else {
            if (level == plan.number) BuildExtraHerd(runtime, world, plan, spawn);
            GameObject& placeholder =
                runtime.CreateObject("LevelWaveManager" + std::to_string(level), &managersParent);
            world.levels.LevelWaveManagers.emplace_back(&placeholder.AddComponent<kit::WaveManager>());
        }
    }
    // Entry 0 of a herd level is built above; a later herd entry points at it.
    if (herdLevel && plan.number != 1)
        world.levels.playerMain[static_cast<std::size_t>(plan.number - 1)] = playedPlayer;
}

// A sound that plays for as long as its object is shown.
GameObject& MakeLoopingSound(Runtime& runtime, const std::string& name, const std::string& clip) {
    GameObject& object = runtime.CreateObject(name);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.playOnAwake = true;
    return object;
}

// Level 1's cut-scene camera, drawn over the player's until it hands over to the rig.
void BuildCameraRigs(Runtime& runtime, World& world) {
    const float playerDepth = world.rig.camera ? world.rig.camera->depth : 0.0f;
    GameObject& cutscene = runtime.CreateObject("CutScene");
    cutscene.SetActive(false);
    GameObject& mover = runtime.CreateObject("CutSceneRig", &cutscene);
    GameObject& cameraObject = runtime.CreateObject("CutSceneCamera", &mover);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = playerDepth + 10.0f;
    camera.farClipPlane = 500.0f;
    // The player may look about while the herd comes in.
    cameraObject.AddComponent<game::FirstPersonCam>();
    auto& player = cutscene.AddComponent<game::CutScenePlayer>();
    player.mover = Handle<GameObject>(mover);
    player.gameplay = world.rig.root;
    player.from = kCutSceneFrom;
    player.to = kCutSceneTo;
    player.duration = kCutSceneSeconds;
    world.cutscene = &player;

    GameObject& controlObject = runtime.CreateObject("CutSceneControl");
    auto& control = controlObject.AddComponent<game::CutSceneControl>();
    control.cutscene = Handle<GameObject>(cutscene);
    control.gameplay = world.rig.root;
    control.env = Handle<GameObject>(world.herdGround);
}

void BuildWorld(Runtime& runtime, World& world, const HuntingLevelPlan& plan) {
    GameObject& light = runtime.CreateObject("DirectionLight");
    light.AddComponent<Light>().shadows = LightShadows::Soft;
    light.transform.SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    world.DirectionLight = &light;

    world.bgMusic = &MakeLoopingSound(runtime, "bgMusic", "music_hunt");
    world.GallopSound = &MakeLoopingSound(runtime, "GallopSound", "gallop");
    world.GallopSound->SetActive(plan.herd);

    ApplyBiome(runtime, world, plan);
    BuildEnvironment(runtime, world, plan);
    world.All_Animals = &runtime.CreateObject("All_Animals");
    BuildHerd(runtime, world, plan, plan.herd);
    world.LevelSpawnParent = &runtime.CreateObject("LevelSpawnParent", world.All_Animals.TryGet());
    BuildLevelTables(runtime, world, plan);

    BuildCameraRigs(runtime, world);

    // Beside the stand; on a herd level out of the run's lanes, where the fallen slide
    // back past the hunter with the ground.
    const Vec3 carPosition = plan.herd ? kHerdCarPosition : plan.playerPosition + Vec3(6.0f, 0.0f, -4.0f);
    world.car = services::BuildCarRig(runtime, nullptr, carPosition);
    // Trunks, rocks, logs and mounds stop the car; bushes and grass it drives through.
    world.car.controller->obstacleLayers = (1u << kit::kCoverLayer) | (1u << kit::kSmallPropsLayer);
}

// --- interface -----------------------------------------------------------------

// What the HUD builder makes: the controller's view of the HUD, and what only the
// builder goes on to wire.
struct Hud : game::HuntingHud {
    GameObject* crosshair = nullptr;
    GameObject* openViewLines = nullptr;
    game::SightTarget* sightTarget = nullptr;
};

using Panels = game::HuntingPanels;

// "ON TARGET" under the sights while they rest on a living animal, scoped or not: at
// long range a small animal in the grass is easy to lose against the ground. The
// sights' middle is a small 2D trigger; the animal nearest it on screen carries a 2D
// box the size it stands there. Both live in the gameplay panel, so the hint goes
// with the crosshair (in the car, at the level's end).
game::SightTarget& BuildTargetLock(Runtime& runtime, GameObject& gameplayPanel) {
    Text& hint = ui::MakeText(runtime, gameplayPanel, "TargetLockHint", {0.42f, 0.355f, 0.58f, 0.395f},
                              "ON TARGET", 22);
    hint.color = Color{1.0f, 0.35f, 0.25f, 1.0f};
    hint.gameObject().SetActive(false);

    GameObject& centre = runtime.CreateObject("SightCentre", &gameplayPanel);
    auto& trigger = centre.AddComponent<BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = Vec2(kSightCentreSize);
    centre.AddComponent<Rigidbody2D>().isKinematic = true;
    centre.AddComponent<game::UITrigger>().weapon = Handle<GameObject>(&hint.gameObject());

    GameObject& target = runtime.CreateObject("SightTarget", &gameplayPanel);
    auto& box = target.AddComponent<BoxCollider2D>();
    box.SetEnabled(false);
    auto& sight = target.AddComponent<game::SightTarget>();
    sight.box = Handle<BoxCollider2D>(box);
    return sight;
}

// An animal running at the player is named at the upper middle edge, with the side it
// comes from, away from the sights, and sounded once per charge.
GameObject& BuildPredatorWarning(Runtime& runtime, GameObject& hudSystem) {
    GameObject& root = ui::MakeNode(runtime, hudSystem, "PredatorWarning", ui::kFull);
    auto& warning = root.AddComponent<game::PredatorWarning>();
    warning.sound = Handle<AudioSource>(root.AddComponent<AudioSource>());
    GameObject& banner = ui::MakePanel(runtime, root, "PredatorWarningBanner", {0.27f, 0.655f, 0.73f, 0.715f},
                                       Color{0.3f, 0.02f, 0.02f, 0.7f}, false);
    banner.GetComponent<Image>()->raycastTarget = false;
    Text& line = ui::MakeText(runtime, banner, "PredatorWarningText", ui::kFull, "", 30);
    line.color = Color{1.0f, 0.88f, 0.3f, 1.0f};
    warning.banner = Handle<GameObject>(banner);
    warning.text = Handle<Text>(line);
    return banner;
}

// The advertising banner runs along the window's top, at most a tenth of its height
// and nearly its whole width: nothing of the interface reaches above 0.9. What stays
// through the scope (kill count, countdown, ammunition, buttons) keeps to the corners,
// clear of the glass; the rest hides or moves aside while scoped.
//
// The countdown's component is created before the controller's, so its first-frame
// step (hiding the timer) runs before the controller's start shows it.
GameplayControl& BuildHud(Runtime& runtime, Hud& hud, GameObject& controlObject,
                          const std::vector<int>& timeLimits) {
    const mode::HudCanvas canvas = mode::MakeHudCanvas(runtime, "GameplayCanvas");
    GameObject& canvasObject = canvas.object;
    hud.gameplayCanvas = &canvasObject;
    hud.GameplayCanvas = canvasObject.GetComponent<Canvas>();
    game::ScopedHud& scoped = canvas.scoped;

    GameObject& hudSystem = ui::MakeNode(runtime, canvasObject, "HudSystem", ui::kFull);
    hud.HudSystem = &hudSystem;
    hud.numberEnemies =
        &ui::MakeText(runtime, hudSystem, "numberEnemies", {0.02f, 0.84f, 0.24f, 0.89f}, "", 26);
    hud.TargetFillBar =
        &ui::MakeFillBar(runtime, hudSystem, "TargetFillBar", {0.04f, 0.825f, 0.22f, 0.837f}, kBarColor);
    GameObject& lines = ui::MakeHiddenWhileScoped(runtime, scoped, hudSystem, "OpenViewLines");
    hud.openViewLines = &lines;
    hud.levelNoText =
        &ui::MakeText(runtime, lines, "levelNoText", {0.02f, 0.77f, 0.24f, 0.82f}, "Level No : 1", 22);
    hud.targetMission =
        &ui::MakeText(runtime, lines, "targetMission", {0.02f, 0.72f, 0.24f, 0.77f}, "Kill : ", 22);
    hud.BulletsLeftText =
        &ui::MakeText(runtime, hudSystem, "BulletsLeftText", {0.86f, 0.04f, 0.98f, 0.12f}, "", 28);
    hud.MagazineText =
        &ui::MakeText(runtime, hudSystem, "MagazineText", {0.935f, 0.04f, 0.99f, 0.12f}, "", 22);
    hud.MagazineText->alignment = TextAnchor::MiddleLeft;
    hud.ReloadingText =
        &ui::MakeText(runtime, hudSystem, "ReloadingText", {0.82f, 0.12f, 0.99f, 0.17f}, "", 22);
    hud.ReloadingText->color = Color{1.0f, 0.75f, 0.2f, 1.0f};
    hud.KillNotice = &ui::MakeText(runtime, hudSystem, "KillNotice", {0.3f, 0.6f, 0.7f, 0.67f}, "", 34);
    hud.KillNotice->color = Color{1.0f, 0.85f, 0.3f, 1.0f};
    hud.KillNotice->gameObject().SetActive(false);
    ui::MoveWhileScoped(scoped, hud.KillNotice->gameObject(), kScopedKillNotice);

    // Beside the map, where neither the opening hint nor the glass reaches.
    GameObject& timerRoot =
        ui::MakeNode(runtime, hudSystem, "TimeModeManager", {0.655f, 0.82f, 0.795f, 0.89f});
    Text& timer = ui::MakeText(runtime, timerRoot, "Timer", ui::kFull, "00:00:00", 30);
    auto& timeMode = timerRoot.AddComponent<game::TimeModeManager>();
    timeMode.LevelTimerAmount = timeLimits;
    timeMode.Timer = &timer;
    hud.TimeModeManager = &timeMode;
    // DecreseTime is a testers' operation: no control in the level reaches it, so a click
    // on the countdown never costs a player ten seconds.
    GameplayControl& control = controlObject.AddComponent<GameplayControl>();

    mode::MakePauseButton(runtime, hudSystem, control);

    GameObject& gameplayPanel = ui::MakeNode(runtime, canvasObject, "gameplayPanel", ui::kFull);
    hud.gameplayPanel = &gameplayPanel;
    hud.crosshair = &mode::MakeCrosshair(runtime, gameplayPanel);
    GameObject& hitMarker = ui::MakeNode(runtime, gameplayPanel, "HitMarker", {0.48f, 0.465f, 0.52f, 0.535f});
    hud.HitMarker = &hitMarker.AddComponent<Image>();
    hud.HitMarker->sprite = "hitmarker";
    hud.HitMarker->raycastTarget = false;
    hitMarker.SetActive(false);
    hud.sightTarget = &BuildTargetLock(runtime, gameplayPanel);
    GameObject& warning = BuildPredatorWarning(runtime, hudSystem);
    ui::MoveWhileScoped(scoped, warning, kScopedPredatorWarning);
    if (GameObject* lock = gameplayPanel.FindChild("TargetLockHint"))
        ui::MoveWhileScoped(scoped, *lock, kScopedTargetLock);
    ui::MakeZoomStepText(runtime, hudSystem);
    // The opening hint goes here (BuildHuntingAmbience).
    ui::MakeHiddenWhileScoped(runtime, scoped, gameplayPanel, "OpenViewAids");
    Button& scope = ui::MakeButton(runtime, gameplayPanel, "ScopeButton", {0.86f, 0.3f, 0.96f, 0.42f},
                                   "SCOPE", control, "");
    scope.onClick.AddListener([] {
        if (kit::PlayerController* player = kit::PlayerController::instance.TryGet()) player->ToggleScope();
    });

    GameObject& playerControls = ui::MakeNode(runtime, canvasObject, "playerControls", ui::kFull);
    hud.playerControls = &playerControls;
    GameObject& fps = ui::MakeNode(runtime, playerControls, "FPS_Essentials_Controls", ui::kFull);
    hud.FPS_Essentials_Controls = &fps;
    // On the desktop the stick is the keyboard: a ring that says which keys move.
    GameObject& stick = ui::MakeHiddenWhileScoped(runtime, scoped, fps, "OpenViewStick");
    GameObject& joystick = ui::MakePanel(runtime, stick, "Joystick", {0.03f, 0.05f, 0.13f, 0.23f},
                                         Color{1.0f, 1.0f, 1.0f, 0.35f});
    joystick.GetComponent<Image>()->sprite = "ring";
    ui::MakeText(runtime, joystick, "JoystickKeys", ui::kFull, "WASD", 18).color =
        Color{1.0f, 1.0f, 1.0f, 0.6f};
    hud.Joystick = &joystick;

    GameObject& switchControls = ui::MakeNode(runtime, canvasObject, "switchControls", ui::kFull);
    hud.switchControls = &switchControls;
    switchControls.AddComponent<game::SwitchControls>();
    Button& switchButton = ui::MakeButton(runtime, switchControls, "SwitchControlsButton",
                                          {0.86f, 0.48f, 0.96f, 0.59f}, "CAR", control, "SwitchControls");
    hud.SwitchControlsButton = switchButton.gameObject().GetComponent<Image>();
    hud.SwitchControlsButton->sprite = control.EnterCar;
    // Shown by the car's zone while the player stands at the car.
    switchButton.gameObject().SetActive(false);
    // The key lives with the HUD, so it goes quiet with it when the level ends.
    GameObject& carKey = ui::MakeNode(runtime, hudSystem, "CarKey", ui::kFull);
    carKey.AddComponent<services::VehicleKey>().button = Handle<Button>(switchButton);

    services::MiniMap& map =
        mode::MakeMiniMap(runtime, scoped, canvasObject, "minimap", {0.8f, 0.62f, 0.93f, 0.89f}, kShadeColor);
    GameObject& minimap = map.gameObject();
    hud.minimapComponent = &map;
    ui::MakeButton(runtime, minimap, "MapPauseButton", ui::kFull, "", control, "OnPauseOut");
    minimap.SetActive(false);
    hud.minimap = &minimap;

    GameObject& markers = ui::MakeNode(runtime, canvasObject, "TargetMarkers", ui::kFull);
    hud.targetMarkers = &markers.AddComponent<services::TargetMarkers>();

    GameObject& edge = ui::MakeNode(runtime, canvasObject, "DamageEdge", ui::kFull);
    hud.DamageEdge = &edge.AddComponent<Image>();
    hud.DamageEdge->sprite = "damage_edge";
    hud.DamageEdge->color = Color{0.85f, 0.05f, 0.03f, 1.0f};
    hud.DamageEdge->raycastTarget = false;
    edge.SetActive(false);
    hud.HurtSound = &canvasObject.AddComponent<AudioSource>();
    return control;
}

// Beside the win panel's buttons: the bonus the player picks and watches an advertisement
// for. The component sits one level down so that its "no thanks" hides the whole panel.
void BuildRewardMultiplierPanel(Runtime& runtime, GameObject& win) {
    GameObject& panel =
        ui::MakePanel(runtime, win, "RewardMultiplierPanel", {0.77f, 0.18f, 0.97f, 0.62f}, kShadeColor);
    GameObject& node = ui::MakeNode(runtime, panel, "RewardIndex", ui::kFull);
    auto& multiplier = node.AddComponent<game::RewardIndex>();
    multiplier.RewardValue = 2;
    ui::MakeText(runtime, node, "BonusTitle", {0.05f, 0.82f, 0.95f, 0.97f}, "BONUS GOLD", 24);
    ui::MakeButton(runtime, node, "Index2Button", {0.05f, 0.6f, 0.33f, 0.78f}, "2X", multiplier, "Index2");
    ui::MakeButton(runtime, node, "Index3Button", {0.36f, 0.6f, 0.64f, 0.78f}, "3X", multiplier, "Index3");
    ui::MakeButton(runtime, node, "Index4Button", {0.67f, 0.6f, 0.95f, 0.78f}, "4X", multiplier, "Index4");
    Button& get = ui::MakeButton(runtime, node, "GetRewardButton", {0.05f, 0.3f, 0.95f, 0.52f},
                                 "GET REWARD  " + std::to_string(multiplier.RewardValue * 200), multiplier,
                                 "updateReward");
    multiplier.RewardText = get.gameObject().GetComponentInChildren<Text>(true);
    Button& skip = ui::MakeButton(runtime, node, "NoThanksButton", {0.2f, 0.05f, 0.8f, 0.22f}, "NO THANKS",
                                  multiplier, "skipReward2xPanel");
    skip.onClick.AddBinding(multiplier, "disableThis");
}

void BuildResultPanels(Runtime& runtime, Hud& hud, Panels& panels, GameplayControl& control) {
    GameObject& canvas = *hud.gameplayCanvas;

    GameObject& congrats =
        ui::MakePanel(runtime, canvas, "CongrtulationsPanel", {0.25f, 0.6f, 0.75f, 0.8f}, kShadeColor, false);
    ui::MakeText(runtime, congrats, "CongratulationsText", ui::kFull, "CONGRATULATIONS!", 44);
    panels.CongrtulationsPanel = &congrats;

    GameObject& win =
        mode::MakeWinPanel(runtime, canvas, kPanelColor, {0.3f, 0.76f, 0.7f, 0.88f}, "LEVEL CLEARED").panel;
    panels.winPanel = &win;
    // The panel wakes its buttons when it first shows; a spent doubled reward stays spent.
    win.AddComponent<game::OnFirstShow>().onFirstShow.AddBinding(control, "winPanelControlsActivate");
    ui::MakeText(runtime, win, "RewardLabel", {0.3f, 0.64f, 0.5f, 0.72f}, "Reward", 28);
    panels.scoreText = &ui::MakeText(runtime, win, "scoreText", {0.5f, 0.64f, 0.7f, 0.72f}, "0", 28);
    ui::MakeText(runtime, win, "GoldLabel", {0.3f, 0.56f, 0.5f, 0.64f}, "Gold", 28);
    panels.totalGoldText = &ui::MakeText(runtime, win, "totalGoldText", {0.5f, 0.56f, 0.7f, 0.64f}, "0", 28);
    Button& next =
        ui::MakeButton(runtime, win, "NextButton", {0.56f, 0.3f, 0.74f, 0.42f}, "NEXT", control, "OnWinNext");
    Button& tap = ui::MakeButton(runtime, win, "TapToContinue_Next", {0.35f, 0.08f, 0.65f, 0.16f},
                                 "TAP TO CONTINUE", control, "TAPTOCONTINUE_NEXT");
    panels.TapToContinue_Next = &tap.gameObject();
    Button& doubled = ui::MakeButton(runtime, win, "Get2xRewardButton", {0.26f, 0.3f, 0.44f, 0.42f},
                                     "2X REWARD", control, "Get2XCoins");
    panels.Get2xRewardButton = &doubled;
    Button& winRestart = ui::MakeButton(runtime, win, "WinRestartButton", {0.26f, 0.18f, 0.44f, 0.27f},
                                        "RESTART", control, "OnRestart");
    Button& winMenu = ui::MakeButton(runtime, win, "WinMainMenuButton", {0.56f, 0.18f, 0.74f, 0.27f}, "MENU",
                                     control, "OnMainMenu");
    GameObject& tutorial = ui::MakeText(runtime, win, "FirstTimeNextTutorial", {0.56f, 0.43f, 0.74f, 0.5f},
                                        "Tap NEXT for the next hunt", 18)
                               .gameObject();
    panels.FirstTimeNextTutorial = &tutorial;
    panels.NextButtons = {Handle<GameObject>(&next.gameObject()), Handle<GameObject>(&tap.gameObject())};
    BuildRewardMultiplierPanel(runtime, win);
    panels.winPanelControls = {&next, &doubled, &winRestart, &winMenu};

    GameObject& doubleReward = ui::MakePanel(runtime, canvas, "DoubleRewardRecievedPanel",
                                             {0.3f, 0.4f, 0.7f, 0.6f}, kPanelColor, false);
    ui::MakeText(runtime, doubleReward, "DoubleRewardText", {0, 0.4f, 1, 1}, "REWARD RECIEVED", 32);
    ui::MakeButton(runtime, doubleReward, "DoubleRewardCloseButton", {0.35f, 0.05f, 0.65f, 0.35f}, "OK",
                   doubleReward, "SetActive", 0);
    panels.DoubleRewardRecievedPanel = &doubleReward;

    // Between the fatal blow and the lose panel the player reads what killed him.
    GameObject& death =
        ui::MakePanel(runtime, canvas, "DeathNotice", ui::kFull, Color{0.25f, 0.02f, 0.02f, 0.6f}, false);
    panels.DeathNotice = &death;
    panels.DeathCauseText =
        &ui::MakeText(runtime, death, "DeathCauseText", {0.2f, 0.45f, 0.8f, 0.58f}, "", 52);
    panels.DeathCauseText->color = Color{1.0f, 0.85f, 0.8f, 1.0f};

    GameObject& lose =
        mode::MakeLosePanel(runtime, canvas, kPanelColor, {0.3f, 0.74f, 0.7f, 0.88f}, "LEVEL FAILED").panel;
    panels.losePanel = &lose;
    panels.LoseCauseText = &ui::MakeText(runtime, lose, "LoseCauseText", {0.3f, 0.64f, 0.7f, 0.73f}, "", 30);
    panels.LoseCauseText->color = Color{1.0f, 0.6f, 0.5f, 1.0f};
    panels.SkipLevelButton = &ui::MakeButton(runtime, lose, "SkipLevelButton", {0.36f, 0.45f, 0.64f, 0.57f},
                                             "SKIP LEVEL (AD)", control, "SkipLevel");
    ui::MakeButton(runtime, lose, "LoseRestartButton", {0.26f, 0.28f, 0.44f, 0.38f}, "RESTART", control,
                   "OnRestart");
    ui::MakeButton(runtime, lose, "LoseMainMenuButton", {0.56f, 0.28f, 0.74f, 0.38f}, "MENU", control,
                   "OnMainMenu");
}

void BuildPausePanel(Runtime& runtime, Hud& hud, Panels& panels, GameplayControl& control) {
    GameObject& pause = mode::MakePausePanel(runtime, *hud.gameplayCanvas, "pausePanel", kPanelColor,
                                             {0.3f, 0.78f, 0.7f, 0.88f})
                            .panel;
    panels.pausePanel = &pause;
    ui::MakeButton(runtime, pause, "ResumeButton", {0.4f, 0.66f, 0.6f, 0.76f}, "RESUME", control, "OnResume");
    ui::MakeButton(runtime, pause, "PauseRestartButton", {0.28f, 0.54f, 0.48f, 0.63f}, "RESTART", control,
                   "OnRestart");
    ui::MakeButton(runtime, pause, "PauseMainMenuButton", {0.52f, 0.54f, 0.72f, 0.63f}, "MENU", control,
                   "OnMainMenu");
    panels.soundToggle = &ui::MakeToggle(runtime, pause, "soundToggle", {0.28f, 0.42f, 0.42f, 0.5f}, "SOUND",
                                         control, "OnSound");
    panels.musicToggle = &ui::MakeToggle(runtime, pause, "musicToggle", {0.43f, 0.42f, 0.57f, 0.5f}, "MUSIC",
                                         control, "OnMusic");
    panels.autoFireToggle = &ui::MakeToggle(runtime, pause, "autoFireToggle", {0.58f, 0.42f, 0.72f, 0.5f},
                                            "AUTO FIRE", control, "OnAutoFire");
    ui::MakeText(runtime, pause, "SensitivityLabel", {0.28f, 0.32f, 0.42f, 0.38f}, "Sensitivity", 20);
    // The settings' range: one stored sensitivity reads the same on both sliders.
    panels.mouseSlider = &ui::MakeSlider(runtime, pause, "mouseSlider", {0.43f, 0.32f, 0.72f, 0.38f}, 0.0f,
                                         1.0f, control, "OnMouseSensitivity");
    ui::MakeButton(runtime, pause, "RateUsButton", {0.28f, 0.18f, 0.42f, 0.26f}, "RATE US", control,
                   "OnRateUS_Button");
    ui::MakeButton(runtime, pause, "MoreGamesButton", {0.43f, 0.18f, 0.57f, 0.26f}, "MORE GAMES", control,
                   "OnMoreGames");
    ui::MakeButton(runtime, pause, "RemoveAdsButton", {0.58f, 0.18f, 0.72f, 0.26f}, "REMOVE ADS", control,
                   "removeAd");
    // PrintData, the waves' dump, stays an operation for tests and scripts: a player
    // has no use for a button that only writes the log.
}

void BuildLoadingCanvases(Runtime& runtime, Hud& hud, Panels& panels) {
    // The in-level loading screen: it covers the first entry into a level, and after a
    // cleared level it runs the bar and loads the next scene.
    GameObject& other = ui::MakeCanvas(runtime, "OtherCanvas", 10);
    panels.OtherCanvas = &other;
    ui::MakePanel(runtime, other, "LoadingBackground", ui::kFull, Color{0.08f, 0.1f, 0.08f, 1.0f});
    ui::MakeText(runtime, other, "LoadingText", {0.3f, 0.45f, 0.7f, 0.6f}, "LOADING...", 40);
    Image& bar = ui::MakeFillBar(runtime, other, "fillbar", {0.25f, 0.3f, 0.75f, 0.35f}, kLoadingBarColor);
    auto& loading = other.AddComponent<game::GameplayLoading>();
    loading.fillbar = &bar;
    loading.OtherCanvas = &other;
    loading.GameplayCanvas = hud.GameplayCanvas;
    // Once a level has been cleared every activation leaves: an active screen would load at once.
    other.SetActive(GameplayControl::loadingGameplay);
    hud.GameplayCanvas->SetEnabled(!GameplayControl::loadingGameplay);

    GameObject& loadingCanvas = ui::MakeCanvas(runtime, "LoadingCanvas", 20);
    panels.loadingPanel = &mode::MakeLoadingPanel(runtime, loadingCanvas, "loadingPanel", ui::kFull,
                                                  kPanelColor, "LoadingPanelText");
    // "GET READY" is no wall: the level shows through it and the mouse already looks
    // round, for an animal may be on its way.
    panels.StartLoadingPanel =
        &mode::MakeLoadingPanel(runtime, loadingCanvas, "StartLoadingPanel", ui::kFull,
                                Color{0.05f, 0.07f, 0.05f, 0.3f}, "StartLoadingText", "GET READY");
    panels.StartLoadingPanel->GetComponent<Image>()->raycastTarget = false;
}

std::vector<std::string> AnimalNameTable() {
    std::vector<std::string> names;
    for (int level = 1; level <= game::LastLevel(); ++level) names.push_back(HuntingLevel(level).animalName);
    return names;
}

// The car rig's parts the controller switches between walking and driving.
game::HuntingVehicle VehicleView(const services::CarRig& car, GameObject* playerMarker) {
    game::HuntingVehicle vehicle;
    vehicle.playerMinimapMarker = playerMarker;
    vehicle.Car = car.car;
    vehicle.vehicleParent = car.parent;
    vehicle.vehicleCanvas = car.canvas;
    if (Camera* camera = car.camera.TryGet()) vehicle.vehicleCamera = &camera->gameObject();
    vehicle.vehicleController = car.controller;
    vehicle.carRigidbody = car.body;
    vehicle.parkedCar = car.parked;
    return vehicle;
}

// Returns the player's marker on the map: none without a player body.
GameObject* WirePlayerAndCar(Runtime& runtime, World& world, const Hud& hud) {
    if (kit::PlayerController* player = world.rig.controller.TryGet()) player->crosshair = hud.crosshair;
    GameObject* body = world.rig.body.TryGet();
    if (!body) return nullptr;
    GameObject& marker = runtime.CreateObject("PlayerMinimapMarker", body);
    marker.AddComponent<services::MiniMapMarker>().icon = "player";
    hud.sightTarget->camera = world.rig.camera;
    if (Camera* camera = world.rig.camera.TryGet())
        if (auto* scopeView = camera->gameObject().GetComponent<game::ScopeView>())
            scopeView->crosshair = hud.crosshair;
    if (GameObject* car = world.car.car.TryGet())
        runtime.CreateObject("CarMinimapMarker", car).AddComponent<services::MiniMapMarker>().icon = "car";
    if (GameObject* parked = world.car.parked.TryGet())
        runtime.CreateObject("ParkedCarMinimapMarker", parked).AddComponent<services::MiniMapMarker>().icon =
            "car";
    if (GameObject* region = world.car.region.TryGet())
        region->AddComponent<game::CarRegion>().SwitchControlsButton =
            Handle<GameObject>(&hud.SwitchControlsButton->gameObject());
    return &marker;
}

}  // namespace

void BuildHuntingScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    const HuntingLevelPlan& plan = HuntingLevel(game::CurrentLevel(runtime.Store()));

    World world;
    BuildWorld(runtime, world, plan);

    GameObject& controlObject = runtime.CreateObject("GameplayControl");
    Hud hud;
    Panels panels;
    GameplayControl& control = BuildHud(runtime, hud, controlObject, HuntingTimeLimits());
    // With the level's lines: the open view's, not the scope's.
    BuildTargetBoard(runtime, *hud.openViewLines, plan);
    BuildResultPanels(runtime, hud, panels, control);
    BuildPausePanel(runtime, hud, panels, control);
    BuildLoadingCanvases(runtime, hud, panels);
    GameObject* playerMarker = WirePlayerAndCar(runtime, world, hud);
    world.levels.AnimalNames = AnimalNameTable();
    control.Attach({world.levels, hud, panels, world, VehicleView(world.car, playerMarker)});
    world.cutscene->hiddenWhilePlaying = {Handle<GameObject>(hud.gameplayPanel),
                                          Handle<GameObject>(hud.switchControls)};
    BuildHuntingAmbience(runtime, plan);
}

}  // namespace ws::scenes
