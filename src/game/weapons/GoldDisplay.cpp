/*
 * Reads the gold count once and writes the same text to each live counter, at start and whenever
 * "Refresh" is called by name.
 */
#include "game/weapons/GoldDisplay.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

GoldDisplay::GoldDisplay() {
    Bind("Refresh", &GoldDisplay::Refresh);
}

void GoldDisplay::Refresh() {
    // A store without the key shows 0.
    const std::string gold = std::to_string(Store().GetInt(keys::Gold, 0));
    for (const Handle<Text>& text : goldTexts)
        if (Text* live = text.TryGet()) live->text = gold;
}

}  // namespace ws::game
