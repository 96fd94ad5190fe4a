/*
 * Drives the ad service from start-up to reward: it starts the service, requests each kind of
 * full-screen ad, presents them and reacts to the service's callbacks. Awake leads to
 * StartService, whose outcome arrives in OnServiceState; success requests the first ads, failure
 * schedules another start. Callbacks come back later, so they look up Instance or hold a Handle
 * instead of a raw pointer. Closing an interstitial restores the banner and, on the timed path,
 * starts the cool-down. An earned reward is paid by the static rewardType, which must be set
 * before the ad is shown.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/ads/AdsRewardGrants.h"
#include "game/progress/ProgressKeys.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

using services::AdService;

Handle<AdsManager> AdsManager::Instance;
// Code 0 has no row in the grant table, so a reward earned before a caller has set a code pays
// nothing.
ClassWide<int> AdsManager::rewardType{0};

namespace {

// The prefix brings its own colon: "The open ad load error:" with code 3 and message "timeout"
// gives "The open ad load error:3:timeout".
std::string ErrorText(const char* prefix, int code, const std::string& message) {
    return std::string(prefix) + std::to_string(code) + ":" + message;
}

// The lambdas keep the bare pointers until the load ends, so both texts must outlive it; the
// callers pass string literals.
services::AdLoadListener LoadListener(const char* loadedText, const char* errorText) {
    services::AdLoadListener listener;
    listener.loaded = [loadedText] { Log::Info(loadedText); };
    listener.loadFailed = [errorText](int code, const std::string& message) {
        Log::Info(ErrorText(errorText, code, message));
    };
    return listener;
}

// The calendar and the wheel ask for their advertisements through the live manager.
void AskForRewardedAd(int code) {
    // The code goes in first, because userEarnedReward reads it when the reward arrives.
    AdsManager::rewardType = code;
    AdsManager::Instance->ShowRewardedAd();
}

}  // namespace

// Makes these operations callable by name, so the strings must match what callers use. The
// two-argument showInterstitial and showInterstitialAd are not among them and are reached from C++
// only.
AdsManager::AdsManager() {
    Bind("LoadOpenAd", &AdsManager::LoadOpenAd);
    Bind("ShowOpenAd", &AdsManager::ShowOpenAd);
    Bind("HideSmallBanner", &AdsManager::HideSmallBanner);
    Bind("ShowSmallBanner", &AdsManager::ShowSmallBanner);
    Bind("LoadInterstitial", &AdsManager::LoadInterstitial);
    Bind("showInterstitialAd_WithTimer", &AdsManager::showInterstitialAd_WithTimer);
    Bind("LoadRewardAd", &AdsManager::LoadRewardAd);
    Bind("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    Bind("userEarnedReward", &AdsManager::userEarnedReward);
}

void AdsManager::Awake() {
    if (!Instance.IsAlive()) {
        Instance = Handle<AdsManager>(this);
        Runtime::Current().DontDestroyOnLoad(gameObject());
        services::RewardedAdRequest::Install(AskForRewardedAd);
    } else {
        Runtime::Current().Destroy(gameObject());
    }
    // Also a duplicate on its way out starts the service again; the callback
    // keeps no reference to the manager that registered it.
    StartService();
}

void AdsManager::StartService() {
    AdService& service = AdService::Current();
    // The callback is registered before Initialise, so an outcome reported during that call is not
    // missed.
    service.SetStateCallback(&AdsManager::OnServiceState);
    service.Initialise("release", true);
}

// The outcome reaches the live manager, whichever one asked.
void AdsManager::OnServiceState(int state, const std::string& message) {
    // May be null when no manager is alive; the ad requests below are static and go out
    // regardless.
    AdsManager* live = Instance.TryGet();
    if (state != 200) {
        if (live) live->OnStartFailed(state, message);
        return;
    }
    Log::Info("Initialization succeeded.");
    RequestOpenAd();
    RequestRewarded();
    RequestInterstitial();
    if (live) live->OnStarted();
}

void AdsManager::OnStarted() {
    startRetry_.delay = kFirstRetrySeconds;
    // The scenes that asked for the banner while there was no service get it now.
    if (bannerWanted_) ShowSmallBanner();
}

// Each later scene finds this manager alive and starts nothing, so without a retry
// a service that failed once would stay down (and show no banner) for the whole run.
void AdsManager::OnStartFailed(int state, const std::string& message) {
    // One retry is enough: a further failure during the wait, for instance from a start made by a
    // duplicate manager, neither logs nor lengthens the delay.
    if (startRetry_.pending) return;
    Log::Warning("The ad service did not start (state " + std::to_string(state) + ": " + message +
                 "); trying again in " + std::to_string(static_cast<int>(startRetry_.delay)) + " s");
    // The sequence is this manager's own: it ends with it, so `this` outlives it.
    RetryLater(startRetry_, [this] { StartService(); });
}

// The current delay is passed by value before it is doubled, so successive failures wait 2, 4, 8,
// 16, 32, 60 and then 60 seconds again. A successful start or load sets the delay back to 2.
void AdsManager::RetryLater(Backoff& backoff, std::function<void()> again) {
    if (backoff.pending) return;
    backoff.pending = true;
    StartSequence(RetryAfter(backoff, backoff.delay, std::move(again)));
    backoff.delay = std::min(backoff.delay * 2.0, kLongestRetrySeconds);
}

Sequence AdsManager::RetryAfter(Backoff& backoff, double seconds, std::function<void()> again) {
    // Real time, so the wait goes on while the game is paused.
    co_await WaitRealtime(seconds);
    // Cleared before the new try: if that fails at once, RetryLater must not find the old wait
    // pending and drop the next one.
    backoff.pending = false;
    again();
}

// --- loading -----------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    AdService& service = AdService::Current();
    if (service.HasInterstitial()) {
        Log::Info("The interstitial ad has loaded.");
        return;
    }
    service.FetchInterstitial(
        LoadListener("The interstitial ad is loaded.", "The interstitial ad load error:"));
}

void AdsManager::RequestRewarded() {
    AdService& service = AdService::Current();
    if (service.HasRewarded()) {
        Log::Info("The reward ad has loaded.");
        return;
    }
    // The buttons that ask for one stay greyed until one loads: a failed load is tried again.
    services::AdLoadListener listener = LoadListener("The reward ad is loaded.", "The reward ad load error:");
    // Wraps the logging callback instead of replacing it, then updates whichever manager is alive
    // when the load finishes.
    listener.loaded = [logLoaded = std::move(listener.loaded)] {
        logLoaded();
        if (AdsManager* live = Instance.TryGet()) {
            live->rewardedInFlight_ = false;
            live->loadRetry_.delay = kFirstRetrySeconds;
        }
    };
    listener.loadFailed = [logFailed = std::move(listener.loadFailed)](int code, const std::string& message) {
        logFailed(code, message);
        if (AdsManager* live = Instance.TryGet()) {
            live->rewardedInFlight_ = false;
            live->OnRewardedLoadFailed();
        }
    };
    // Set before the fetch, so that a callback arriving inside FetchRewarded clears the flag last
    // and Update is not blocked by a stale true.
    if (AdsManager* live = Instance.TryGet()) live->rewardedInFlight_ = true;
    service.FetchRewarded(std::move(listener));
}

void AdsManager::Update() {
    // Without these guards every frame would issue another request: one load at a time, none
    // during a back-off wait, and none from a duplicate manager awaiting destruction.
    if (rewardedInFlight_ || loadRetry_.pending || Instance.TryGet() != this) return;
    AdService& service = AdService::Current();
    if (service.IsStarted() && !service.HasRewarded()) RequestRewarded();
}

void AdsManager::OnRewardedLoadFailed() {
    RetryLater(loadRetry_, [] { RequestRewarded(); });
}

void AdsManager::RequestOpenAd() {
    AdService& service = AdService::Current();
    if (service.HasAppOpen()) {
        Log::Info("Open Ad Loaded.");
        return;
    }
    services::AdAppOpenLoadListener listener;
    listener.loaded = [] { Log::Info("The open ad is loaded."); };
    listener.error = [](int code, const std::string& message) {
        Log::Info(ErrorText("The open ad load error:", code, message));
    };
    service.FetchAppOpen(std::move(listener));
}

void AdsManager::LoadInterstitial() {
    RequestInterstitial();
}
void AdsManager::LoadRewardAd() {
    RequestRewarded();
}
void AdsManager::LoadOpenAd() {
    RequestOpenAd();
}

// --- interstitials -----------------------------------------------------------

services::AdShowListener AdsManager::InterstitialListener() {
    services::AdShowListener listener;
    listener.shown = [] { Log::Info("The interstitial ad is shown."); };
    listener.clicked = [] { Log::Info("The interstitial ad clicked."); };
    listener.impression = [] { Log::Info("The interstitial ad impression."); };
    listener.showFailed = [](int code, const std::string& message) {
        Log::Info(ErrorText("The interstitial ad show error:", code, message));
    };
    // The Handle stands in for `this` because the ad may close long after this call.
    listener.closed = [self = Handle<AdsManager>(this)] {
        Log::Info("The interstitial ad closed.");
        self->OnInterstitialClosed();
    };
    return listener;
}

bool AdsManager::AdsRemoved() {
    // A missing key reads as 0, so ads show until exactly 1 is stored.
    return Store().GetInt(keys::AdsUnlock, 0) == 1;
}

void AdsManager::showInterstitial(int, int) {
    if (AdsRemoved()) return;
    AdService& service = AdService::Current();
    // With nothing in stock this request shows no ad; it only orders one for a later call.
    if (!service.HasInterstitial()) {
        LoadInterstitial();
        return;
    }
    // Marks the ad as untimed, so closing it starts no cool-down.
    timer = false;
    auto listener = InterstitialListener();
    // This also clears bannerWanted_; OnInterstitialClosed sets it again through ShowSmallBanner.
    HideSmallBanner();
    service.PresentInterstitial(std::move(listener));
}

void AdsManager::showInterstitialAd(int value, int AdPlacementIndex) {
    const bool always = value == 2;
    // Value 1 at placement 4 passes with a LevelCount of 2 but not 1, and value 1 at placement 3
    // never does. A missing count reads as 0.
    const bool fromLevelTwo = value == 1 && AdPlacementIndex == 4 && Store().GetInt(keys::LevelCount, 0) >= 2;
    if (always || fromLevelTwo) showInterstitial(value, AdPlacementIndex);
}

void AdsManager::showInterstitialAd_WithTimer(int) {
    if (AdsRemoved()) return;
    AdService& service = AdService::Current();
    // Unlike showInterstitial, this path orders no load when the stock is empty.
    if (showTime > 0.0f || !service.HasInterstitial()) return;
    auto listener = InterstitialListener();
    timer = true;
    service.PresentInterstitial(std::move(listener));
}

void AdsManager::OnInterstitialClosed() {
    // The cool-down counts from closing, not from showing: a timed ad closed at second 100 keeps
    // the timed path shut until second 130. The untimed path ignores showTime.
    if (timer) {
        StartSequence(DecreaseAddelay());
        timer = false;
    }
    ShowSmallBanner();
}

Sequence AdsManager::DecreaseAddelay() {
    Log::Error("yes1");
    // showTime is a gate and not a running clock: it stays at 30 for the whole wait, then drops to
    // 0.
    showTime = static_cast<float>(kCoolDownSeconds);
    co_await WaitRealtime(kCoolDownSeconds);
    Log::Error("yes2");
    showTime = 0.0f;
}

// --- rewarded ----------------------------------------------------------------

void AdsManager::ShowRewardedAd() {
    AdService& service = AdService::Current();
    // There is no AdsRemoved check here, since rewarded ads remain available after the purchase.
    if (service.HasRewarded()) {
        services::AdRewardedShowListener listener;
        listener.clicked = [] { Log::Info("The reward ad is shown."); };
        listener.closed = [] { Log::Info("The reward ad closed."); };
        listener.impression = [] { Log::Info("The reward ad impression."); };
        listener.shown = [] { Log::Info("The reward ad shown."); };
        listener.showFailed = [](int code, const std::string& message) {
            Log::Info(ErrorText("The reward ad show error:", code, message));
        };
        // Payment hangs on this callback, not on closed, so closing the ad does not pay by itself.
        // The listener carries no code: rewardType must stay unchanged from the request until this
        // moment.
        listener.rewardEarned = [self = Handle<AdsManager>(this)](const services::AdReward&) {
            self->userEarnedReward();
        };
        service.PresentRewarded(std::move(listener));
        return;
    }
    // The notice may have gone with the scene it was built in (this manager
    // outlives scenes); the load is requested all the same.
    if (GameObject* notice = NoAdpanel.TryGet())
        notice->SetActive(true);
    else
        Log::Warning("AdsManager: no notice object to show");
    LoadRewardAd();
    Log::Info("The reward ad has not been loaded.");
}

void AdsManager::userEarnedReward() {
    // A reward that arrives after its screen was left finds no live instance:
    // that is logged and nothing else happens.
    try {
        GrantReward(rewardType);
    } catch (const MissingReferenceError& error) {
        Log::Exception("AdsManager.userEarnedReward", error);
    }
}

// --- app-open and banner -----------------------------------------------------

void AdsManager::ShowOpenAd() {
    if (AdsRemoved()) return;
    AdService& service = AdService::Current();
    // As with interstitials, an empty stock turns the request into a load and nothing is shown
    // now.
    if (!service.HasAppOpen()) {
        LoadOpenAd();
        return;
    }
    services::AdAppOpenShowListener listener;
    listener.clicked = [] { Log::Info("The open ad is clicked."); };
    listener.shown = [] { Log::Info("The open ad is shown."); };
    listener.dismissed = [] { Log::Info("The open ad is dismissed."); };
    listener.error = [](int code, const std::string& message) {
        Log::Info(ErrorText("The open ad show error:", code, message));
    };
    service.PresentAppOpen(std::move(listener));
}

void AdsManager::ShowSmallBanner() {
    AdService& service = AdService::Current();
    // Recorded before the start check, so OnStarted can repeat a request made too early.
    bannerWanted_ = true;
    if (!service.IsStarted()) return;
    if (AdsRemoved()) {
        // Takes down a banner that was already up when the player bought the removal.
        service.RemoveBanner();
        return;
    }
    service.PlaceBanner(kBannerWidth, services::kBannerTop, services::kBannerRight);
    services::AdBannerListener listener;
    listener.loaded = [] { Log::Info("AdLoaded"); };
    listener.opened = [] { Log::Info("AdOpened"); };
    listener.loadFailed = [](int code, const std::string& message) {
        Log::Info("The banner show error, the error code = " + std::to_string(code) +
                  ",error message = " + message);
    };
    listener.closed = [] { Log::Info("AdClosed"); };
    listener.impression = [] { Log::Info("AdImpression"); };
    service.FetchBanner(std::move(listener));
}

void AdsManager::HideSmallBanner() {
    // Withdraws a waiting request too; otherwise a service starting later would put up a banner
    // the screen no longer wants.
    bannerWanted_ = false;
    AdService::Current().RemoveBanner();
}

}  // namespace ws::game
