// Scene 4: one mission scene for every mission of the catalogue, set in a poachers'
// camp. The player's poses, one a mission, ring the camp; the target groups wait hidden,
// and the spawner shows the one of the mission being played. Every exit goes through the
// start screen back to the menu.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HeightField.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/missions/AmmoCounter.h"
#include "game/missions/CombatKeys.h"
#include "game/missions/CountDown.h"
#include "game/missions/FireButtonTap.h"
#include "game/missions/FirstFightTutor.h"
#include "game/missions/GameController.h"
#include "game/missions/HitDirectionMark.h"
#include "game/missions/MissionSceneObjects.h"
#include "game/presentation/BoundKeysText.h"
#include "game/presentation/ScopedHud.h"
#include "game/progress/LevelProgress.h"
#include "game/world/EnemiesSpawn.h"
#include "game/world/SoldierSpawn.h"
#include "scenes/DesktopSettingsPanel.h"
#include "scenes/MissionLevels.h"
#include "scenes/MissionTemplates.h"
#include "scenes/ModeHud.h"
#include "scenes/ModePanels.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"
#include "scenes/landscape/LandscapeBuilder.h"
#include "services/minimap/MiniMap.h"
#include "services/touch/TouchInputPanel.h"

namespace ws::scenes {

namespace {

using game::GameController;
using ui::Box;

constexpr Color kPanelColor{0.05f, 0.07f, 0.05f, 0.9f};
constexpr Color kShadeColor{0, 0, 0, 0.5f};
constexpr Color kGoldColor{0.95f, 0.72f, 0.2f, 1};
constexpr Color kStarColor{1.0f, 0.82f, 0.15f, 1};
constexpr Color kCombatColor{0.12f, 0.14f, 0.1f, 0.75f};
constexpr Color kFireColor{0.6f, 0.12f, 0.08f, 0.85f};

// --- the camp ----------------------------------------------------------------------

GameObject& Prop(Runtime& runtime, GameObject& parent, const std::string& name, const std::string& mesh,
                 const Vec3& position, float yaw, const Vec3& size, const Vec3& scale = Vec3(1.0f)) {
    GameObject& prop = runtime.CreateObject(name, &parent);
    prop.AddComponent<MeshRenderer>().mesh = mesh;
    prop.transform.localPosition = position;
    prop.transform.SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    prop.transform.localScale = scale;
    // Solid: shots stop at it and soldiers take cover behind it.
    auto& box = prop.AddComponent<BoxCollider>();
    box.size = size;
    // The prop's origin is at its foot, so the box is raised by half its height: the hut's 4.2
    // spans 0 to 4.2 above the ground instead of sinking halfway into it.
    box.center = Vec3(0.0f, size.y * 0.5f, 0.0f);
    return prop;
}

// The camp stands on the clearing at the heart of a landscape; the poses ring
// it, still on the clearing, so nothing of the landscape stands in a line of fire.
constexpr float kCampClearing = kMissionRingRadius + 10.0f;

// Carries the landscape's height field out of BuildCampEnvironment, so that the poses and enemies
// placed later stand on the same terrain as the tents. It shares ownership of the field, which
// therefore lives at least as long as the Camp. Without a field the ground counts as flat at
// height 0.
struct Camp {
    std::shared_ptr<const HeightField> field;
    // The ground's height under (x, z), as the terrain collider has it.
    float GroundAt(float x, float z) const { return field ? field->HeightAt(x, z) : 0.0f; }
    // The height passed in is dropped, not added to. Mission plans are flat, with y at 0, and get
    // their real height here.
    Vec3 OnGround(const Vec3& at) const { return Vec3(at.x, GroundAt(at.x, at.z), at.z); }
};

// Builds the landscape first, because its height field is what every later placement reads. The
// result goes on to BuildMissionTables, which needs the same ground for the poses and the targets.
Camp BuildCampEnvironment(Runtime& runtime, const MissionPlan& plan) {
    GameObject& environment = runtime.CreateObject("Environment");
    landscape::LandscapeSpec spec;
    spec.biome = plan.biome;
    // The seed depends on the mission number alone: mission 7 asks for 507 each time it is built.
    // ApplyBiome gives the sky the same number, so change both together.
    spec.seed = 500u + static_cast<std::uint32_t>(plan.number);
    // The open field of the landscape lies beyond the fence.
    spec.standYaw = 180.0f;
    // With the ring at 58 this makes 68, which leaves 10 of open ground behind the player's back.
    spec.clearingRadius = kCampClearing;
    const landscape::Landscape land = landscape::BuildLandscape(runtime, spec, &environment);
    Camp result{land.field};
    // Holds a reference to result, so it must not outlive this function. Callers give x and z only
    // and the height is filled in.
    auto ground = [&result](float x, float z) { return result.OnGround(Vec3(x, 0.0f, z)); };

    GameObject& camp = runtime.CreateObject("PoachersCamp", &environment);
    // Tents in a loose ring round the lamps, the trucks and the crates between them;
    // all of it is cover the poachers duck behind.
    for (int i = 0; i < 6; ++i) {
        // Six tents 60 degrees apart, starting at 15. A yaw equal to the angle would face
        // outwards, so the added 180 turns each tent towards the middle.
        const float angle = glm::radians(static_cast<float>(i) * 60.0f + 15.0f);
        SpawnFromTemplate(runtime, kTentTemplate, ground(std::sin(angle) * 11.0f, std::cos(angle) * 11.0f),
                          glm::degrees(angle) + 180.0f, &camp);
    }
    SpawnFromTemplate(runtime, kTruckTemplate, ground(-5.0f, -20.0f), 35.0f, &camp);
    SpawnFromTemplate(runtime, kTruckTemplate, ground(18.0f, 6.0f), -70.0f, &camp);
    SpawnFromTemplate(runtime, kTruckTemplate, ground(-19.0f, 9.0f), 100.0f, &camp);
    Prop(runtime, camp, "StoreHut", "house", ground(4.0f, 21.0f), 180.0f, Vec3(4.0f, 4.2f, 3.5f));
    for (int i = 0; i < 16; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 22.5f + 7.0f);
        // The remainder scatters the crates without random numbers: the first four get 0, 7, 5 and
        // 3, hence radii 27, 34, 32 and 30. The result stays between 27 and 35, outside the tents
        // and well inside the ring of poses.
        const float radius = 27.0f + static_cast<float>((i * 7) % 9);
        SpawnFromTemplate(runtime, kCrateTemplate, ground(std::sin(angle) * radius, std::cos(angle) * radius),
                          static_cast<float>(i * 37), &camp);
    }
    for (int i = 0; i < 8; ++i) {
        // Eight lights at radius 16, one every 45 degrees, just outside the tents, which stand at
        // 11.
        const float angle = glm::radians(static_cast<float>(i) * 45.0f);
        SpawnFromTemplate(runtime, kCampLightTemplate,
                          ground(std::sin(angle) * 16.0f, std::cos(angle) * 16.0f), 0.0f, &camp);
    }
    // A fence line on the camp's far side.
    for (int i = 0; i < 10; ++i)
        Prop(runtime, camp, "Fence" + std::to_string(i + 1), "fence",
             ground(-15.0f + static_cast<float>(i) * 3.0f, -34.0f), 0.0f, Vec3(3.0f, 1.2f, 0.2f));
    return result;
}

// The landscape's sun, sky and air.
void ApplyBiome(Runtime& runtime, GameObject& sun, const MissionPlan& plan) {
    const landscape::BiomeLook& look = landscape::Look(plan.biome);
    Light& light = *sun.GetComponent<Light>();
    light.color = look.lightColor;
    light.intensity = look.lightIntensity;
    // The pitch is held to at least 8 degrees, so a biome with a sun at 3 still gets light from
    // above the horizon. The half turn in yaw is the same one the landscape gets through standYaw;
    // changing only one would move the sun relative to the scenery.
    sun.transform.SetLocalEulerAngles(Vec3(std::max(look.sunPitch, 8.0f), look.sunYaw + 180.0f, 0.0f));
    landscape::BuildSky(runtime, plan.biome, 500u + static_cast<std::uint32_t>(plan.number));
    RenderSettingsState& render = RenderSettings();
    // White: the sky's haze gives the fog its colour.
    render.fogColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Far enough to see across the camp: poses on opposite sides of the ring are 116 apart.
    render.fogEndDistance = 220.0f;
}

void BuildMissionTables(Runtime& runtime, game::MissionWorld& world, const Camp& camp) {
    GameObject& posesRoot = runtime.CreateObject("Players");
    for (int mission = 1; mission <= MissionCount(); ++mission) {
        const MissionPlan plan = MissionLevel(mission);
        GameObject& pose = runtime.CreateObject("Player" + std::to_string(mission), &posesRoot);
        pose.transform.localPosition = camp.OnGround(plan.playerPosition);
        pose.transform.SetLocalEulerAngles(Vec3(0.0f, plan.playerYaw, 0.0f));
        world.Players.emplace_back(&pose);
    }

    // The spawner wakes at the end of the controller's first frame and shows one group.
    GameObject& spawnerObject = runtime.CreateObject("spawner");
    auto& spawner = spawnerObject.AddComponent<game::EnemiesSpawn>();
    for (int mission = 1; mission <= MissionCount(); ++mission) {
        const MissionPlan plan = MissionLevel(mission);
        GameObject& group = runtime.CreateObject("Targets" + std::to_string(mission), &spawnerObject);
        group.SetActive(false);
        int index = 0;
        for (const MissionEnemy& enemy : plan.enemies) {
            ++index;
            if (enemy.soldier) {
                GameObject& point = runtime.CreateObject("SoldierSpawn" + std::to_string(index), &group);
                point.transform.localPosition = camp.OnGround(enemy.position);
                point.transform.SetLocalEulerAngles(Vec3(0.0f, enemy.yaw, 0.0f));
                point.AddComponent<game::SoldierSpawn>().soldier =
                    enemy.patrol ? kPatrolSoldierTemplate : kSoldierTemplate;
                // A crate a step in front of every other soldier, between him and the player.
                if (index % 2 == 0 && plan.cratesBeforeSoldiers) {
                    const Vec3 ahead = glm::normalize(plan.playerPosition - enemy.position);
                    SpawnFromTemplate(runtime, kCrateTemplate, camp.OnGround(enemy.position + ahead * 1.6f),
                                      enemy.yaw, &group);
                }
            } else {
                animals::SpawnAnimal(runtime, enemy.species, camp.OnGround(enemy.position), enemy.yaw,
                                     &group);
            }
        }
        spawner.spawnLevels.emplace_back(&group);
    }
    spawnerObject.SetActive(false);
    world.spawner = &spawnerObject;
}

// --- interface -------------------------------------------------------------------------

// The advertising banner runs along the top tenth: nothing of the interface reaches above 0.9.
// What stays through the scope keeps to the corners, clear of the glass; the rest hides.

Button& CombatButton(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                     const std::string& label, GameController& control, const std::string& operation,
                     const Color& color = kCombatColor) {
    // The operation travels as text, so a misspelt name is not caught when compiling; it has to
    // match a name the controller knows.
    Button& button = ui::MakeButton(runtime, parent, name, box, label, control, operation);
    // Relies on MakeButton putting the Image on the button's own object. The caption is searched
    // for among the children and may be absent, hence the check below.
    button.gameObject().GetComponent<Image>()->color = color;
    // Small enough to leave the field of view to the target.
    if (Text* caption = button.gameObject().GetComponentInChildren<Text>(true)) caption->fontSize = 16;
    return button;
}

// The interface over the camp: kills, clock, sights, pause, sensitivity and the map, and
// the player's controls with the look pad the combat buttons stand on.
mode::HudCanvas BuildHud(Runtime& runtime, game::MissionHud& hud, GameController& control) {
    const mode::HudCanvas hudCanvas = mode::MakeHudCanvas(runtime, "InGameUI");
    GameObject& canvas = hudCanvas.object;
    hud.InGameUI = &canvas;
    game::ScopedHud& scoped = hudCanvas.scoped;

    GameObject& ingame = ui::MakeNode(runtime, canvas, "ingame", ui::kFull);
    hud.ingame = &ingame;
    GameObject& killBox = ui::MakePanel(runtime, ingame, "KillBox", {0.02f, 0.8f, 0.2f, 0.89f}, kShadeColor);
    ui::MakeText(runtime, killBox, "KillLabel", {0.0f, 0.0f, 0.45f, 1.0f}, "KILLS", 18);
    hud.numberEnemies =
        &ui::MakeText(runtime, killBox, "numberEnemies", {0.45f, 0.0f, 1.0f, 1.0f}, "0 / 0", 28);

    GameObject& clockBox =
        ui::MakePanel(runtime, ingame, "CountDownBox", {0.21f, 0.8f, 0.32f, 0.89f}, kShadeColor);
    GameObject& clockObject = ui::MakeNode(runtime, clockBox, "CountDown", ui::kFull);
    auto& clock = clockObject.AddComponent<game::CountDown>();
    clock.text = &ui::MakeText(runtime, clockObject, "CountDownText", ui::kFull, "0:00", 32);

    // The hip sights mark the window's middle; through the scope the reticle is the one mark.
    GameObject& aids = ui::MakeHiddenWhileScoped(runtime, scoped, ingame, "OpenViewAids");
    mode::MakeCrosshair(runtime, aids);

    ui::MakeZoomStepText(runtime, ingame);
    mode::MakePauseButton(runtime, ingame, control);
    ui::MakeButton(runtime, ingame, "SensButton", {0.88f, 0.8f, 0.93f, 0.89f}, "SENS", control,
                   "OnSensClick");

    services::MiniMap& miniMap =
        mode::MakeMiniMap(runtime, scoped, canvas, "mipmap", {0.76f, 0.6f, 0.87f, 0.89f}, kShadeColor);
    miniMap.worldSpan = 140.0f;
    GameObject& map = miniMap.gameObject();
    hud.mipmap = &map;

    // The combat buttons, bottom right for the thumb; the mouse and keys do the same.
    GameObject& controls = ui::MakeNode(runtime, canvas, "playerControl", ui::kFull);
    hud.playerControl = &controls;
    // The look pad under everything else: a drag anywhere else turns the view.
    GameObject& lookPad = ui::MakeNode(runtime, controls, "inspectorVar", ui::kFull);
    lookPad.AddComponent<services::TouchInputPanel>();
    hud.inspectorVar = &lookPad;
    return hudCanvas;
}

// The combat buttons and their counters, among the player's controls.
void BuildCombatButtons(Runtime& runtime, game::ScopedHud& scoped, GameObject& controls,
                        game::MissionCombatButtons& buttons, GameController& control) {
    buttons.burstFire = &CombatButton(runtime, controls, "burstFire", {0.9f, 0.13f, 0.99f, 0.3f},
                                      "FIRE\nBURST", control, "OnFire", kFireColor)
                             .gameObject();
    buttons.simpleFire = &CombatButton(runtime, controls, "simpleFire", {0.9f, 0.13f, 0.99f, 0.3f}, "FIRE",
                                       control, "fireSimple", kFireColor)
                              .gameObject();
    buttons.burstFire->SetActive(false);
    buttons.reloader = &CombatButton(runtime, controls, "reloader", {0.82f, 0.04f, 0.89f, 0.13f},
                                     "RELOAD\n[R]", control, "OnReload")
                            .gameObject();
    buttons.sit = &CombatButton(runtime, controls, "sit", {0.82f, 0.15f, 0.89f, 0.24f}, "CROUCH\n[C]",
                                control, "OnCrouch")
                       .gameObject();
    buttons.zoom =
        &CombatButton(runtime, controls, "zoom", {0.9f, 0.32f, 0.99f, 0.41f}, "SCOPE\n[V]", control, "OnView")
             .gameObject();
    // Through the scope the player fires, reloads, crouches, heals and scopes out; the
    // other buttons wait for the open view (their keys still work), and so the buttons
    // left keep clear of the glass even where a 4:3 window's reaches far to the side.
    GameObject& openViewButtons = ui::MakeHiddenWhileScoped(runtime, scoped, controls, "OpenViewButtons");
    buttons.gunChange = &CombatButton(runtime, openViewButtons, "gunChange", {0.82f, 0.26f, 0.89f, 0.35f},
                                      "SWITCH\n[Q]", control, "OnNext")
                             .gameObject();
    CombatButton(runtime, openViewButtons, "GunViewButton", {0.66f, 0.04f, 0.73f, 0.13f}, "VIEW", control,
                 "OnGunView");

    // Without grenades the whole slot goes; crouching hides only the button inside it.
    GameObject& grenadeSlot =
        ui::MakeNode(runtime, openViewButtons, "gernadeButton", {0.74f, 0.19f, 0.81f, 0.28f});
    buttons.gernadeButton = &grenadeSlot;
    Button& grenade =
        CombatButton(runtime, grenadeSlot, "gernader", ui::kFull, "GRENADE\n[G]", control, "OnGernade");
    buttons.gernader = &grenade.gameObject();
    GameObject& grenadeCounter =
        ui::MakePanel(runtime, openViewButtons, "gernadeCount", {0.74f, 0.285f, 0.81f, 0.325f}, kShadeColor);
    buttons.gernadeCount = &grenadeCounter;
    buttons.grenadeCount = &ui::MakeText(runtime, grenadeCounter, "grenadeCount", ui::kFull, "0", 16);

    CombatButton(runtime, controls, "HealthButton", {0.74f, 0.04f, 0.81f, 0.13f}, "HEALTH\n[H]", control,
                 "OnHealth", Color{0.1f, 0.4f, 0.15f, 0.85f});
    GameObject& healthCounter =
        ui::MakePanel(runtime, controls, "healthCountBox", {0.74f, 0.135f, 0.81f, 0.175f}, kShadeColor);
    buttons.healthCount = &ui::MakeText(runtime, healthCounter, "healthCount", ui::kFull, "0", 16);

    GameObject& bullets =
        ui::MakePanel(runtime, controls, "bulleteCount", {0.9f, 0.04f, 0.99f, 0.11f}, kShadeColor);
    buttons.bulleteCount = &bullets;
    bullets.AddComponent<game::AmmoCounter>().text =
        &ui::MakeText(runtime, bullets, "BulletsLeftText", ui::kFull, "", 18);
    GameObject& keysHolder = ui::MakeHiddenWhileScoped(runtime, scoped, controls, "OpenViewKeys");
    auto& keys = keysHolder.AddComponent<game::BoundKeysText>();
    keys.text = &ui::MakeText(runtime, keysHolder, "KeysHint", {0.02f, 0.02f, 0.5f, 0.06f}, "", 16);
    keys.text->color = Color{1, 1, 1, 0.6f};
    keys.pattern =
        "Mouse: aim   {Fire}: fire   {WalkForward}{WalkLeft}{WalkBack}{WalkRight}: move   {Reload} {Crouch} "
        "{SwitchWeapon} {GunView} {Grenade} {Health}   {Pause}: pause";
}

void BuildPanels(Runtime& runtime, game::MissionPanels& panels, GameController& control) {
    GameObject& overlay = ui::MakeCanvas(runtime, "MissionPanels", 5);

    GameObject& tap =
        ui::MakePanel(runtime, overlay, "tapStart", {0.3f, 0.35f, 0.7f, 0.65f}, kPanelColor, false);
    panels.tapStart = &tap;
    ui::MakeText(runtime, tap, "TapTitle", {0.05f, 0.62f, 0.95f, 0.92f}, "CLEAR THE POACHERS' CAMP", 30)
        .color = kGoldColor;
    ui::MakeButton(runtime, tap, "TapToStartButton", {0.2f, 0.12f, 0.8f, 0.45f}, "TAP TO START", control,
                   "TapClick");

    GameObject& sens =
        ui::MakePanel(runtime, overlay, "sensPanel", {0.3f, 0.35f, 0.7f, 0.65f}, kPanelColor, false);
    panels.sensPanel = &sens;
    ui::MakeText(runtime, sens, "SensTitle", {0.05f, 0.7f, 0.95f, 0.92f}, "LOOK SENSITIVITY", 28);
    panels.mouseSlider =
        &ui::MakeSlider(runtime, sens, "mouseSlider", {0.1f, 0.45f, 0.9f, 0.58f}, 0.0f, 1.0f, control, "");
    ui::MakeButton(runtime, sens, "ContinueButton", {0.3f, 0.1f, 0.7f, 0.32f}, "CONTINUE", control,
                   "OnContinue");

    GameObject& pause =
        mode::MakePausePanel(runtime, overlay, "pausePanell", kPanelColor, {0.3f, 0.76f, 0.7f, 0.88f}).panel;
    panels.pausePanell = &pause;
    ui::MakeButton(runtime, pause, "PauseResumeButton", {0.4f, 0.6f, 0.6f, 0.7f}, "RESUME", control,
                   "OnPauseResume");
    // Escape presses the one shown button named after pausing: here, resume.
    ui::MakeButton(runtime, pause, "RestartMissionButton", {0.4f, 0.48f, 0.6f, 0.58f}, "RESTART", control,
                   "OnPauseRestart");
    ui::MakeButton(runtime, pause, "QuitMissionButton", {0.4f, 0.36f, 0.6f, 0.46f}, "QUIT", control,
                   "OnPauseQuit");
    ui::MakeButton(runtime, pause, "PanelCloseButton", {0.9f, 0.78f, 0.97f, 0.88f}, "X", control,
                   "OnPauseCross");
    AddDesktopSettings(runtime, pause, {0.62f, 0.36f, 0.8f, 0.46f});
    GameObject& web = ui::MakePanel(runtime, pause, "web", {0.3f, 0.08f, 0.7f, 0.3f}, kShadeColor, false);
    ui::MakeText(runtime, web, "WebText", ui::kFull, "ADVERTISEMENT", 20).color = Color{1, 1, 1, 0.4f};
    panels.web = &web;

    const mode::TitledPanel winPanel =
        mode::MakeWinPanel(runtime, overlay, kPanelColor, {0.25f, 0.76f, 0.75f, 0.88f}, "MISSION COMPLETE");
    GameObject& win = winPanel.panel;
    panels.winPanel = &win;
    winPanel.title.color = kGoldColor;
    const char* starNames[] = {"star1", "star2", "star3"};
    const char* lineNames[] = {"mission1", "mission2", "mission3"};
    Handle<GameObject>* stars[] = {&panels.star1, &panels.star2, &panels.star3};
    Handle<Text>* lines[] = {&panels.mission1, &panels.mission2, &panels.mission3};
    for (int i = 0; i < 3; ++i) {
        const float y = 0.64f - static_cast<float>(i) * 0.09f;
        GameObject& socket = ui::MakePanel(runtime, win, std::string("StarSocket") + std::to_string(i + 1),
                                           {0.3f, y, 0.35f, y + 0.08f}, Color{1, 1, 1, 0.15f});
        socket.GetComponent<Image>()->sprite = "star";
        GameObject& star = ui::MakePanel(runtime, socket, starNames[i], ui::kFull, kStarColor, false);
        star.GetComponent<Image>()->sprite = "star";
        *stars[i] = &star;
        Text& line = ui::MakeText(runtime, win, lineNames[i], {0.37f, y, 0.72f, y + 0.08f}, "", 26);
        line.alignment = TextAnchor::MiddleLeft;
        *lines[i] = &line;
    }
    ui::MakeText(runtime, win, "CashLabel", {0.3f, 0.28f, 0.42f, 0.35f}, "CASH", 24);
    panels.cash = &ui::MakeText(runtime, win, "cash", {0.42f, 0.28f, 0.5f, 0.35f}, "0", 28);
    ui::MakeText(runtime, win, "GoldLabel", {0.52f, 0.28f, 0.62f, 0.35f}, "GOLD", 24);
    Text& goldText = ui::MakeText(runtime, win, "gold", {0.62f, 0.28f, 0.7f, 0.35f}, "0", 28);
    goldText.color = kGoldColor;
    panels.gold = &goldText;
    ui::MakeButton(runtime, win, "WinRestartButton", {0.3f, 0.1f, 0.48f, 0.22f}, "RESTART", control,
                   "OnWinRestart");
    ui::MakeButton(runtime, win, "WinNextButton", {0.52f, 0.1f, 0.7f, 0.22f}, "NEXT", control, "OnWinNext");

    GameObject& rate = ui::MakePanel(runtime, overlay, "rateU", {0.32f, 0.3f, 0.68f, 0.62f},
                                     Color{0.03f, 0.04f, 0.03f, 0.97f}, false);
    panels.rateU = &rate;
    ui::MakeText(runtime, rate, "RateText", {0.05f, 0.5f, 0.95f, 0.92f}, "ENJOYING THE MISSIONS?\nRATE US!",
                 26);
    ui::MakeButton(runtime, rate, "RateButton", {0.08f, 0.1f, 0.46f, 0.36f}, "RATE", control, "OnRate");
    ui::MakeButton(runtime, rate, "LaterButton", {0.54f, 0.1f, 0.92f, 0.36f}, "LATER", control, "Later");

    GameObject& loading = mode::MakeLoadingPanel(runtime, overlay, "loadingText", ui::kFull,
                                                 Color{0.05f, 0.06f, 0.04f, 1.0f}, "LoadingTextLabel");
    panels.loadingText = &loading;
}

// The end of a lost mission and a pause that Esc finds whatever else is hidden. Its
// canvas lies under the mission panels, so the pause panel and the loading screen cover it.
void BuildLosePanel(Runtime& runtime, game::MissionPanels& panels, GameController& control) {
    GameObject& canvas = ui::MakeCanvas(runtime, "MissionEndPanels", 4);
    const mode::TitledPanel losePanel =
        mode::MakeLosePanel(runtime, canvas, kPanelColor, {0.25f, 0.7f, 0.75f, 0.84f}, "MISSION FAILED");
    GameObject& lose = losePanel.panel;
    panels.losePanel = &lose;
    losePanel.title.color = Color{0.95f, 0.35f, 0.25f, 1.0f};
    panels.loseCause = &ui::MakeText(runtime, lose, "loseCause", {0.2f, 0.52f, 0.8f, 0.64f}, "", 32);
    ui::MakeText(runtime, lose, "LoseNote", {0.2f, 0.42f, 0.8f, 0.5f}, "Nothing is paid for a lost mission.",
                 20)
        .color = Color{1, 1, 1, 0.7f};
    ui::MakeButton(runtime, lose, "LoseRestartButton", {0.3f, 0.16f, 0.48f, 0.28f}, "RESTART", control,
                   "OnLoseRestart");
    ui::MakeButton(runtime, lose, "LoseMenuButton", {0.52f, 0.16f, 0.7f, 0.28f}, "MENU", control,
                   "OnLoseMenu");

    // Where the in-level pause button stands, so nothing moves when the interface goes.
    panels.pauseKey = &mode::MakePauseButton(runtime, canvas, control, "PauseKeyButton").gameObject();
    panels.pauseKey->SetActive(false);
}

// What helps the player read the fight: the marks round the sights that point to the
// last shooter, and mission 1's card of combat keys and its hint at the first hit.
void BuildCombatAids(Runtime& runtime, const game::MissionPanels& panels) {
    GameObject& canvas = ui::MakeCanvas(runtime, "MissionAids", 1);
    auto& marks = canvas.AddComponent<game::HitDirectionMark>();
    for (int i = 0; i < game::HitDirectionMark::kMarks; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 360.0f / game::HitDirectionMark::kMarks);
        // A ring round the sights, as round on a 16:9 screen as the anchors allow.
        const float x = 0.5f + std::sin(angle) * 0.045f, y = 0.5f + std::cos(angle) * 0.08f;
        GameObject& mark = ui::MakePanel(runtime, canvas, "HitMark" + std::to_string(i + 1),
                                         {x - 0.008f, y - 0.014f, x + 0.008f, y + 0.014f},
                                         Color{0.95f, 0.12f, 0.08f, 0.9f}, false);
        mark.GetComponent<Image>()->raycastTarget = false;
        marks.marks.emplace_back(&mark);
    }

    auto& tutor = canvas.AddComponent<game::FirstFightTutor>();
    tutor.tapStart = panels.tapStart;
    GameObject& card =
        ui::MakePanel(runtime, canvas, "CombatKeysCard", {0.2f, 0.62f, 0.74f, 0.77f}, kShadeColor, false);
    card.GetComponent<Image>()->raycastTarget = false;
    tutor.keysTitle = &ui::MakeText(runtime, card, "CombatKeysTitle", {0.02f, 0.55f, 0.98f, 0.95f},
                                    "Aim with the mouse, left button fires, W A S D walk", 20);
    Text& keysLine = ui::MakeText(runtime, card, "CombatKeysText", {0.02f, 0.05f, 0.98f, 0.5f},
                                  "C crouch   Q switch   V scope   G grenade   H health   R reload", 22);
    keysLine.color = kGoldColor;
    tutor.keysText = &keysLine;
    tutor.keysCard = &card;
    GameObject& hint = ui::MakePanel(runtime, canvas, "FirstHitHint", {0.2f, 0.62f, 0.74f, 0.74f},
                                     Color{0.35f, 0.05f, 0.03f, 0.75f}, false);
    hint.GetComponent<Image>()->raycastTarget = false;
    tutor.hitText = &ui::MakeText(
        runtime, hint, "FirstHitText", ui::kFull,
        "You are hit! The red mark by the sights points to the shooter.\nCrouch (C) behind cover, "
        "shoot when he rises, H heals.",
        20);
    tutor.hitHint = &hint;
}

}  // namespace

void BuildMissionScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    // Only the mission being played is shown: its chapter's landscape is built.
    const MissionPlan plan = MissionLevel(std::clamp(game::CurrentLevel(runtime.Store()), 1, MissionCount()));
    GameObject& sun = runtime.CreateObject("DirectionLight");
    sun.AddComponent<Light>();
    ApplyBiome(runtime, sun, plan);

    const Camp camp = BuildCampEnvironment(runtime, plan);
    game::MissionSceneObjects objects;
    BuildMissionTables(runtime, objects.world, camp);

    GameObject& uiCamera = runtime.CreateObject("UICamera");
    objects.world.UICamera = &uiCamera;
    GameObject& winSound = runtime.CreateObject("winSound");
    objects.world.winSound = &winSound;
    auto& winSource = winSound.AddComponent<AudioSource>();
    winSource.clip = "win";
    winSource.playOnAwake = true;
    winSound.SetActive(false);

    GameObject& controlObject = runtime.CreateObject("GameController");
    auto& control = controlObject.AddComponent<GameController>();
    controlObject.AddComponent<game::FireButtonTap>().controller = &control;

    const mode::HudCanvas hudCanvas = BuildHud(runtime, objects.hud, control);
    BuildCombatButtons(runtime, hudCanvas.scoped, *objects.hud.playerControl, objects.buttons, control);
    BuildPanels(runtime, objects.panels, control);
    BuildLosePanel(runtime, objects.panels, control);
    BuildCombatAids(runtime, objects.panels);
    control.Attach(objects);

    auto& keys = controlObject.AddComponent<game::CombatKeys>();
    keys.controller = &control;
}

}  // namespace ws::scenes
