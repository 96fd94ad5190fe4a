#include "services/ads/RewardedAdRequest.h"

#include <string>

#include "engine/Log.h"

namespace ws::services {

namespace {
RewardedAdRequest::Handler& InstalledHandler() {
    static RewardedAdRequest::Handler handler;
    return handler;
}
}  // namespace

void RewardedAdRequest::Install(Handler handler) {
    InstalledHandler() = std::move(handler);
}

bool RewardedAdRequest::Ask(int rewardCode) {
    const Handler& handler = InstalledHandler();
    if (!handler) {
        Log::Warning("No rewarded advertisement handler for reward code " + std::to_string(rewardCode));
        return false;
    }
    handler(rewardCode);
    return true;
}

}  // namespace ws::services
