/*
 * Keeps a chosen level number and the stored mode, and shows both in two texts. Each way of
 * starting play goes through OpenLevel, which stores level and mode before it loads scene 2. The
 * methods that change the choice end in Refresh, so the texts follow at once.
 */
#include "game/menus/MenuPlaceholder.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

MenuPlaceholder::MenuPlaceholder() {
    Bind("PLAY", &MenuPlaceholder::PLAY);
    Bind("OpenLevel", &MenuPlaceholder::OpenLevel);
    Bind("NextLevelChoice", &MenuPlaceholder::NextLevelChoice);
    Bind("PreviousLevelChoice", &MenuPlaceholder::PreviousLevelChoice);
    Bind("PlayChosen", &MenuPlaceholder::PlayChosen);
    Bind("SetTimeMode", &MenuPlaceholder::SetTimeMode);
}

void MenuPlaceholder::Start() {
    Time::SetTimeScale(1.0f);
    chosenLevel = CurrentLevel(Store());
    Refresh();
}

void MenuPlaceholder::PLAY() {
    OpenLevel(1);
}

void MenuPlaceholder::OpenLevel(int level) {
    // A number outside the range is pulled to the nearer end before it is stored.
    Store().SetInt(keys::LevelCount, std::clamp(level, kFirstLevel, kLastLevel));
    // The mode shown is the mode stored: the level's unlock reads a missing mode as time mode.
    Store().SetInt(keys::TimeMode, Store().GetInt(keys::TimeMode, 0) == 1 ? 1 : 0);
    Runtime::Current().LoadScene(2);
}

void MenuPlaceholder::NextLevelChoice() {
    // Wraps upward: the last level modulo itself is 0, and adding 1 gives level 1.
    chosenLevel = chosenLevel % kLastLevel + 1;
    Refresh();
}

void MenuPlaceholder::PreviousLevelChoice() {
    // Level 1 wraps back to the last level instead of reaching 0.
    chosenLevel = chosenLevel == 1 ? kLastLevel : chosenLevel - 1;
    Refresh();
}

void MenuPlaceholder::PlayChosen() {
    OpenLevel(chosenLevel);
}

void MenuPlaceholder::SetTimeMode(int on) {
    Store().SetInt(keys::TimeMode, on != 0 ? 1 : 0);
    Refresh();
}

void MenuPlaceholder::Refresh() {
    if (Text* text = chosenText.TryGet()) text->text = "Level " + std::to_string(chosenLevel);
    if (Text* text = modeText.TryGet())
        text->text = Store().GetInt(keys::TimeMode, 0) == 1 ? "Time mode" : "Classic mode";
}

}  // namespace ws::game
