#pragma once
// What the hunting scene's builders hand each other: the world, HUD and panels they
// fill (each the controller's view plus what only the builders go on to wire) and
// the builders themselves. HuntingSceneWorld.cpp, HuntingSceneHud.cpp and
// HuntingScenePanels.cpp build; HuntingScene.cpp wires the pieces and hands the
// controller its view.
#include <vector>

#include "engine/Math.h"
#include "game/hunting/HuntingSceneObjects.h"
#include "scenes/PlayerRig.h"
#include "services/vehicle/CarRig.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::game {
class CutScenePlayer;
class GameplayControl;
class SightTarget;
}  // namespace ws::game

namespace ws::scenes {
struct HuntingLevelPlan;
}

namespace ws::scenes::hunting {

inline constexpr Color kPanelColor{0.05f, 0.07f, 0.05f, 0.85f};
inline constexpr Color kShadeColor{0, 0, 0, 0.55f};

// What the world's builders make: the controller's view of the world and its
// per-level tables, and what only the builders go on to wire.
struct World : game::HuntingWorld {
    game::HuntingLevelTables levels;
    GameObject* herdGround = nullptr;
    game::CutScenePlayer* cutscene = nullptr;
    PlayerRig rig;
    services::CarRig car;
};

// What the HUD builder makes: the controller's view of the HUD, and what only the
// builder goes on to wire.
struct Hud : game::HuntingHud {
    GameObject* crosshair = nullptr;
    GameObject* openViewLines = nullptr;
    game::SightTarget* sightTarget = nullptr;
};

using Panels = game::HuntingPanels;

void BuildWorld(Runtime& runtime, World& world, const HuntingLevelPlan& plan);
// Creates the controller on `controlObject` and the HUD whose buttons call it.
game::GameplayControl& BuildHud(Runtime& runtime, Hud& hud, GameObject& controlObject,
                                const std::vector<int>& timeLimits);
void BuildResultPanels(Runtime& runtime, Hud& hud, Panels& panels, game::GameplayControl& control);
void BuildPausePanel(Runtime& runtime, Hud& hud, Panels& panels, game::GameplayControl& control);
void BuildLoadingCanvases(Runtime& runtime, Hud& hud, Panels& panels);

}  // namespace ws::scenes::hunting
