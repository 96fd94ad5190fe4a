#pragma once
// A stand-in for the advertising network. It behaves like the real service:
// start-up and loads take a latency of real seconds, loads can fail with a code
// and a message, showings can fail, and the viewer either watches to the end or
// closes early. Its clock is the runtime's wall clock (every real second handed
// to the runtime, also while the game is paused), so a headless run stays
// deterministic and a showing ends while the game stands still behind it; its
// callbacks are raised on a worker thread of its own and handed to the main
// thread through the runtime's post queue. A full-window showing pauses the
// application from the frame after it starts until the frame it ends in.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/PostQueue.h"
#include "services/ads/AdService.h"

namespace ws {
class Runtime;
}

namespace ws::services {

// How the network answers requests.
enum class AdReadiness {
    Ready,    // start-up and loads succeed after the latency
    Unready,  // nothing is ready: loads stay unanswered until readiness changes
    Fail,     // start-up and loads fail after the latency, with a code and a message
};

// How the person in front of a showing behaves.
enum class AdViewer {
    Watch,     // watches to the end (a rewarded showing reports the reward, then closed)
    Close,     // closes early (closed only)
    OnScreen,  // the front-end's overlay: the showing stays until ViewerClose()
};

enum class AdKind { Interstitial, Rewarded, AppOpen, Banner };

std::string_view AdKindName(AdKind kind);
std::optional<AdReadiness> ParseAdReadiness(std::string_view text);
std::optional<AdViewer> ParseAdViewer(std::string_view text);

// The showing on screen, as the front-end's overlay draws it.
struct AdShowing {
    bool active = false;
    AdKind kind = AdKind::Interstitial;
    double secondsShown = 0.0;
    double duration = 0.0;      // length of the advertisement
    bool rewardEarned = false;  // rewarded showings: the viewer has qualified
    bool closeRequested = false;
};

struct AdBanner {
    bool visible = false;
    int width = 0;
    int vertical = kBannerDefaultPosition;
    int horizontal = kBannerDefaultPosition;
};

struct AdDurations {
    double interstitial = 3.0;
    double rewarded = 5.0;
    double appOpen = 3.0;
    double closeEarlyAfter = 1.0;  // when the Close viewer gives up
};

// What the game asked for, for tests and diagnostics.
struct AdServiceCounters {
    int initialiseCalls = 0;
    int interstitialFetches = 0;
    int rewardedFetches = 0;
    int appOpenFetches = 0;
    int bannerFetches = 0;
    int interstitialPresents = 0;
    int rewardedPresents = 0;
    int appOpenPresents = 0;
    int bannerRemoves = 0;
    int lastPlacedWidth = 0;
    int lastPlacedVertical = kBannerDefaultPosition;
    int lastPlacedHorizontal = kBannerDefaultPosition;
    std::string lastEnvironment;
    bool lastDebuggable = false;
    // Frames in which the game thread handed work to the worker: only those with an event due.
    int workerHandOffs = 0;
};

// Codes the simulator reports.
inline constexpr int kAdStateStarted = 200;
inline constexpr int kAdStateUnavailable = 503;
inline constexpr int kAdErrorInternal = 0;
inline constexpr int kAdErrorNetwork = 2;
inline constexpr int kAdErrorNotReady = 4;
inline constexpr int kAdErrorAlreadyShowing = 5;

class AdServiceSimulator final : public AdService {
  public:
    AdServiceSimulator();
    ~AdServiceSimulator() override;
    AdServiceSimulator(const AdServiceSimulator&) = delete;
    AdServiceSimulator& operator=(const AdServiceSimulator&) = delete;

    // The current runtime's simulator, made and installed as its advertising service
    // the first time it is asked for.
    static AdServiceSimulator& Instance();

    // --- the service -------------------------------------------------------
    void SetStateCallback(AdStateCallback callback) override;
    void Initialise(const std::string& environment, bool debuggable) override;
    bool IsStarted() const override;
    void FetchInterstitial(AdLoadListener listener) override;
    bool HasInterstitial() const override;
    void PresentInterstitial(AdShowListener listener) override;
    void FetchRewarded(AdLoadListener listener) override;
    bool HasRewarded() const override;
    void PresentRewarded(AdRewardedShowListener listener) override;
    void PlaceBanner(int width, int vertical, int horizontal) override;
    void FetchBanner(AdBannerListener listener) override;
    void RemoveBanner() override;
    void FetchAppOpen(AdAppOpenLoadListener listener) override;
    bool HasAppOpen() const override;
    void PresentAppOpen(AdAppOpenShowListener listener) override;

    // --- driving it (scenario runner, program options, tests) ----------------
    // Changing to Unready or Fail drops the advertisements already loaded;
    // changing to Ready or Fail answers the unanswered loads after the latency.
    void SetReadiness(AdReadiness readiness);
    AdReadiness Readiness() const;
    void SetViewer(AdViewer viewer);
    AdViewer Viewer() const;
    void SetLatency(double seconds);
    double Latency() const;
    void SetDurations(const AdDurations& durations);
    // The next showing that would start fails instead with this code and message.
    void FailNextShowing(int code, std::string message);
    // Makes one kind ready at once, without a request (tests, scripts).
    void MakeReady(AdKind kind);

    // --- the viewer side (the front-end's overlay) ------------------------------
    AdShowing CurrentShowing() const;
    AdBanner CurrentBanner() const;
    // The close button: ends the showing; before the end of a rewarded one, no reward.
    void ViewerClose();
    void ViewerClick();

    // --- the clock -----------------------------------------------------------
    // Called once a frame on the main thread (by the tick it keeps in the current
    // runtime): the worker answers everything due by `wallNow` and posts the
    // callbacks to `queue`, which the runtime runs right after. A frame with nothing
    // due does not wake the worker.
    void Advance(double wallNow, PostQueue& queue);
    // Back to the start-up state: nothing loaded or pending, default settings.
    void Reset();

    AdServiceCounters Counters() const;
    std::thread::id WorkerThreadId() const;

  private:
    struct Event {
        double due;
        std::uint64_t order;
        std::function<void(PostQueue&)> fire;  // runs on the worker thread
    };
    struct LoadRequest {
        AdKind kind;
        std::function<void()> loaded;
        AdErrorCallback failed;
        std::uint64_t bannerGeneration = 0;
    };
    struct ShowRequest {
        std::function<void()> shown;
        std::function<void()> clicked;
        std::function<void()> impression;
        std::function<void()> closed;
        AdErrorCallback failed;
        std::function<void(const AdReward&)> rewardEarned;
    };
    struct Showing {
        std::uint64_t id = 0;
        AdShowing state;
        double startedAt = 0.0;
        ShowRequest callbacks;
    };

    void WorkerLoop();
    void EnsureTick();
    void Tick(Runtime& runtime);
    bool DueLocked() const;
    void ScheduleLocked(double delay, std::function<void(PostQueue&)> fire);
    void RequestLoad(LoadRequest request);
    void ResolveLoad(LoadRequest request, PostQueue& queue);
    void Present(AdKind kind, ShowRequest request);
    void BeginShowingLocked(AdKind kind, ShowRequest request);
    void EndShowing(std::uint64_t id, PostQueue& queue);
    void EarnReward(std::uint64_t id, PostQueue& queue);
    bool& ReadyFlagLocked(AdKind kind);
    bool ReadyFlag(AdKind kind) const;
    double DurationLocked(AdKind kind) const;
    static void Raise(PostQueue& queue, const std::function<void()>& callback);
    static void Raise(PostQueue& queue, const AdErrorCallback& callback, int code,
                      const std::string& message);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Event> timeline_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t requestedTick_ = 0;
    std::uint64_t finishedTick_ = 0;
    PostQueue* tickQueue_ = nullptr;
    bool stopping_ = false;
    double now_ = 0.0;

    AdReadiness readiness_ = AdReadiness::Ready;
    AdViewer viewer_ = AdViewer::Watch;
    double latency_ = 1.0;
    AdDurations durations_;
    std::optional<std::pair<int, std::string>> nextShowFailure_;
    AdStateCallback stateCallback_;
    bool started_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool appOpenReady_ = false;
    bool bannerReady_ = false;  // unused slot so every kind has a flag
    std::vector<LoadRequest> unanswered_;
    Showing showing_;
    std::uint64_t nextShowingId_ = 0;
    AdBanner banner_;
    AdBanner placement_;
    std::uint64_t bannerGeneration_ = 0;
    AdServiceCounters counters_;

    // The runtime that ticks this simulator: the token lives in its tick, so it
    // expires with that runtime.
    Runtime* tickRuntime_ = nullptr;
    std::weak_ptr<void> tickToken_;
    std::shared_ptr<AdServiceSimulator*> tickLink_;  // cleared when the simulator goes
    bool pausing_ = false;  // main thread: this simulator holds the application paused
    std::thread::id workerId_;
    std::thread worker_;
};

}  // namespace ws::services
