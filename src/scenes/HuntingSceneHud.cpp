// The hunting scene's HUD: counters, sights, the target lock, the predator warning,
// the walking and driving controls, the map and the damage edge.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/TimeModeManager.h"
#include "game/presentation/PredatorWarning.h"
#include "game/presentation/ScopedHud.h"
#include "game/presentation/SightTarget.h"
#include "game/presentation/SwitchControls.h"
#include "game/presentation/UITrigger.h"
#include "kit/PlayerController.h"
#include "scenes/HuntingAmbience.h"
#include "scenes/HuntingSceneParts.h"
#include "scenes/MarksmanParts.h"
#include "scenes/ModeHud.h"
#include "scenes/UiBuilder.h"
#include "scenes/VitalShotNoticeUi.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/TargetMarkers.h"
#include "services/vehicle/VehicleKey.h"

namespace ws::scenes::hunting {

using game::GameplayControl;
using ui::Box;

namespace {

constexpr Color kBarColor{0.85f, 0.2f, 0.15f, 1};
// The sights' middle, in half view heights: a few pixels across.
constexpr float kSightCentreSize = 0.02f;
// Through the scope the glass fills the middle of the window from top to bottom, and
// at 4:3 reaches past four fifths of its width: ON TARGET stands at the right edge at
// the reticle's height, the kill's notice under the kill count.
constexpr Box kScopedTargetLock{0.86f, 0.43f, 0.99f, 0.47f};
constexpr Box kScopedKillNotice{0.02f, 0.76f, 0.24f, 0.82f};
// A charge must be seen while scoped too: beside the glass at the left, wrapped.
constexpr Box kScopedPredatorWarning{0.005f, 0.38f, 0.21f, 0.62f};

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

}  // namespace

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
    BuildVitalShotNotice(runtime, hudSystem, scoped);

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
    MakeWindReadout(runtime, hudSystem);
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

}  // namespace ws::scenes::hunting
