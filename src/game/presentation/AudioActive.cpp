/*
 * Switches on one of three sound objects, chosen by the saved mission number, a fixed delay after
 * the start. Start reads the number and launches ActivateSound, which waits and then asks
 * SoundForLevel which object to activate.
 */
#include "game/presentation/AudioActive.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {
// The three lists split 1 to 30 without overlap. They are searched in order, so a number added to
// two lists would get the earlier sound.
constexpr std::array kSound1Levels{1, 5, 8, 12, 15, 19, 22, 26};
constexpr std::array kSound2Levels{2, 4, 7, 9, 11, 14, 16, 18, 21, 23, 25, 28, 30};
constexpr std::array kSound3Levels{3, 6, 10, 13, 17, 20, 24, 27, 29};

template <class Levels>
bool Lists(const Levels& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

int AudioActive::SoundForLevel(int level) {
    if (Lists(kSound1Levels, level)) return 1;
    if (Lists(kSound2Levels, level)) return 2;
    if (Lists(kSound3Levels, level)) return 3;
    return 0;
}

void AudioActive::Start() {
    // Read before the delay, so a change to the stored number during the wait does not alter the
    // choice.
    levelNumber = gameObject().GetRuntime().Store().GetInt(keys::LevelCount, 0);
    StartSequence(ActivateSound());
}

Sequence AudioActive::ActivateSound() {
    co_await Wait(kDelaySeconds);
    // A level in no list gives 0 and activates nothing.
    switch (SoundForLevel(levelNumber)) {
        case 1:
            sound1->SetActive(true);
            break;
        case 2:
            sound2->SetActive(true);
            break;
        case 3:
            sound3->SetActive(true);
            break;
        default:
            break;
    }
}

}  // namespace ws::game
