#pragma once
// The game's clocks, all owned by the runtime. Inside FixedUpdate the frame time
// read is the fixed step. While the application is paused (a full-window
// advertisement) none of the game's clocks moves and the frame deltas read 0;
// only the wall clock, which the services keep their own time by, goes on.
#include <cstdint>

namespace ws {

struct TimeState {
    double time = 0.0;               // scaled seconds since start
    double realtime = 0.0;           // real seconds of play since start (paused frames excluded)
    double wallTime = 0.0;           // every real second handed to Step, paused frames included
    double fixedTime = 0.0;          // the fixed-step clock (scaled)
    double deltaTime = 0.0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0.0;  // real seconds of this frame
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long hitch does not run dozens of fixed steps
    std::uint64_t frameCount = 0;         // frames of play: a paused frame does not count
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
