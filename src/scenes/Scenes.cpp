/*
 * Maps scene numbers to builder functions and creates the ad manager the scenes share.
 * RegisterAllScenes installs the game and its templates, then hands each table row to the context,
 * so that loading a number can run its builder. IsSceneIndex searches the same table and needs no
 * runtime.
 */
#include "scenes/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OnEnableKillThis.h"
#include "game/hunting/HuntingRules.h"
#include "scenes/BulletTemplate.h"
#include "scenes/MissionTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes {

namespace {
struct SceneEntry {
    int index;
    void (*build)(Runtime&);
};
// Row order is free because rows are matched by their stored index: scene 5 stands before scene 4
// here.
constexpr SceneEntry kScenes[] = {
    {kStartScene, BuildStartScene},
    {kMainMenuScene, BuildMainMenuScene},
    {kIntermediateLoadingScene, BuildIntermediateLoadingScene},
    {kHuntingScene, BuildHuntingScene},
    {kShootingRangeScene, BuildShootingRangeScene},
    {kMissionScene, BuildMissionScene},
};
}  // namespace

bool IsSceneIndex(int index) {
    for (const SceneEntry& scene : kScenes)
        if (scene.index == index) return true;
    return false;
}

void RegisterAllScenes(Runtime& runtime) {
    GameContext& context = runtime.Context();
    game::InstallGame(runtime);
    animals::RegisterAnimalTemplates(context);
    RegisterMissionTemplates(context);
    RegisterBulletTemplate(context);
    for (const SceneEntry& scene : kScenes) context.RegisterScene(scene.index, scene.build);
}

void EnsureAdsManager(Runtime& runtime) {
    // A repeat call returns here while a manager is alive, so a builder can call this on each load
    // without making a second one.
    if (game::AdsManager::Instance.IsAlive()) return;
    GameObject& object = runtime.CreateObject("AdsManager");
    // Sorted at 50, above the shooting range's canvases at 0 and 5.
    GameObject& notice = ui::MakeCanvas(runtime, "NoAdpanel", 50, &object);
    ui::MakePanel(runtime, notice, "NoAdBackground", {0.3f, 0.42f, 0.7f, 0.58f}, Color{0, 0, 0, 0.8f});
    ui::MakeText(runtime, notice, "NoAdText", {0.3f, 0.42f, 0.7f, 0.58f}, "No video available right now", 26);
    notice.AddComponent<game::OnEnableKillThis>();
    notice.SetActive(false);
    auto& manager = object.AddComponent<game::AdsManager>();
    manager.NoAdpanel = &notice;
}

}  // namespace ws::scenes
