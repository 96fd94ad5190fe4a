#pragma once
// The pieces of the main menu scene, built by MainMenuScene.cpp in this order:
// the decorative world behind the main panel, then the canvas and its panels.
#include <vector>

#include "engine/Handle.h"

namespace ws {
class Camera;
class Component;
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::game {
class LevelController;
class MainMenuUI;
}  // namespace ws::game

namespace ws::scenes::menu {

struct Backdrop {
    GameObject* plane = nullptr;  // MainMenuElephantPlane
    GameObject* sand = nullptr;   // ElephantSand
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* music = nullptr;
};
// Animals grazing in the menu camera's view, the camera with the menu's sound source, the music.
Backdrop BuildBackdrop(Runtime& runtime);

// The classic and time lists inside the level panel, wired to the level controller and the menu.
void BuildLevelLists(Runtime& runtime, GameObject& levelPanel, game::LevelController& levels,
                     game::MainMenuUI& menu);

// Where the weapon screens live: the shop, with the armoury, the rifle and sniper store and
// the upgrade screen inside it. Returns the armoury component the menu refreshes.
struct WeaponScreenSlots {
    GameObject* shopPanel = nullptr;
    GameObject* armouryPanel = nullptr;
    GameObject* storePanel = nullptr;
    GameObject* upgradePanel = nullptr;
};
Component& FillWeaponScreens(Runtime& runtime, const WeaponScreenSlots& slots);

// The missions entry of the main panel, the mission briefing with its own loading
// screen, and the route that reopens the briefing when a mission sends the player back.
// Built after the menu's panels and its back key, which it joins.
void BuildMissionRoute(Runtime& runtime, GameObject& canvas, game::MainMenuUI& menu, GameObject& menuObject);

// The TROPHIES button of the main panel and the trophy board it opens, joined to the back key.
void BuildTrophyBoard(Runtime& runtime, GameObject& canvas, game::MainMenuUI& menu, GameObject& menuObject);

}  // namespace ws::scenes::menu
