#pragma once
// How a platform component (the calendar, the wheel) asks the game for a
// rewarded advertisement with its reward code. The game installs the handler;
// the services never know the game's ad manager.
#include <functional>
#include <initializer_list>

#include "engine/Operations.h"

namespace ws::services {

class RewardedAdRequest {
  public:
    using Handler = std::function<void(int rewardCode)>;
    explicit RewardedAdRequest(Handler handler) : handler_(std::move(handler)) {}
    // Into the current runtime's context.
    static void Install(Handler handler);
    // False (and a warning in the log) when the current runtime has no handler.
    static bool Ask(int rewardCode);
    // True while the advertising service has a rewarded advertisement ready to show.
    static bool Ready();
    // The named operations ask for a rewarded advertisement: their buttons are greyed
    // while none is ready, so a press never meets "No video available right now".
    static void GreyWhileNoneReady(Operations& operations, std::initializer_list<const char*> names);

  private:
    Handler handler_;
};

}  // namespace ws::services
