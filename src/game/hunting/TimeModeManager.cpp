/*
 * Counts a level's time down and fails the level when none is left. StartTimer looks up the limit,
 * shows it and sets decreaseTimer; until then Update returns at once. From then on Update takes
 * each frame's time off timeLeft and rewrites the text, and DecreseTime can take ten more seconds
 * off.
 */
#include "game/hunting/TimeModeManager.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"

namespace ws::game {

TimeModeManager::TimeModeManager() {
    Bind("StartTimer", &TimeModeManager::StartTimer);
    Bind("DecreseTime", &TimeModeManager::DecreseTime);
}

void TimeModeManager::Start() {
    Timer->gameObject().SetActive(false);
    hasCalledfailed = false;
}

void TimeModeManager::StartTimer() {
    const int level = GameplayControl::instance->levelNumber;
    // Levels count from 1 and the list from 0, so level 3 reads entry 2; at() throws for a level
    // that has no entry.
    timeLeft = static_cast<float>(LevelTimerAmount.at(static_cast<std::size_t>(level - 1)));
    decreaseTimer = true;
    // Shown at once: the frame that starts the countdown shows the whole limit.
    Timer->text = FormatTime(timeLeft);
    Timer->gameObject().SetActive(true);
}

void TimeModeManager::DecreseTime() {
    timeLeft -= 10.0f;
}

std::string TimeModeManager::FormatTime(float seconds) {
    // A time span's parts keep the sign separately; the format prints magnitudes only.
    const long long whole = static_cast<long long>(std::fabs(static_cast<double>(seconds)));
    // Hours wrap after a day: 3725 seconds print as 01:02:05, 90000 as 01:00:00.
    const long long hours = (whole / 3600) % 24;
    const long long minutes = (whole / 60) % 60;
    const long long secs = whole % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return buffer;
}

void TimeModeManager::Update() {
    if (!decreaseTimer) return;
    timeLeft -= Time::DeltaTime();
    Timer->text = FormatTime(timeLeft);
    // The count runs on below zero, so the flag keeps LevelFailed to a single call.
    if (timeLeft <= 0.0f && !hasCalledfailed) {
        hasCalledfailed = true;
        GameplayControl::instance->LevelFailed();
    }
}

}  // namespace ws::game
