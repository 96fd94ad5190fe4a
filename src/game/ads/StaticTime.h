#pragma once
// Guards the "StaticAllow" reward; storing 0 in it starts a 120-second countdown.
#include "game/ads/RewardCountdown.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

class StaticTime final : public RewardCountdown {
  public:
    static constexpr float kAutomaticSeconds = 120.0f;
    StaticTime() : RewardCountdown(keys::StaticAllow, kAutomaticSeconds) {}
};

}  // namespace ws::game
