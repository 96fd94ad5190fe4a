#pragma once
// How a platform component (the calendar, the wheel) asks the game for a
// rewarded advertisement with its reward code. The game installs the handler;
// the services never know the game's ad manager.
#include <functional>

namespace ws::services {

class RewardedAdRequest {
  public:
    using Handler = std::function<void(int rewardCode)>;
    explicit RewardedAdRequest(Handler handler) : handler_(std::move(handler)) {}
    // Into the current runtime's context.
    static void Install(Handler handler);
    // False (and a warning in the log) when the current runtime has no handler.
    static bool Ask(int rewardCode);

  private:
    Handler handler_;
};

}  // namespace ws::services
