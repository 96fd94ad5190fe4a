#include "game/menus/LevelDoneMarks.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void LevelDoneMarks::OnEnable() {
    Refresh();
}

// An unlock granted while the list is on screen shows at once.
void LevelDoneMarks::LateUpdate() {
    Refresh();
}

void LevelDoneMarks::Refresh() {
    const ProgressStore& store = Store();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const bool done = store.GetInt(timeLevels ? keys::TimeLevel(level) : keys::Level(level), 0) == 1;
        GameObject& star = *stars[i];
        if (star.activeSelf() != done) star.SetActive(done);
    }
}

}  // namespace ws::game
