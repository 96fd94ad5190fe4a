// The hunting scene's world: light, sky and landscape, the herd and its run, the
// waves of wave levels, the per-level tables, the cut-scene camera and the car.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Sky.h"
#include "game/presentation/CutSceneControl.h"
#include "game/presentation/CutScenePlayer.h"
#include "game/presentation/FirstPersonCam.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"
#include "game/progress/LevelProgress.h"
#include "game/world/ExtraRunAnimalsWave.h"
#include "kit/KitTags.h"
#include "kit/NpcSpawner.h"
#include "kit/WaveManager.h"
#include "scenes/HuntingLevels.h"
#include "scenes/HuntingSceneParts.h"
#include "scenes/UiBuilder.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/LandscapeBuilder.h"
#include "services/vehicle/VehicleController.h"

namespace ws::scenes::hunting {

namespace {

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

}  // namespace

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

}  // namespace ws::scenes::hunting
