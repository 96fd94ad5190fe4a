#pragma once
// Bounded stepping of a headless runtime in fixed 1/60 s frames: tests drive the
// real game loop and never wait on a clock of their own.
#include <functional>

#include "engine/Runtime.h"

namespace ws::test {

inline constexpr double kTestFrame = 1.0 / 60.0;

inline void StepFrames(Runtime& runtime, int frames) {
    for (int i = 0; i < frames; ++i) runtime.Step(kTestFrame);
}

// Steps until the condition holds, at most maxFrames; true when it held.
inline bool StepUntil(Runtime& runtime, int maxFrames, const std::function<bool()>& condition) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        runtime.Step(kTestFrame);
    }
    return condition();
}

}  // namespace ws::test
