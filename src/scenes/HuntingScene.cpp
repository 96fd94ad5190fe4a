// Scene 3: one hunting scene for every hunting level. Only the level being played is
// built in full; the other entries of the per-level tables are empty, inactive
// placeholders so that every table still has one entry per level.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/presentation/CarRegion.h"
#include "game/presentation/CutScenePlayer.h"
#include "game/presentation/ScopeView.h"
#include "game/presentation/SightTarget.h"
#include "game/progress/LevelProgress.h"
#include "kit/PlayerController.h"
#include "scenes/HuntingAmbience.h"
#include "scenes/HuntingLevels.h"
#include "scenes/HuntingSceneParts.h"
#include "scenes/Scenes.h"
#include "services/minimap/MiniMapMarker.h"
#include "services/vehicle/CarRig.h"

namespace ws::scenes {

using namespace hunting;

namespace {

using game::GameplayControl;

// Entry 0 is level 1. HuntingLevel clamps its number, so should the last level lie beyond the
// catalogue, the extra entries repeat the last plan's animal.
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
    // The controller switches whole objects, so it is given the camera's game object rather than
    // the component. Without a camera the field keeps its default.
    if (Camera* camera = car.camera.TryGet()) vehicle.vehicleCamera = &camera->gameObject();
    vehicle.vehicleController = car.controller;
    vehicle.carRigidbody = car.body;
    vehicle.parkedCar = car.parked;
    return vehicle;
}

// Returns the player's marker on the map: none without a player body.
GameObject* WirePlayerAndCar(Runtime& runtime, World& world, const Hud& hud) {
    // Done ahead of the body check, so that a controller gets its crosshair even when there is no
    // body. The sight target, the scope and the car's markers are wired after that check and are
    // skipped without one.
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
    // The car's region is given the object of the switch-controls button, not the button
    // component, so the HUD must be built before this runs.
    if (GameObject* region = world.car.region.TryGet())
        region->AddComponent<game::CarRegion>().SwitchControlsButton =
            Handle<GameObject>(&hud.SwitchControlsButton->gameObject());
    return &marker;
}

}  // namespace

// The order matters. The world and the HUD come first, since the player and car wiring joins the
// two, and BuildHud returns the control that the result and pause panels are built with. Attach
// comes after all of these because it takes the finished tables, HUD, panels, world and vehicle
// together.
void BuildHuntingScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    // The plan is a reference into the shared list of levels and is used down to the last call, so
    // the catalogues must not be changed while the scene is being built.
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
    // Has to be filled before Attach, which is handed the level tables on the next line.
    world.levels.AnimalNames = AnimalNameTable();
    // The marker may be null here, when the world has no player body.
    control.Attach({world.levels, hud, panels, world, VehicleView(world.car, playerMarker)});
    // The cutscene hides the playing HUD and the switch controls while it runs; both exist by now,
    // as BuildHud has made them.
    world.cutscene->hiddenWhilePlaying = {Handle<GameObject>(hud.gameplayPanel),
                                          Handle<GameObject>(hud.switchControls)};
    // Stays last: it finds the pause panel and the HUD by name, and adds the corpse dissolve to
    // the animals and spawners that exist at that moment. Any built later would be missed.
    BuildHuntingAmbience(runtime, plan);
}

}  // namespace ws::scenes
