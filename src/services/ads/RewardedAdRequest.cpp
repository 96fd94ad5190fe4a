/*
 * Passes reward requests to whichever handler sits in the current runtime's context, looked up
 * afresh on each Ask.
 */
#include "services/ads/RewardedAdRequest.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "services/ads/AdService.h"

namespace ws::services {

void RewardedAdRequest::Install(Handler handler) {
    Runtime::Current().Context().Install(std::make_shared<RewardedAdRequest>(std::move(handler)));
}

bool RewardedAdRequest::Ask(int rewardCode) {
    const RewardedAdRequest* installed = Runtime::Current().Context().Find<RewardedAdRequest>();
    // The local copy keeps the function alive during its own call. A missing object and an empty
    // handler both end in the warning below.
    const Handler handler = installed ? installed->handler_ : Handler{};
    if (!handler) {
        Log::Warning("No rewarded advertisement handler for reward code " + std::to_string(rewardCode));
        return false;
    }
    handler(rewardCode);
    return true;
}

bool RewardedAdRequest::Ready() {
    return AdService::Current().HasRewarded();
}

void RewardedAdRequest::GreyWhileNoneReady(Operations& operations, std::initializer_list<const char*> names) {
    // Passes the function itself, not its present answer.
    for (const char* name : names) operations.Require(name, &RewardedAdRequest::Ready);
}

}  // namespace ws::services
