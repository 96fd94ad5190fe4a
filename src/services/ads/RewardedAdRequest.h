#pragma once
// How a platform component (the calendar, the wheel) asks the game for a
// rewarded advertisement with its reward code. The game installs the handler;
// the services never know the game's ad manager.
#include <functional>

namespace ws::services {

class RewardedAdRequest {
  public:
    using Handler = std::function<void(int rewardCode)>;
    static void Install(Handler handler);
    // False (and a warning in the log) when no handler is installed.
    static bool Ask(int rewardCode);
};

}  // namespace ws::services
