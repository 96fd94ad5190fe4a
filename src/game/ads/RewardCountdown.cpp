/*
 * Update does the counting every frame, while DisplayRoutine copies the result to the label every
 * 0.2 seconds until stop is set. The store flag is polled, so other code can start a countdown
 * just by writing 0. The once field keeps that same 0 from restarting the countdown on each later
 * frame, and is set again when the countdown has stopped.
 */
#include "game/ads/RewardCountdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::game {

RewardCountdown::RewardCountdown(std::string_view allowKey, float automaticSeconds)
    : allowKey_(allowKey), automaticSeconds_(automaticSeconds) {
    Bind("startTimer", &RewardCountdown::startTimer);
}

void RewardCountdown::Start() {
    stop = true;
    Store().SetInt(allowKey_, 1);
}

void RewardCountdown::startTimer(float from) {
    stop = false;
    timeLeft = from;
    StartSequence(DisplayRoutine());
}

void RewardCountdown::Update() {
    if (Store().GetInt(allowKey_, 0) == 0 && once) {
        once = false;
        stop = false;
        timeLeft = automaticSeconds_;
        StartSequence(DisplayRoutine());
    }
    if (stop) {
        Store().SetInt(allowKey_, 1);
        once = true;
        return;
    }
    timeLeft -= Time::DeltaTime();
    minutes = std::floor(timeLeft / 60.0f);
    // The remainder keeps the sign of timeLeft; capping before rounding keeps "0:60" off the screen.
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // Rounding down makes minutes -1 as soon as timeLeft falls below zero, so this is the end
    // test. The flag is stored by the stop branch on the next Update.
    if (minutes < 0.0f) {
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
}

Sequence RewardCountdown::DisplayRoutine() {
    while (!stop) {
        if (Text* text = Statictext.TryGet()) text->text = Format(minutes, seconds);
        co_await Wait(kRefreshSeconds);
    }
}

std::string RewardCountdown::Format(float minutes, float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f:%02.0f", std::round(minutes), std::round(seconds));
    return buffer;
}

}  // namespace ws::game
