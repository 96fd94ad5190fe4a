/*
 * Runs a menu that picks a hunting level and a time mode and then starts the level. The pick stays
 * in chosenLevel until OpenLevel writes it to the store as LevelCount and loads scene 2, so the
 * store carries the choice across. Stepping through the levels or changing the mode ends in
 * Refresh, which rewrites both texts.
 */
#include "scenes/MenuPlaceholder.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "scenes/HuntingLevels.h"

namespace ws::scenes {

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
    // A stored number outside the range is pulled to its nearest end: 0 becomes level 1.
    chosenLevel = std::clamp(Store().GetInt("LevelCount", 1), 1, kHuntingLevelCount);
    Refresh();
}

void MenuPlaceholder::PLAY() {
    OpenLevel(1);
}

void MenuPlaceholder::OpenLevel(int level) {
    Store().SetInt("LevelCount", std::clamp(level, 1, kHuntingLevelCount));
    // The mode shown is the mode stored: the level's unlock reads a missing mode as time mode.
    Store().SetInt("TimeMode", Store().GetInt("TimeMode", 0) == 1 ? 1 : 0);
    Runtime::Current().LoadScene(2);
}

void MenuPlaceholder::NextLevelChoice() {
    // The remainder is taken before the 1 is added, so the last level gives 0 + 1 and wraps to the
    // first.
    chosenLevel = chosenLevel % kHuntingLevelCount + 1;
    Refresh();
}

void MenuPlaceholder::PreviousLevelChoice() {
    chosenLevel = chosenLevel == 1 ? kHuntingLevelCount : chosenLevel - 1;
    Refresh();
}

void MenuPlaceholder::PlayChosen() {
    OpenLevel(chosenLevel);
}

void MenuPlaceholder::SetTimeMode(int on) {
    Store().SetInt("TimeMode", on != 0 ? 1 : 0);
    Refresh();
}

void MenuPlaceholder::Refresh() {
    if (Text* text = chosenText.TryGet()) text->text = "Level " + std::to_string(chosenLevel);
    if (Text* text = modeText.TryGet())
        text->text = Store().GetInt("TimeMode", 0) == 1 ? "Time mode" : "Classic mode";
}

}  // namespace ws::scenes
