/*
 * Waits out the start-up scene and moves on to the main menu. Start launches WaitAndLoad as a
 * sequence, so the wait is spread over frames instead of blocking one.
 */
#include "game/menus/GameStart.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/weapons/StorageProbe.h"
#include "game/weapons/WeaponFile.h"

namespace ws::game {

Handle<GameStart> GameStart::instance;

GameStart::GameStart() {
    Bind("LoadFile", &GameStart::LoadFile);
}

void GameStart::Awake() {
    instance = Handle<GameStart>(this);
}

void GameStart::Start() {
    StartSequence(WaitAndLoad());
}

Sequence GameStart::WaitAndLoad() {
    co_await Wait(loadTime);
    gameObject().GetRuntime().LoadScene(kMainMenuScene);
}

// The probe is a temporary built for each call; it works on the runtime's gameStartPaths state,
// the same one persistentDataPath uses.
const std::vector<std::string>& GameStart::persistentDataPaths() {
    Runtime& runtime = gameObject().GetRuntime();
    return StorageProbe(runtime, StorageProbe::StateOf(runtime).gameStartPaths).persistentDataPaths();
}

std::optional<std::string> GameStart::persistentDataPath() {
    Runtime& runtime = gameObject().GetRuntime();
    return StorageProbe(runtime, StorageProbe::StateOf(runtime).gameStartPaths).persistentDataPath();
}

void GameStart::LoadFile() {
    // The path goes in as a callback, so the lookup runs only when Load asks for it.
    WeaponFile::Load(
        Store(), [this] { return persistentDataPath(); }, weapons);
}

}  // namespace ws::game
