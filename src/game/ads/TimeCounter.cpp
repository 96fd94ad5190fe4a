/*
 * Counts timeLeft down frame by frame and writes the rounded value to the label until
 * decreaseTimer drops, in the frame that reaches zero.
 */
#include "game/ads/TimeCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::game {

namespace {
std::string Whole(float value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
    return buffer;
}
}  // namespace

TimeCounter::TimeCounter() {
    Bind("StartTimer", &TimeCounter::StartTimer);
}

void TimeCounter::OnEnable() {
    StartTimer();
}

void TimeCounter::StartTimer() {
    timeLeft = kSeconds;
    decreaseTimer = true;
}

void TimeCounter::Update() {
    if (!decreaseTimer) return;
    timeLeft -= Time::DeltaTime();
    Text* text = timerText.TryGet();
    if (text) text->text = Whole(timeLeft);
    if (timeLeft <= 0.0f) {
        decreaseTimer = false;
        // Rounding a small overshoot such as -0.2 prints "-0", so the last frame writes a plain
        // zero over it.
        if (text) text->text = "0";
    }
}

}  // namespace ws::game
