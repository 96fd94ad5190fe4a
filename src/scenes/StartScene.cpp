/*
 * Puts a title and a loading line over a full background, then adds an object whose GameStart
 * component has a load time of 2. The ad manager is made first, if none is alive yet.
 */
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/GameStart.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

void BuildStartScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    GameObject& canvas = ui::MakeCanvas(runtime, "StartCanvas", 0);
    ui::MakePanel(runtime, canvas, "Background", ui::kFull, Color{0.1f, 0.14f, 0.1f, 1.0f});
    ui::MakeText(runtime, canvas, "Title", {0.2f, 0.55f, 0.8f, 0.75f}, "WILD SCOPE", 64);
    ui::MakeText(runtime, canvas, "LoadingText", {0.3f, 0.3f, 0.7f, 0.4f}, "Loading...", 28);
    GameObject& start = runtime.CreateObject("GameStart");
    start.AddComponent<game::GameStart>().loadTime = 2.0f;
}

}  // namespace ws::scenes
