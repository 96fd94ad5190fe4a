/*
 * Runs the mission clock and formats it for display. Start reads the mission number, loads its
 * limit into the class-wide timeLeft, clears stop and starts RefreshText. Update then takes off
 * the frame time until zero is reached or other code sets stop.
 */
#include "game/missions/CountDown.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

ClassWide<float> CountDown::timeLeft{CountDown::kStartSeconds};
ClassWide<bool> CountDown::stop{true};
ClassWide<bool> CountDown::finalState{false};

void CountDown::ResetClassWide() {
    timeLeft = kStartSeconds;
    stop = true;
    finalState = false;
}

std::string CountDown::Format(float seconds) {
    // Whole minutes, and the rest rounded to a second but never shown as 60.
    const int minutes = static_cast<int>(seconds / 60.0f);
    // At 119.7 seconds the rest is 59.7, which would round to 60 and read 1:60; the cap makes it
    // 1:59.
    const float rest = std::min(std::fmod(seconds, 60.0f), 59.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02ld", minutes, std::lround(rest));
    return buffer;
}

void CountDown::Start() {
    levelNumber = Store().GetInt(keys::LevelCount, 0);
    if (!missions::IsMission(levelNumber)) return;
    const int limit = missions::TimeLimit(levelNumber);
    timeLeft = static_cast<float>(limit);
    stop = false;
    // The win sequence subtracts the time left from this stored limit to get the time used.
    Store().SetInt(keys::Time, limit);
    if (Text* shown = text.TryGet()) shown->text = Format(timeLeft);
    StartSequence(RefreshText());
}

void CountDown::Update() {
    if (stop) {
        finalState = true;
        return;
    }
    timeLeft -= Time::DeltaTime();
    // At zero the clock stops and reads 0:00; below it would show a minute of negative seconds.
    if (timeLeft <= 0.0f) {
        timeLeft = 0.0f;
        stop = true;
        // Written here because RefreshText skips a stopped clock and would leave the last text
        // standing.
        if (Text* shown = text.TryGet()) shown->text = Format(0.0f);
    }
}

Sequence CountDown::RefreshText() {
    while (true) {
        co_await Wait(kRefreshSeconds);
        if (!stop)
            if (Text* shown = text.TryGet()) shown->text = Format(timeLeft);
    }
}

}  // namespace ws::game
