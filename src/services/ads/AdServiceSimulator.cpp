/*
 * Turns the game's advertising calls into timed events and answers them from a worker thread. A
 * call such as a load or a showing puts an event on the timeline; Advance moves the clock and, if
 * something is due, wakes the worker and blocks until it has run those events. The events change
 * the shared state and post the game's callbacks to the queue, so game code does not run on the
 * worker. A load sets a ready flag, and a showing takes it down again. mutex_ guards the state
 * both threads use, and methods ending in Locked expect the caller to hold it.
 */
#include "services/ads/AdServiceSimulator.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Runtime.h"

namespace ws::services {

namespace {

constexpr const char* kLoadFailedMessage = "Network error: the ad request timed out.";
constexpr const char* kStartFailedMessage = "The ad network could not be reached.";
constexpr const char* kStartedMessage = "Ad service started.";
constexpr const char* kNotReadyMessage = "No ad is ready to show.";
constexpr const char* kAlreadyShowingMessage = "Another ad is already showing.";

}  // namespace

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "app-open";
        case AdKind::Banner:
            return "banner";
    }
    return "unknown";
}

// Matching is exact and case-sensitive: "ready" gives Ready, while "Ready" or an empty text gives
// nullopt, leaving the caller to choose what happens.
std::optional<AdReadiness> ParseAdReadiness(std::string_view text) {
    if (text == "ready") return AdReadiness::Ready;
    if (text == "unready") return AdReadiness::Unready;
    if (text == "fail") return AdReadiness::Fail;
    return std::nullopt;
}

std::optional<AdViewer> ParseAdViewer(std::string_view text) {
    if (text == "watch") return AdViewer::Watch;
    if (text == "close") return AdViewer::Close;
    if (text == "onscreen") return AdViewer::OnScreen;
    return std::nullopt;
}

// A service already installed in the runtime's context wins; the simulator is created only when
// none is found.
AdService& AdService::Current() {
    Runtime& runtime = Runtime::Current();
    if (AdService* installed = runtime.Context().Find<AdService>()) return *installed;
    return AdServiceSimulator::Instance();
}

AdServiceSimulator& AdServiceSimulator::Instance() {
    Runtime& runtime = Runtime::Current();
    if (AdServiceSimulator* installed = runtime.Context().Find<AdServiceSimulator>()) return *installed;
    auto simulator = std::make_shared<AdServiceSimulator>();
    // The same object is installed under both types, so a later lookup by interface or by
    // simulator finds this one instance and its state.
    runtime.Context().Install<AdService>(simulator);
    return runtime.Context().Install<AdServiceSimulator>(std::move(simulator));
}

// tickLink_ is a shared cell holding this pointer; ticks keep the cell and read through it, so
// clearing it cuts them off. The thread starts in the body, when every member it uses has been
// constructed.
AdServiceSimulator::AdServiceSimulator() : tickLink_(std::make_shared<AdServiceSimulator*>(this)) {
    worker_ = std::thread([this] { WorkerLoop(); });
    workerId_ = worker_.get_id();
}

// The link is cleared first, so a tick still registered in a runtime finds null and drops itself.
// The pause is lifted only while the token is alive, since an expired one means tickRuntime_ may
// dangle.
AdServiceSimulator::~AdServiceSimulator() {
    *tickLink_ = nullptr;
    // A showing cut short by the service going must not leave the game paused for good.
    if (pausing_ && !tickToken_.expired()) tickRuntime_->Application().paused = false;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep. Events still on the timeline are dropped without their callbacks.
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker uses the mutex, timeline and condition variables, so it has to finish before the
    // members are destroyed.
    worker_.join();
}

// --- the worker --------------------------------------------------------------

void AdServiceSimulator::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Unequal tick numbers mean a tick is waiting. Testing them in the predicate covers
        // spurious wake-ups and a notification sent before the worker began to wait.
        wake_.wait(lock, [this] { return stopping_ || requestedTick_ != finishedTick_; });
        if (stopping_) return;
        PostQueue& queue = *tickQueue_;
        // Events may schedule further events; those due by now run in this tick too.
        for (;;) {
            // The earliest event goes first, and equal times run in the order they were scheduled.
            // A rewarded showing relies on this: its reward and its end fall due at the same
            // moment, and the reward was scheduled first.
            auto due =
                std::min_element(timeline_.begin(), timeline_.end(), [](const Event& a, const Event& b) {
                    return a.due < b.due || (a.due == b.due && a.order < b.order);
                });
            if (due == timeline_.end() || due->due > now_) break;
            // The event is moved out and erased before the lock is released, because a push to
            // timeline_ during the call could invalidate the iterator.
            auto fire = std::move(due->fire);
            timeline_.erase(due);
            // Events lock mutex_ themselves, and it is not recursive, so calling one with the lock
            // held would deadlock.
            lock.unlock();
            fire(queue);
            lock.lock();
        }
        // Reached when nothing more is due; making the numbers equal is what releases the game
        // thread waiting in Advance.
        finishedTick_ = requestedTick_;
        done_.notify_all();
    }
}

// Uses the same limit as the worker, an event due exactly at now_ included, so a tick is requested
// only when the worker will find something to run.
bool AdServiceSimulator::DueLocked() const {
    return std::any_of(timeline_.begin(), timeline_.end(),
                       [this](const Event& event) { return event.due <= now_; });
}

// Runs on the game thread and returns after the due events have run, so their callbacks are
// already in the queue by then. The caller must not hold mutex_.
void AdServiceSimulator::Advance(double wallNow, PostQueue& queue) {
    std::unique_lock lock(mutex_);
    now_ = wallNow;
    // Not capped at the duration: an OnScreen showing left open goes on counting past its end.
    if (showing_.state.active) showing_.state.secondsShown = now_ - showing_.startedAt;
    // Most frames have nothing due: the worker sleeps on and the game thread goes on at once.
    if (!DueLocked()) return;
    ++counters_.workerHandOffs;
    tickQueue_ = &queue;
    ++requestedTick_;
    wake_.notify_all();
    // Waiting releases the mutex, which the worker needs to run the tick. It also keeps the queue
    // reference valid for as long as the worker uses it.
    done_.wait(lock, [this] { return finishedTick_ == requestedTick_; });
    tickQueue_ = nullptr;
}

// Advance comes first, so a showing that ends in this tick also lifts the pause in this tick.
// pausing_ is used without the lock because it belongs to the main thread.
void AdServiceSimulator::Tick(Runtime& runtime) {
    Advance(runtime.Clock().wallTime, runtime.Posts());
    // Edges only: the pause is the application's, and this simulator ends only the one it began.
    const bool covering = CurrentShowing().active;
    if (covering == pausing_) return;
    pausing_ = covering;
    runtime.Application().paused = covering;
}

void AdServiceSimulator::ScheduleLocked(double delay, std::function<void(PostQueue&)> fire) {
    // Requests made during a frame count from that frame's real time.
    if (std::this_thread::get_id() != workerId_)
        if (Runtime* runtime = Runtime::CurrentOrNull()) now_ = runtime->Clock().wallTime;
    // A negative delay counts as zero. With now_ at 10.0 and a latency of 1.0 the event falls due
    // at 11.0; the rising order number settles ties.
    timeline_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(fire)});
}

void AdServiceSimulator::Raise(PostQueue& queue, const std::function<void()>& callback) {
    if (callback) queue.Post(callback);
}

void AdServiceSimulator::Raise(PostQueue& queue, const AdErrorCallback& callback, int code,
                               const std::string& message) {
    // Code and message are captured by value, because the post runs later, when the caller's
    // message may be gone.
    if (callback) queue.Post([callback, code, message] { callback(code, message); });
}

// Registers a tick with the current runtime unless a live one is already there. Initialise,
// RequestLoad and Present call it first, so their events have a clock to fire them.
void AdServiceSimulator::EnsureTick() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // The address alone is not enough: a new runtime could be allocated where an old one stood,
    // and the expired token tells them apart.
    if (!runtime || (runtime == tickRuntime_ && !tickToken_.expired())) return;
    // When moving to another runtime, the pause held in the old one is given back, provided that
    // runtime is still alive.
    if (pausing_ && !tickToken_.expired()) tickRuntime_->Application().paused = false;
    pausing_ = false;
    // Only the token's identity matters, not its content: each registration gets its own, which
    // the tick compares with the current one.
    auto token = std::make_shared<char>();
    tickToken_ = token;
    tickRuntime_ = runtime;
    // The tick holds the token, the simulator only a weak reference to it: when the runtime
    // goes the simulator sees it, and when the simulator goes (or moves to another runtime)
    // the tick drops itself.
    runtime->AddServiceTick([link = tickLink_, token](Runtime& ticking) {
        AdServiceSimulator* self = *link;
        if (!self || self->tickToken_.lock() != token) return false;
        self->Tick(ticking);
        return true;
    });
}

// --- start-up ----------------------------------------------------------------

void AdServiceSimulator::SetStateCallback(AdStateCallback callback) {
    // Initialise copies this callback when it is called, so it must be set beforehand; a later
    // change does not reach a start-up already under way.
    std::lock_guard lock(mutex_);
    stateCallback_ = std::move(callback);
}

void AdServiceSimulator::Initialise(const std::string& environment, bool debuggable) {
    EnsureTick();
    std::lock_guard lock(mutex_);
    ++counters_.initialiseCalls;
    counters_.lastEnvironment = environment;
    counters_.lastDebuggable = debuggable;
    ScheduleLocked(latency_, [this, callback = stateCallback_](PostQueue& queue) {
        bool ok = false;
        {
            std::lock_guard inner(mutex_);
            // Readiness is judged when the answer falls due, not when start-up was requested. Only
            // Fail refuses it; under Unready start-up still succeeds and just the loads stay
            // unanswered.
            ok = readiness_ != AdReadiness::Fail;
            if (ok) started_ = true;
        }
        // The started flag has been updated by now, so IsStarted is right even when no callback
        // was set.
        if (!callback) return;
        const int state = ok ? kAdStateStarted : kAdStateUnavailable;
        const std::string message = ok ? kStartedMessage : kStartFailedMessage;
        queue.Post([callback, state, message] { callback(state, message); });
    });
}

bool AdServiceSimulator::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

// --- loading -----------------------------------------------------------------

bool& AdServiceSimulator::ReadyFlagLocked(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialReady_;
        case AdKind::Rewarded:
            return rewardedReady_;
        case AdKind::AppOpen:
            return appOpenReady_;
        case AdKind::Banner:
            return bannerReady_;
    }
    return bannerReady_;
}

bool AdServiceSimulator::ReadyFlag(AdKind kind) const {
    std::lock_guard lock(mutex_);
    // The cast lets the const query share the switch above; the flag is only copied here, nothing
    // is changed.
    return const_cast<AdServiceSimulator*>(this)->ReadyFlagLocked(kind);
}

// Common path of all four fetches. A request either goes on the timeline for ResolveLoad or, while
// Unready, is parked until SetReadiness schedules it.
void AdServiceSimulator::RequestLoad(LoadRequest request) {
    EnsureTick();
    std::lock_guard lock(mutex_);
    switch (request.kind) {
        case AdKind::Interstitial:
            ++counters_.interstitialFetches;
            break;
        case AdKind::Rewarded:
            ++counters_.rewardedFetches;
            break;
        case AdKind::AppOpen:
            ++counters_.appOpenFetches;
            break;
        case AdKind::Banner:
            ++counters_.bannerFetches;
            // Stamps the request with the current generation, so that a RemoveBanner during the
            // load makes it out of date.
            request.bannerGeneration = bannerGeneration_;
            break;
    }
    if (readiness_ == AdReadiness::Unready) {
        unanswered_.push_back(std::move(request));
        return;
    }
    // Mutable so the request can be moved out when the event fires, which happens once.
    ScheduleLocked(latency_, [this, request = std::move(request)](PostQueue& queue) mutable {
        ResolveLoad(std::move(request), queue);
    });
}

// Runs on the worker: the network's answer to one request.
void AdServiceSimulator::ResolveLoad(LoadRequest request, PostQueue& queue) {
    std::unique_lock lock(mutex_);
    // The banner was removed while loading, so the request ends here with neither callback.
    if (request.kind == AdKind::Banner && request.bannerGeneration != bannerGeneration_) return;
    // Readiness is looked at again because it may have changed during the latency. A load
    // requested at 10.0 with latency 1.0 fails at 11.0 if Fail was set at 10.5, and is parked
    // again if it was Unready.
    switch (readiness_) {
        case AdReadiness::Unready:
            unanswered_.push_back(std::move(request));
            return;
        case AdReadiness::Fail:
            lock.unlock();
            Raise(queue, request.failed, kAdErrorNetwork, kLoadFailedMessage);
            return;
        case AdReadiness::Ready:
            break;
    }
    if (request.kind == AdKind::Banner) {
        // The placement is copied at this moment, so a PlaceBanner during the load still counts,
        // while one made afterwards waits for the next load. The stored placement has visible
        // false, hence the next line.
        banner_ = placement_;
        banner_.visible = true;
    } else {
        ReadyFlagLocked(request.kind) = true;
    }
    lock.unlock();
    Raise(queue, request.loaded);
}

void AdServiceSimulator::FetchInterstitial(AdLoadListener listener) {
    RequestLoad({AdKind::Interstitial, std::move(listener.loaded), std::move(listener.loadFailed)});
}

bool AdServiceSimulator::HasInterstitial() const {
    return ReadyFlag(AdKind::Interstitial);
}

void AdServiceSimulator::FetchRewarded(AdLoadListener listener) {
    RequestLoad({AdKind::Rewarded, std::move(listener.loaded), std::move(listener.loadFailed)});
}

bool AdServiceSimulator::HasRewarded() const {
    return ReadyFlag(AdKind::Rewarded);
}

void AdServiceSimulator::FetchAppOpen(AdAppOpenLoadListener listener) {
    RequestLoad({AdKind::AppOpen, std::move(listener.loaded), std::move(listener.error)});
}

bool AdServiceSimulator::HasAppOpen() const {
    return ReadyFlag(AdKind::AppOpen);
}

// --- the banner --------------------------------------------------------------

void AdServiceSimulator::PlaceBanner(int width, int vertical, int horizontal) {
    std::lock_guard lock(mutex_);
    placement_ = {false, width, vertical, horizontal};
    counters_.lastPlacedWidth = width;
    counters_.lastPlacedVertical = vertical;
    counters_.lastPlacedHorizontal = horizontal;
}

void AdServiceSimulator::FetchBanner(AdBannerListener listener) {
    // The banner shows itself as soon as it has loaded, and counts an impression.
    auto loaded = [loaded = std::move(listener.loaded), impression = std::move(listener.impression)] {
        if (loaded) loaded();
        if (impression) impression();
    };
    // Both callbacks travel as one, so they run in a single post with loaded first.
    RequestLoad({AdKind::Banner, std::move(loaded), std::move(listener.loadFailed)});
}

void AdServiceSimulator::RemoveBanner() {
    std::lock_guard lock(mutex_);
    ++counters_.bannerRemoves;
    banner_.visible = false;
    ++bannerGeneration_;  // a banner still loading never appears
    // Parked banner requests go at once; those already on the timeline stay there until
    // ResolveLoad sees the old generation and drops them.
    std::erase_if(unanswered_, [](const LoadRequest& r) { return r.kind == AdKind::Banner; });
}

AdBanner AdServiceSimulator::CurrentBanner() const {
    std::lock_guard lock(mutex_);
    return banner_;
}

// --- showings ----------------------------------------------------------------

double AdServiceSimulator::DurationLocked(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return durations_.interstitial;
        case AdKind::Rewarded:
            return durations_.rewarded;
        case AdKind::AppOpen:
            return durations_.appOpen;
        case AdKind::Banner:
            return 0.0;
    }
    return 0.0;
}

void AdServiceSimulator::PresentInterstitial(AdShowListener listener) {
    ShowRequest request{std::move(listener.shown),      std::move(listener.clicked),
                        std::move(listener.impression), std::move(listener.closed),
                        std::move(listener.showFailed), nullptr};
    Present(AdKind::Interstitial, std::move(request));
}

void AdServiceSimulator::PresentRewarded(AdRewardedShowListener listener) {
    ShowRequest request{std::move(listener.shown),      std::move(listener.clicked),
                        std::move(listener.impression), std::move(listener.closed),
                        std::move(listener.showFailed), std::move(listener.rewardEarned)};
    Present(AdKind::Rewarded, std::move(request));
}

// Dismissed takes the place of closed, and the null entries mean that no impression or reward is
// reported for this kind.
void AdServiceSimulator::PresentAppOpen(AdAppOpenShowListener listener) {
    ShowRequest request{std::move(listener.shown),     std::move(listener.clicked), nullptr,
                        std::move(listener.dismissed), std::move(listener.error),   nullptr};
    Present(AdKind::AppOpen, std::move(request));
}

// Checks run in a fixed order: another showing, then readiness, then an armed failure. The first
// two leave the ready flag as it was, so a refusal during another showing does not cost the loaded
// advertisement.
void AdServiceSimulator::Present(AdKind kind, ShowRequest request) {
    EnsureTick();
    std::lock_guard lock(mutex_);
    switch (kind) {
        case AdKind::Interstitial:
            ++counters_.interstitialPresents;
            break;
        case AdKind::Rewarded:
            ++counters_.rewardedPresents;
            break;
        case AdKind::AppOpen:
            ++counters_.appOpenPresents;
            break;
        case AdKind::Banner:
            break;
    }
    // Failures go through the timeline with no delay, so the game hears of them in a later tick
    // and not from inside its own call. It moves the callback out of the request, so every use
    // must be followed by a return.
    auto fail = [this, &request](int code, std::string message) {
        ScheduleLocked(0.0, [failed = std::move(request.failed), code, message](PostQueue& queue) {
            Raise(queue, failed, code, message);
        });
    };
    if (showing_.state.active) return fail(kAdErrorAlreadyShowing, kAlreadyShowingMessage);
    bool& ready = ReadyFlagLocked(kind);
    if (!ready) return fail(kAdErrorNotReady, kNotReadyMessage);
    ready = false;  // a showing uses up the loaded advertisement, failed or not
    if (nextShowFailure_) {
        // Taking the failure also clears it, so it hits one showing. It stays armed through
        // attempts refused by the checks above.
        auto [code, message] = *std::exchange(nextShowFailure_, std::nullopt);
        return fail(code, std::move(message));
    }
    BeginShowingLocked(kind, std::move(request));
}

void AdServiceSimulator::BeginShowingLocked(AdKind kind, ShowRequest request) {
    // Each event carries this id and gives up if another showing has taken over. Ids start at 1,
    // so 0 stands for no showing.
    const std::uint64_t id = ++nextShowingId_;
    const double duration = DurationLocked(kind);
    showing_.id = id;
    showing_.startedAt = now_;
    showing_.state = {true, kind, 0.0, duration, false, false};
    showing_.callbacks = std::move(request);

    // Scheduled before the events that end the showing, so shown and impression are posted ahead
    // of closed even when the duration is zero.
    ScheduleLocked(0.0, [this, id](PostQueue& queue) {
        std::unique_lock lock(mutex_);
        if (showing_.id != id) return;
        auto shown = showing_.callbacks.shown;
        auto impression = showing_.callbacks.impression;
        lock.unlock();
        Raise(queue, shown);
        Raise(queue, impression);
    });
    // The viewer is read once, at the start: a later SetViewer affects the next showing, not this
    // one.
    switch (viewer_) {
        case AdViewer::Watch:
            // The reward must be scheduled before the end, because both fall due together and
            // EndShowing clears the callbacks.
            if (kind == AdKind::Rewarded)
                ScheduleLocked(duration, [this, id](PostQueue& queue) { EarnReward(id, queue); });
            ScheduleLocked(duration, [this, id](PostQueue& queue) { EndShowing(id, queue); });
            break;
        case AdViewer::Close:
            // With the defaults an interstitial closes at min(1.0, 3.0) = 1.0 seconds; one lasting
            // 0.5 would close at 0.5. No reward is scheduled, however short the advertisement.
            ScheduleLocked(std::min(durations_.closeEarlyAfter, duration),
                           [this, id](PostQueue& queue) { EndShowing(id, queue); });
            break;
        case AdViewer::OnScreen:
            // The reward is earned at the end; the overlay's close button ends the showing.
            if (kind == AdKind::Rewarded)
                ScheduleLocked(duration, [this, id](PostQueue& queue) { EarnReward(id, queue); });
            break;
    }
}

// Worker: the viewer qualified for the reward (at most once per showing).
void AdServiceSimulator::EarnReward(std::uint64_t id, PostQueue& queue) {
    std::unique_lock lock(mutex_);
    if (showing_.id != id || !showing_.state.active || showing_.state.rewardEarned) return;
    if (showing_.state.closeRequested) return;  // closed before the end
    showing_.state.rewardEarned = true;
    // Copied under the lock, so the post keeps its own callback when EndShowing clears the
    // showing's set later in the same tick.
    auto reward = showing_.callbacks.rewardEarned;
    lock.unlock();
    if (reward) queue.Post([reward] { reward(AdReward{"coins", 1}); });
}

// Worker: the showing is gone from the screen.
void AdServiceSimulator::EndShowing(std::uint64_t id, PostQueue& queue) {
    std::unique_lock lock(mutex_);
    // A close by the viewer and the scheduled end can both be on the timeline. The first to run
    // ends the showing and the other stops here, so closed is posted once.
    if (showing_.id != id || !showing_.state.active) return;
    showing_.state.active = false;
    showing_.state.closeRequested = true;
    auto closed = std::move(showing_.callbacks.closed);
    // Drops the remaining callbacks, and with them whatever they captured. As active is already
    // false when closed runs on the main thread, that callback may present another advertisement
    // at once.
    showing_.callbacks = {};
    lock.unlock();
    Raise(queue, closed);
}

AdShowing AdServiceSimulator::CurrentShowing() const {
    std::lock_guard lock(mutex_);
    return showing_.state;
}

void AdServiceSimulator::ViewerClose() {
    std::lock_guard lock(mutex_);
    if (!showing_.state.active || showing_.state.closeRequested) return;
    // Set at once, not when the event fires, so EarnReward refuses from now on and repeated
    // presses schedule nothing more.
    showing_.state.closeRequested = true;
    const std::uint64_t id = showing_.id;
    ScheduleLocked(0.0, [this, id](PostQueue& queue) { EndShowing(id, queue); });
}

void AdServiceSimulator::ViewerClick() {
    std::lock_guard lock(mutex_);
    if (!showing_.state.active) return;
    // The callback is copied into the event, so a click is still reported if the showing ends
    // before the event runs. Each click is reported separately.
    ScheduleLocked(0.0, [clicked = showing_.callbacks.clicked](PostQueue& queue) { Raise(queue, clicked); });
}

// --- settings ----------------------------------------------------------------

void AdServiceSimulator::SetReadiness(AdReadiness readiness) {
    std::lock_guard lock(mutex_);
    readiness_ = readiness;
    if (readiness == AdReadiness::Unready) {
        interstitialReady_ = rewardedReady_ = appOpenReady_ = false;
        return;
    }
    if (readiness == AdReadiness::Fail) interstitialReady_ = rewardedReady_ = appOpenReady_ = false;
    // Each parked request waits a full latency from now, however long it has been parked, and
    // keeps its place in the order.
    for (LoadRequest& request : unanswered_)
        ScheduleLocked(latency_, [this, request = std::move(request)](PostQueue& queue) mutable {
            ResolveLoad(std::move(request), queue);
        });
    unanswered_.clear();
}

AdReadiness AdServiceSimulator::Readiness() const {
    std::lock_guard lock(mutex_);
    return readiness_;
}

void AdServiceSimulator::SetViewer(AdViewer viewer) {
    std::lock_guard lock(mutex_);
    viewer_ = viewer;
}

AdViewer AdServiceSimulator::Viewer() const {
    std::lock_guard lock(mutex_);
    return viewer_;
}

void AdServiceSimulator::SetLatency(double seconds) {
    std::lock_guard lock(mutex_);
    // A negative latency becomes zero. Events already scheduled keep the time they were given.
    latency_ = std::max(0.0, seconds);
}

double AdServiceSimulator::Latency() const {
    std::lock_guard lock(mutex_);
    return latency_;
}

void AdServiceSimulator::SetDurations(const AdDurations& durations) {
    std::lock_guard lock(mutex_);
    // A showing already running keeps the duration and end time it started with.
    durations_ = durations;
}

void AdServiceSimulator::FailNextShowing(int code, std::string message) {
    std::lock_guard lock(mutex_);
    // Replaces a failure armed earlier; they do not queue up.
    nextShowFailure_ = std::make_pair(code, std::move(message));
}

void AdServiceSimulator::MakeReady(AdKind kind) {
    std::lock_guard lock(mutex_);
    // Works whatever the readiness, but a later change to Unready or Fail drops it again. For a
    // banner it sets the flag without making one visible.
    ReadyFlagLocked(kind) = true;
}

// Pending events and parked loads are dropped without calling anyone. The tick registration stays,
// and so does a pause this simulator holds until the next Tick finds no active showing and lifts
// it.
void AdServiceSimulator::Reset() {
    std::lock_guard lock(mutex_);
    timeline_.clear();
    unanswered_.clear();
    readiness_ = AdReadiness::Ready;
    viewer_ = AdViewer::Watch;
    latency_ = 1.0;
    durations_ = {};
    nextShowFailure_.reset();
    stateCallback_ = nullptr;
    started_ = false;
    interstitialReady_ = rewardedReady_ = appOpenReady_ = bannerReady_ = false;
    showing_ = {};
    banner_ = {};
    placement_ = {};
    // Counted up, not set back to zero, as are the showing ids and order numbers, so old values
    // are not handed out again.
    ++bannerGeneration_;
    counters_ = {};
    Runtime* runtime = Runtime::CurrentOrNull();
    now_ = runtime ? runtime->Clock().wallTime : 0.0;
}

AdServiceCounters AdServiceSimulator::Counters() const {
    std::lock_guard lock(mutex_);
    return counters_;
}

std::thread::id AdServiceSimulator::WorkerThreadId() const {
    // Needs no lock: the id is written once in the constructor and does not change afterwards.
    return workerId_;
}

}  // namespace ws::services
