#pragma once
// What a hunting level's controller is handed of its scene: the objects the scene
// builder made, grouped by where they stand (the per-level tables, the HUD, the
// result, pause and loading panels, the world and the car). The builder fills one of
// these and gives it to the controller once; the names are those the level's
// behaviour is written in.
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace ws {
class AudioSource;
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class Rigidbody;
class Slider;
class Text;
class Toggle;
}  // namespace ws

namespace ws::kit {
class WaveManager;
}

namespace ws::services {
class MiniMap;
class TargetMarkers;
class VehicleController;
}  // namespace ws::services

namespace ws::game {

class LeftRightMove;
class MoveTexture;
class TimeModeManager;

// One entry per hunting level, indexed by level number minus 1.
struct HuntingLevelTables {
    std::vector<std::string> AnimalNames;
    std::vector<Handle<GameObject>> playerMain;
    std::vector<Handle<GameObject>> levelSpawn;
    // For wave levels the spawner count of the level's manager is the kill target.
    std::vector<Handle<kit::WaveManager>> LevelWaveManagers;
};

// The in-level interface: canvases, counters, what the player is told while hunting.
struct HuntingHud {
    Handle<GameObject> gameplayCanvas;
    Handle<Canvas> GameplayCanvas;
    Handle<GameObject> gameplayPanel, HudSystem, playerControls, switchControls, Joystick;
    Handle<GameObject> FPS_Essentials_Controls;
    Handle<Text> levelNoText, targetMission, numberEnemies, BulletsLeftText;
    Handle<Image> TargetFillBar;
    Handle<Image> HitMarker, DamageEdge;
    Handle<Text> KillNotice, MagazineText, ReloadingText;
    Handle<AudioSource> HurtSound;
    Handle<Image> SwitchControlsButton;
    Handle<GameObject> minimap;
    Handle<services::MiniMap> minimapComponent;
    Handle<services::TargetMarkers> targetMarkers;
    Handle<game::TimeModeManager> TimeModeManager;
};

// The result, pause and loading panels with their buttons and widgets.
struct HuntingPanels {
    Handle<GameObject> winPanel, losePanel, pausePanel, loadingPanel, StartLoadingPanel;
    Handle<GameObject> CongrtulationsPanel, DoubleRewardRecievedPanel, FirstTimeNextTutorial,
        TapToContinue_Next;
    Handle<GameObject> OtherCanvas;
    std::vector<Handle<GameObject>> NextButtons;
    std::vector<Handle<Button>> winPanelControls;
    Handle<Button> Get2xRewardButton, SkipLevelButton;
    Handle<Text> scoreText, totalGoldText;
    Handle<GameObject> DeathNotice;
    Handle<Text> DeathCauseText, LoseCauseText;
    Handle<Toggle> soundToggle, musicToggle, autoFireToggle;
    Handle<Slider> mouseSlider;
};

// The level's world: animals, herd, ground, light and sound.
struct HuntingWorld {
    Handle<GameObject> All_Animals, Environment, Level1Animals, LevelSpawnParent;
    Handle<MoveTexture> Level1MoveTexture;
    Handle<LeftRightMove> Level1LeftRightMove;
    Handle<GameObject> DirectionLight;
    Handle<GameObject> GallopSound, bgMusic;
};

// The player's marker on the map and the car the player may drive.
struct HuntingVehicle {
    Handle<GameObject> playerMinimapMarker;
    Handle<GameObject> Car;
    // The vehicle kit: its parent object, canvas, camera, controller and body.
    Handle<GameObject> vehicleParent, vehicleCanvas, vehicleCamera;
    Handle<services::VehicleController> vehicleController;
    Handle<Rigidbody> carRigidbody;
    // The car standing in for the vehicle kit while the player walks; optional.
    Handle<GameObject> parkedCar;
};

struct HuntingSceneObjects {
    HuntingLevelTables levels;
    HuntingHud hud;
    HuntingPanels panels;
    HuntingWorld world;
    HuntingVehicle vehicle;
};

}  // namespace ws::game
