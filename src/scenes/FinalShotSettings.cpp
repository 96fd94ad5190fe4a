/*
 * Hangs a holder node on the given panel, puts the setting component on it and gives that
 * component a labelled toggle, bound to it by handler name.
 */
#include "scenes/FinalShotSettings.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/world/FinalShotSetting.h"

namespace ws::scenes {

void AddFinalShotToggle(Runtime& runtime, GameObject& panel, const ui::Box& box) {
    GameObject& holder = ui::MakeNode(runtime, panel, "FinalShotSetting", box);
    auto& setting = holder.AddComponent<game::FinalShotSetting>();
    setting.finalShotToggle = &ui::MakeToggle(runtime, holder, "finalShotToggle", ui::kFull,
                                              "Final shot camera", setting, "OnFinalShot");
}

}  // namespace ws::scenes
