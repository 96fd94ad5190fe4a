#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "scenes/MenuPlaceholder.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

void BuildMainMenuScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    GameObject& menuObject = runtime.CreateObject("MainMenu");
    MenuPlaceholder& menu = menuObject.AddComponent<MenuPlaceholder>();

    GameObject& canvas = ui::MakeCanvas(runtime, "MainMenuCanvas", 0);
    ui::MakePanel(runtime, canvas, "Background", ui::kFull, Color{0.12f, 0.16f, 0.1f, 1.0f});
    ui::MakeText(runtime, canvas, "Title", {0.2f, 0.72f, 0.8f, 0.9f}, "WILD SCOPE", 64);
    ui::MakeButton(runtime, canvas, "PlayButton", {0.4f, 0.52f, 0.6f, 0.64f}, "PLAY", menu, "PLAY");

    ui::MakeButton(runtime, canvas, "PreviousLevelButton", {0.3f, 0.36f, 0.38f, 0.46f}, "<", menu,
                   "PreviousLevelChoice");
    menu.chosenText =
        &ui::MakeText(runtime, canvas, "ChosenLevelText", {0.4f, 0.36f, 0.6f, 0.46f}, "Level 1", 30);
    ui::MakeButton(runtime, canvas, "NextLevelButton", {0.62f, 0.36f, 0.7f, 0.46f}, ">", menu,
                   "NextLevelChoice");
    ui::MakeButton(runtime, canvas, "PlayChosenButton", {0.4f, 0.24f, 0.6f, 0.33f}, "PLAY LEVEL", menu,
                   "PlayChosen");

    ui::MakeButton(runtime, canvas, "ClassicModeButton", {0.3f, 0.1f, 0.48f, 0.19f}, "CLASSIC", menu,
                   "SetTimeMode", 0);
    ui::MakeButton(runtime, canvas, "TimeModeButton", {0.52f, 0.1f, 0.7f, 0.19f}, "TIME MODE", menu,
                   "SetTimeMode", 1);
    menu.modeText =
        &ui::MakeText(runtime, canvas, "ModeText", {0.4f, 0.02f, 0.6f, 0.09f}, "Classic mode", 22);
}

}  // namespace ws::scenes
