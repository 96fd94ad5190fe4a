/*
 * Copies the stored gold into a field and the listed texts, in Start, in each LateUpdate and when
 * UpdatingGold is invoked by name.
 */
#include "game/menus/UpdateGold.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

UpdateGold::UpdateGold() {
    Bind("UpdatingGold", &UpdateGold::UpdatingGold);
}

void UpdateGold::Start() {
    UpdatingGold();
}

void UpdateGold::LateUpdate() {
    UpdatingGold();
}

void UpdateGold::UpdatingGold() {
    gold = Store().GetInt(keys::Gold, 0);
    for (Handle<Text>& text : goldText) text->text = std::to_string(gold);
}

}  // namespace ws::game
