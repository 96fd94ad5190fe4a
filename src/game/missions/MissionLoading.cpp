/*
 * Start launches a sequence that waits out kSeconds and then calls LoadScene, which is also bound
 * by name and can be invoked without the wait.
 */
#include "game/missions/MissionLoading.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

MissionLoading::MissionLoading() {
    Bind("LoadScene", &MissionLoading::LoadScene);
}

void MissionLoading::Start() {
    StartSequence(WaitAndLoad());
}

Sequence MissionLoading::WaitAndLoad() {
    co_await WaitRealtime(kSeconds);
    LoadScene();
}

void MissionLoading::LoadScene() {
    gameObject().GetRuntime().LoadScene(targetScene);
}

}  // namespace ws::game
