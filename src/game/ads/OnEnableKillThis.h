#pragma once
// A notice that plays its "noad" animation and hides itself 2 seconds after it
// is shown. Everything runs on real time, so it also goes away while the game
// is paused (the ad manager's no-advertisement notice).
#include "engine/Component.h"

namespace ws {
class Animator;
}

namespace ws::game {

class OnEnableKillThis : public Component {
  public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr const char* kState = "noad";

    void OnEnable() override;
    Sequence KillAfterDelay(float delay);

    Animator* childAnimator = nullptr;
    float animationTime = 0.0f;
};

}  // namespace ws::game
