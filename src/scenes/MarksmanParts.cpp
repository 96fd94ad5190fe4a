/*
 * Builds two pieces of interface and ties each to a game component that it adds on the spot.
 */
#include "scenes/MarksmanParts.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/weapons/MarksmanSetting.h"
#include "game/weapons/WindReadout.h"

namespace ws::scenes {

void AddMarksmanToggle(Runtime& runtime, GameObject& panel, const ui::Box& box) {
    GameObject& holder = ui::MakeNode(runtime, panel, "MarksmanSetting", box);
    auto& setting = holder.AddComponent<game::MarksmanSetting>();
    // The setting is both the toggle's target and the keeper of its pointer, so the component has
    // to be added before the toggle is made.
    setting.marksmanToggle =
        &ui::MakeToggle(runtime, holder, "marksmanToggle", ui::kFull, "Marksman", setting, "OnMarksman");
}

Text& MakeWindReadout(Runtime& runtime, GameObject& parent) {
    Text& wind = ui::MakeText(runtime, parent, "WindText", {0.78f, 0.54f, 0.99f, 0.59f}, "", 22);
    wind.alignment = TextAnchor::MiddleRight;
    wind.gameObject().AddComponent<game::WindReadout>().text = Handle<Text>(wind);
    return wind;
}

}  // namespace ws::scenes
