#pragma once
// What a mission's controller is handed of its scene: the objects the scene builder
// made, grouped by where they stand (the camp's poses and spawner, the in-level
// interface, the combat buttons, the overlay and result panels). The builder fills one
// of these and gives it to the controller once; the names are those the mission's
// behaviour is written in.
#include <vector>

#include "engine/Handle.h"

namespace ws {
class GameObject;
class Slider;
class Text;
}  // namespace ws

namespace ws::game {

// The camp: one player pose a mission, the spawner of the targets, the cameras' and
// the win's objects.
struct MissionWorld {
    // Indexed by mission number minus 1.
    std::vector<Handle<GameObject>> Players;
    Handle<GameObject> spawner;
    // Stands in as the main camera while the world's is parked (pause, results).
    Handle<GameObject> UICamera;
    Handle<GameObject> winSound;
};

// The in-level interface: its canvas, the kill count, the map and the player's controls.
struct MissionHud {
    Handle<GameObject> InGameUI, ingame;
    Handle<Text> numberEnemies;
    Handle<GameObject> mipmap, playerControl;
    // Carries the touch controls' input panel.
    Handle<GameObject> inspectorVar;
};

// The combat buttons and the counters beside them.
struct MissionCombatButtons {
    // Exactly one of the two fire buttons is shown.
    Handle<GameObject> burstFire, simpleFire;
    // Hidden while crouched.
    Handle<GameObject> sit, zoom, reloader, gunChange, gernader, gernadeCount, bulleteCount;
    // The grenade button's slot: gone, with its counter, when there are no grenades.
    Handle<GameObject> gernadeButton;
    Handle<Text> grenadeCount, healthCount;
};

// The overlays and panels over the camp: tap to start, sensitivity, pause, the win
// with its stars, lines and rewards, the rate prompt, loading and the lost mission.
struct MissionPanels {
    Handle<GameObject> tapStart;
    Handle<GameObject> sensPanel;
    Handle<Slider> mouseSlider;
    // The pause panel and its advertisement area.
    Handle<GameObject> pausePanell, web;
    Handle<GameObject> winPanel;
    Handle<GameObject> star1, star2, star3;
    Handle<Text> mission1, mission2, mission3;
    Handle<Text> cash, gold;
    Handle<GameObject> rateU;
    Handle<GameObject> loadingText;
    // The lose panel and its line naming the cause.
    Handle<GameObject> losePanel;
    Handle<Text> loseCause;
    // A pause button outside the in-level interface, shown while that is hidden (the
    // win), so Esc always finds exactly one.
    Handle<GameObject> pauseKey;
};

struct MissionSceneObjects {
    MissionWorld world;
    MissionHud hud;
    MissionCombatButtons buttons;
    MissionPanels panels;
};

}  // namespace ws::game
