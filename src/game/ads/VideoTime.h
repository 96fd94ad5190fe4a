#pragma once
// Guards the "VideoAllow" reward; storing 0 in it starts a 300-second countdown.
#include "game/ads/RewardCountdown.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

class VideoTime final : public RewardCountdown {
  public:
    static constexpr float kAutomaticSeconds = 300.0f;
    VideoTime() : RewardCountdown(keys::VideoAllow, kAutomaticSeconds) {}
};

}  // namespace ws::game
