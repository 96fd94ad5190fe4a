#pragma once
// How far the scoped reticle drifts off where the player holds it, and the held
// breath that steadies it. The drift is a slow figure of two sways in scaled game
// time, the same in every run (it takes nothing from the seeded random source, so a
// seeded run's animals and bot play as they did). Its size, in degrees of the world:
// the weapon's own (from its accuracy), halved crouched, grown right after running
// or a shot and fading back. Holding the breath all but stills it for up to
// kBreathSeconds, with a heartbeat; then the breath runs out and the drift comes
// back kWindedFactor times stronger for kWindedSeconds, and the breath refills over
// kRecoverSeconds. After running out the breath is held again only once let go.
#include "engine/Math.h"

namespace ws::kit {

class ScopeSway {
  public:
    struct Stance {
        bool scoped = false;
        bool crouched = false;
        bool running = false;
        bool holdBreath = false;
    };
    static constexpr float kBreathSeconds = 4.0f;
    static constexpr float kWindedSeconds = 3.0f;
    static constexpr float kRecoverSeconds = 3.0f;
    static constexpr float kWindedFactor = 2.0f;
    static constexpr float kHeldFactor = 0.1f;
    static constexpr float kCrouchedFactor = 0.5f;
    static constexpr float kHeartbeatSeconds = 0.75f;

    // The weapon's own drift, in degrees, from its record's accuracy.
    static float DegreesFor(float accuracy);

    void Advance(float dt, const Stance& stance);
    // A shot shakes the hold for a moment.
    void Shot() { shake_ = 1.0f; }
    // Yaw and pitch off the held aim, in degrees; zero with the scope down.
    Vec2 Offset() const { return offset_; }
    // The drift's size this frame, in degrees.
    float Amplitude() const { return amplitude_; }
    bool HoldingBreath() const { return holding_; }
    bool Winded() const { return winded_ > 0.0f; }
    // 1 full, 0 run out.
    float Breath() const { return breath_; }
    // True once per heartbeat while the breath is held.
    bool TakeHeartbeat();

    float weaponDegrees = 0.1f;

  private:
    float TargetAmplitude(const Stance& stance) const;
    void Breathe(float dt, bool wantHold);

    float time_ = 0.0f;
    float amplitude_ = 0.0f;
    float exertion_ = 0.0f;
    float shake_ = 0.0f;
    float breath_ = 1.0f;
    float winded_ = 0.0f;
    bool holding_ = false;
    bool mustLetGo_ = false;
    float beat_ = 0.0f;
    bool beatDue_ = false;
    Vec2 offset_{0.0f};
};

}  // namespace ws::kit
