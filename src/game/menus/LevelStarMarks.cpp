/*
 * Fills each label with its level's best star marks, passing over labels that no longer resolve; a
 * best of zero writes an empty text, so marks shown earlier do not linger.
 */
#include "game/menus/LevelStarMarks.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/LevelStars.h"

namespace ws::game {

void LevelStarMarks::OnEnable() {
    Refresh();
}

void LevelStarMarks::Refresh() {
    const ProgressStore& store = gameObject().GetRuntime().Store();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Text* mark = marks[i].TryGet();
        if (!mark) continue;
        const int best = LevelStars::Best(store, timeLevels, static_cast<int>(i) + 1);
        mark->text = best > 0 ? LevelStars::Marks(best) : "";
    }
}

}  // namespace ws::game
