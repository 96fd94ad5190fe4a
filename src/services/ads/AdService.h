#pragma once
// The advertising service as the game sees it: start-up, pre-loading, showing
// and the banner. Every callback arrives on the game's main thread; a callback
// left empty in a listener is simply not called.
#include <functional>
#include <string>

namespace ws::services {

using AdStateCallback = std::function<void(int state, const std::string& message)>;
using AdErrorCallback = std::function<void(int code, const std::string& message)>;

// Details a service may pass with an earned reward; the game ignores them.
struct AdReward {
    std::string type;
    int amount = 0;
};

struct AdLoadListener {
    std::function<void()> loaded;
    AdErrorCallback loadFailed;
};

struct AdShowListener {
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void()> impression;
    std::function<void()> closed;
    AdErrorCallback showFailed;
};

struct AdRewardedShowListener {
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void()> impression;
    std::function<void()> closed;
    AdErrorCallback showFailed;
    std::function<void(const AdReward&)> rewardEarned;
};

struct AdBannerListener {
    std::function<void()> loaded;
    AdErrorCallback loadFailed;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> impression;
};

struct AdAppOpenLoadListener {
    std::function<void()> loaded;
    AdErrorCallback error;
};

struct AdAppOpenShowListener {
    std::function<void()> shown;
    std::function<void()> dismissed;
    std::function<void()> clicked;
    AdErrorCallback error;
};

// Banner position codes.
inline constexpr int kBannerDefaultPosition = -1;
inline constexpr int kBannerBottom = 0;
inline constexpr int kBannerTop = 1;
inline constexpr int kBannerMiddle = 0;
inline constexpr int kBannerLeft = 1;
inline constexpr int kBannerRight = 2;

class AdService {
  public:
    virtual ~AdService() = default;

    // The service the game talks to: the simulator.
    static AdService& Current();

    virtual void SetStateCallback(AdStateCallback callback) = 0;
    virtual void Initialise(const std::string& environment, bool debuggable) = 0;
    virtual bool IsStarted() const = 0;

    virtual void FetchInterstitial(AdLoadListener listener) = 0;
    virtual bool HasInterstitial() const = 0;
    virtual void PresentInterstitial(AdShowListener listener) = 0;

    virtual void FetchRewarded(AdLoadListener listener) = 0;
    virtual bool HasRewarded() const = 0;
    virtual void PresentRewarded(AdRewardedShowListener listener) = 0;

    virtual void PlaceBanner(int width, int vertical, int horizontal) = 0;
    virtual void FetchBanner(AdBannerListener listener) = 0;
    virtual void RemoveBanner() = 0;

    virtual void FetchAppOpen(AdAppOpenLoadListener listener) = 0;
    virtual bool HasAppOpen() const = 0;
    virtual void PresentAppOpen(AdAppOpenShowListener listener) = 0;
};

}  // namespace ws::services
