/*
 * Reads the stored cash once per LateUpdate and gives each listed text the same string.
 */
#include "game/menus/UpdateCash.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void UpdateCash::LateUpdate() {
    const std::string cash = std::to_string(Store().GetInt(keys::Cash, 0));
    for (Handle<Text>& text : cashText) text->text = cash;
}

}  // namespace ws::game
