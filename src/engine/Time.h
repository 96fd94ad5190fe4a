#pragma once
// The game's clocks, all owned by the runtime. Inside FixedUpdate the frame time
// read is the fixed step.
#include <cstdint>

namespace ws {

struct TimeState {
    double time = 0.0;               // scaled seconds since start
    double realtime = 0.0;           // real seconds since start
    double fixedTime = 0.0;          // the fixed-step clock (scaled)
    double deltaTime = 0.0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0.0;  // real seconds of this frame
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long hitch does not run dozens of fixed steps
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    static float RealtimeSinceStartup();
    static double RealtimePrecise();
    static float FixedTime();
    static float FixedDeltaTime();
    static std::uint64_t FrameCount();
};

}  // namespace ws
