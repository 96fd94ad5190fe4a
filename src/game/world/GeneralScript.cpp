/*
 * Opens a level in two stages: Start reads the saved level and, for level 1, shows the intro
 * object, objective text and environment; OnStartClick then activates the player, restores normal
 * time and swaps the start canvases for the gameplay one.
 */
#include "game/world/GeneralScript.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {

// The level data must give each list a first element; a missing one is named in the log.
GameObject& First(const std::vector<Handle<GameObject>>& list, const char* field) {
    if (list.empty()) throw std::out_of_range(std::string("GeneralScript.") + field + " has no element 0");
    return list.front().Get();
}

}  // namespace

GeneralScript::GeneralScript() {
    Bind("OnStartClick", &GeneralScript::OnStartClick);
    Bind("StartGame", &GeneralScript::StartGame);
}

void GeneralScript::Start() {
    levelNumber = Store().GetInt(keys::LevelCount, 0);
    if (levelNumber == 1) {
        First(gamePlayStart, "gamePlayStart").SetActive(true);
        objective->text = "Kill 1 Deer";
    }
    StartGame();
}

void GeneralScript::StartGame() {
    // Uses the number cached by Start, so a level saved later is not seen here. Levels other than
    // 1 switch on no environment.
    if (levelNumber == 1) First(envs, "envs").SetActive(true);
}

void GeneralScript::OnStartClick() {
    First(playerMain, "playerMain").SetActive(true);
    Time::SetTimeScale(1.0f);
    gameplayCanvas->SetActive(true);
    canvasStart->SetActive(false);
    canvasCam->SetActive(false);
    StartGame();
}

}  // namespace ws::game
