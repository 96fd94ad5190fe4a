#include "game/menus/IntermediateLoadingManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"

namespace ws::game {

namespace {
constexpr double kBeforeAd = 1.0;
constexpr double kAfterAd = 6.0;
}  // namespace

void IntermediateLoadingManager::Start() {
    StartSequence(LoadLevel());
}

// The bar only shows the seven seconds passing; the waits do not depend on it.
void IntermediateLoadingManager::Update() {
    if (!fillBar) return;
    const float step = Time::DeltaTime() / static_cast<float>(kBeforeAd + kAfterAd);
    fillBar->fillAmount = std::min(1.0f, fillBar->fillAmount + step);
}

Sequence IntermediateLoadingManager::LoadLevel() {
    co_await Wait(kBeforeAd);
    // A missing ad manager must not keep the player out of the level.
    Runtime::Guard("IntermediateLoadingManager interstitial",
                   [] { AdsManager::Instance->showInterstitialAd(1, 4); });
    co_await Wait(kAfterAd);
    Runtime::Current().LoadScene(3);
}

}  // namespace ws::game
