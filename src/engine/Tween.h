#pragma once
// Tweens and delayed calls, stepped by the runtime after the timed sequences.
// A tween ends, without its completion, when the object it moves or the
// component that made it is destroyed; a scene load ends those tied to neither.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace ws {

class Runtime;
class Object;
class Transform;
class RectTransform;
class Image;
struct Anchor;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutCubic };

// Default easing of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

struct TweenState {
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    bool killed = false;
    std::uint64_t createdFrame = 0;
    std::shared_ptr<Anchor> boundTo;  // ends with this object when set
    std::shared_ptr<Anchor> madeBy;   // the component whose callback made it; ends with it
    std::function<void()> onStart;    // captures start values
    std::function<void(float eased)> apply;
    std::function<void()> onComplete;
    // Sequences: children placed on a timeline.
    struct Item {
        float at;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    bool isSequence = false;
    bool isDelayedCall = false;
};

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on real time, unaffected by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& BindTo(const Object& object);
    // Ends it without its completion; a tween placed in a sequence ends the sequence too.
    void Kill();
    bool IsActive() const;
    const std::shared_ptr<TweenState>& State() const { return state_; }

  private:
    std::shared_ptr<TweenState> state_;
};

class TweenSequence {
  public:
    explicit TweenSequence(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    TweenSequence& Append(const Tween& tween);
    // Starts together with the previously appended tween.
    TweenSequence& Join(const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    Tween AsTween() const { return Tween(state_); }
    TweenSequence& SetUnscaled(bool unscaled = true);
    TweenSequence& OnComplete(std::function<void()> callback);
    void Kill();

  private:
    float End() const;
    std::shared_ptr<TweenState> state_;
    float lastStart_ = 0.0f;
};

class TweenSystem {
  public:
    explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}

    Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    Tween LocalMove(Transform& transform, const Vec3& to, float duration);
    Tween AnchorPos(RectTransform& rect, const Vec2& to, float duration);
    Tween AnchorMin(RectTransform& rect, const Vec2& to, float duration);
    Tween AnchorMax(RectTransform& rect, const Vec2& to, float duration);
    Tween Fill(Image& image, float to, float duration);
    Tween DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale = false);
    TweenSequence NewSequence();

    void Step(float scaledDelta, float unscaledDelta);
    std::size_t ActiveCount() const { return tweens_.size(); }
    // A scene load: ends every tween and delayed call tied to no object.
    void EndUntied();

  private:
    enum class Progress { Running, Done, Ended };
    Tween Add(std::shared_ptr<TweenState> state);
    std::shared_ptr<TweenState> MakeState(float duration);
    Progress Advance(TweenState& state, float localTime);
    void Finish(TweenState& state);
    void RunCallback(const TweenState& state, const char* what, const std::function<void()>& call);

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

// The current runtime's tweens, for brevity in game code.
TweenSystem& Tweens();

}  // namespace ws
