/*
 * Turns stance, shots and breath into a small yaw and pitch offset for the aim. Advance fades the
 * extra drift and updates the breath first, because the target size depends on both, then eases
 * the amplitude and scales two sine waves by it. A heartbeat stays pending until TakeHeartbeat
 * collects it.
 */
#include "kit/ScopeSway.h"

#include <algorithm>
#include <cmath>

namespace ws::kit {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Slow and never quite repeating: the two axes drift at unrelated rates.
constexpr float kYawHertz = 0.23f;
constexpr float kPitchHertz = 0.31f;
constexpr float kPitchShare = 0.8f;
constexpr float kPitchPhase = 1.1f;
// Seconds for running's and a shot's extra drift to fade.
constexpr float kRunFadeSeconds = 4.0f;
constexpr float kShotFadeSeconds = 1.0f;
constexpr float kRunGrowth = 2.0f;
constexpr float kShotGrowth = 1.5f;
// Seconds for the drift's size to follow a change of hold.
constexpr float kSettleSeconds = 0.25f;
}  // namespace

float ScopeSway::DegreesFor(float accuracy) {
    // The negated comparison sends NaN here too.
    if (!(accuracy > 0.0f) || !std::isfinite(accuracy)) return 0.1f;
    return 12.0f / (accuracy + 50.0f);
}

float ScopeSway::TargetAmplitude(const Stance& stance) const {
    float size = std::max(weaponDegrees, 0.0f) * (stance.crouched ? kCrouchedFactor : 1.0f);
    // The two multiply: a shot fired while running gives 3 * 2.5 = 7.5 times the drift.
    size *= (1.0f + kRunGrowth * exertion_) * (1.0f + kShotGrowth * shake_);
    if (holding_) size *= kHeldFactor;
    if (Winded()) size *= kWindedFactor;
    return size;
}

void ScopeSway::Breathe(float dt, bool wantHold) {
    // Lowering the scope also counts as letting go, since Advance passes scoped && holdBreath.
    if (!wantHold) mustLetGo_ = false;
    if (winded_ > 0.0f) winded_ = std::max(0.0f, winded_ - dt);
    holding_ = wantHold && !mustLetGo_ && winded_ <= 0.0f && breath_ > 0.0f;
    if (holding_) {
        breath_ -= dt / kBreathSeconds;
        if (breath_ <= 0.0f) {
            breath_ = 0.0f;
            holding_ = false;
            mustLetGo_ = true;
            winded_ = kWindedSeconds;
        }
    } else if (winded_ <= 0.0f) {
        // Refilling waits out the winded spell, so an emptied breath needs at least 3 + 3 = 6
        // seconds to be full.
        breath_ = std::min(1.0f, breath_ + dt / kRecoverSeconds);
    }
}

void ScopeSway::Advance(float dt, const Stance& stance) {
    if (dt <= 0.0f) return;
    time_ += dt;
    exertion_ = stance.running ? 1.0f : std::max(0.0f, exertion_ - dt / kRunFadeSeconds);
    shake_ = std::max(0.0f, shake_ - dt / kShotFadeSeconds);
    Breathe(dt, stance.scoped && stance.holdBreath);
    // Exponential easing closes about 63% of the gap in kSettleSeconds at any frame rate and
    // cannot overshoot.
    amplitude_ += (TargetAmplitude(stance) - amplitude_) * (1.0f - std::exp(-dt / kSettleSeconds));
    if (holding_) {
        beat_ -= dt;
        if (beat_ <= 0.0f) {
            beat_ += kHeartbeatSeconds;
            beatDue_ = true;
        }
    } else {
        // Zero makes the first beat fall due on the first frame of the next hold.
        beat_ = 0.0f;
    }
    offset_ = stance.scoped
                  ? amplitude_ * Vec2(std::sin(kTwoPi * kYawHertz * time_),
                                      kPitchShare * std::sin(kTwoPi * kPitchHertz * time_ + kPitchPhase))
                  : Vec2(0.0f);
}

bool ScopeSway::TakeHeartbeat() {
    const bool due = beatDue_;
    beatDue_ = false;
    return due;
}

}  // namespace ws::kit
