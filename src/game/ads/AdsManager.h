#pragma once
// The one way the game uses advertising: starts the service, pre-loads, shows
// interstitials at the moments the screens ask for, holds timed interstitials
// to one per 30 seconds, shows rewarded advertisements and hands an earned
// reward to the grant its reward code names. It pays and stores nothing itself.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/progress/ClassWide.h"
#include "services/ads/AdService.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class AdsManager : public Component {
  public:
    static constexpr double kCoolDownSeconds = 30.0;
    static constexpr int kBannerWidth = 600;
    // A service that did not start, or a rewarded advertisement that did not load, is
    // asked again after this long, then twice as long each time up to the longest.
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    // The live manager; the first one created survives scene loads.
    static Handle<AdsManager> Instance;
    // The reward code of the next earned reward; callers set it right before ShowRewardedAd.
    static ClassWide<int> rewardType;

    AdsManager();
    void Awake() override;
    // Keeps a rewarded advertisement in stock: the buttons that ask for one are greyed
    // without it, so no press would ask for the load.
    void Update() override;

    void LoadOpenAd();
    void ShowOpenAd();
    void HideSmallBanner();
    void ShowSmallBanner();
    void LoadInterstitial();
    // The placement numbers are not consulted.
    void showInterstitial(int index1, int index2);
    // The placement gate: value 2 always asks; value 1 at placement 4 asks from level 2 on.
    void showInterstitialAd(int value, int AdPlacementIndex);
    void showInterstitialAd_WithTimer(int index);
    void LoadRewardAd();
    void ShowRewardedAd();
    Sequence DecreaseAddelay();
    void userEarnedReward();

    // scene data
    float showTime = 0.0f;  // timed interstitials show only while this is 0 or less
    Handle<GameObject> NoAdpanel;

    // The player bought the removal: no interstitial, app-open advertisement or
    // banner any more; the rewarded ones, which the player asks for, stay.
    static bool AdsRemoved();

  private:
    static void OnServiceState(int state, const std::string& message);
    void StartService();
    void OnStarted();
    void OnStartFailed(int state, const std::string& message);
    static void RequestInterstitial();
    static void RequestRewarded();
    void OnRewardedLoadFailed();
    static void RequestOpenAd();
    services::AdShowListener InterstitialListener();
    void OnInterstitialClosed();

    // A try that failed is made again after a wait that doubles up to a minute.
    struct Backoff {
        bool pending = false;
        double delay = kFirstRetrySeconds;
    };
    // Runs `again` once the backoff's wait is over (nothing when one is pending already).
    void RetryLater(Backoff& backoff, std::function<void()> again);
    Sequence RetryAfter(Backoff& backoff, double seconds, std::function<void()> again);

    bool timer = false;          // the interstitial on screen came through the timed path
    bool bannerWanted_ = false;  // a screen asked for the banner before the service had started
    Backoff startRetry_;
    Backoff loadRetry_;
    bool rewardedInFlight_ = false;
};

}  // namespace ws::game
