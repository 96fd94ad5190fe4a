/*
 * Builds the loading screen from a full-screen panel, a caption and a fill bar, then hands the bar
 * to a manager component on an object of its own.
 */
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/IntermediateLoadingManager.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

void BuildIntermediateLoadingScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    GameObject& canvas = ui::MakeCanvas(runtime, "LoadingCanvas", 0);
    ui::MakePanel(runtime, canvas, "Background", ui::kFull, Color{0.08f, 0.1f, 0.08f, 1.0f});
    ui::MakeText(runtime, canvas, "LoadingText", {0.3f, 0.45f, 0.7f, 0.6f}, "LOADING...", 40);
    Image& bar =
        ui::MakeFillBar(runtime, canvas, "fillBar", {0.25f, 0.3f, 0.75f, 0.35f}, Color{0.9f, 0.7f, 0.2f, 1});

    GameObject& managerObject = runtime.CreateObject("IntermediateLoadingManager");
    // The manager sits outside the canvas and reaches the bar only through the pointer set below.
    auto& manager = managerObject.AddComponent<game::IntermediateLoadingManager>();
    manager.fillBar = &bar;
}

}  // namespace ws::scenes
