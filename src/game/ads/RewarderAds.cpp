/*
 * AdFinished passes option to the shared reward table if it lies from 1 to 12; the default 0 and
 * later codes such as 13 pay nothing.
 */
#include "game/ads/RewarderAds.h"

#include "engine/Log.h"
#include "game/ads/AdsRewardGrants.h"

namespace ws::game {

RewarderAds::RewarderAds() {
    Bind("AdFinished", &RewarderAds::AdFinished);
    Bind("AdSkipped", &RewarderAds::AdSkipped);
}

void RewarderAds::AdFinished() {
    Log::Info("AdFinished Called");
    if (option >= 1 && option <= kLastCode) GrantReward(option);
}

}  // namespace ws::game
