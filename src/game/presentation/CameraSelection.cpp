/*
 * Start looks the stored level number up in two fixed lists that share no number; a level in
 * neither leaves both cameras untouched.
 */
#include "game/presentation/CameraSelection.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {
constexpr std::array kDayOnlyLevels{2, 5, 8, 12, 23};
constexpr std::array kNightOnlyLevels{10, 15, 18, 25, 27};

template <std::size_t N>
bool Contains(const std::array<int, N>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

void CameraSelection::Start() {
    // A missing level count reads as 0, which is in neither list.
    levelNumber = Runtime::Current().Store().GetInt(keys::LevelCount, 0);
    // Both cameras are optional level data.
    if (Contains(kDayOnlyLevels, levelNumber)) {
        // Level 5, for example, is day-only, so its night camera goes.
        if (GameObject* night = nightCamera.TryGet()) night->SetActive(false);
    } else if (Contains(kNightOnlyLevels, levelNumber)) {
        if (GameObject* day = dayCamera.TryGet()) day->SetActive(false);
    }
}

}  // namespace ws::game
