/*
 * Changes values over time and runs delayed calls. A factory method fills one shared TweenState
 * with callbacks, lists it and returns a handle to that same state, so settings chained on the
 * handle still reach it. Step adds the frame's time to the listed states, and Advance turns a
 * state's time into its start, its eased updates and its end. A sequence keeps its children as
 * items with start times; Step takes them off the list so that only the sequence drives them.
 * Killing merely marks a state, which leaves the list in Step or EndUntied.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws {

// Maps progress to an eased fraction that is 0 at the start and 1 at the end. Clamping first makes
// a tween that overshoots its time on a long frame land on its end value. OutBack passes 1 on the
// way: t = 0.5 gives about 1.088, so fields moved with it briefly go beyond their target.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f, u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

TweenSystem& Tweens() {
    return Runtime::Current().Tweens();
}

namespace {
// A tween placed in a sequence is stepped by the sequence, not on its own.
void Adopt(std::vector<std::shared_ptr<TweenState>>& running, const std::shared_ptr<TweenState>& child) {
    // Erasing an absent child does nothing, so Step can repeat this each frame.
    std::erase(running, child);
}

// A tie that was never set counts as alive; one that was set ends the tween once its anchor no
// longer points to an object.
bool Alive(const TweenState& state) {
    return (!state.boundTo || state.boundTo->object) && (!state.madeBy || state.madeBy->object);
}

// Killed, or its object or maker gone, before it reached its end.
bool EndedEarly(const TweenState& state) {
    // Finished is tested first: a sequence part that completed and then lost its object does not
    // end the rest of the sequence.
    return !state.finished && (state.killed || !Alive(state));
}
}  // namespace

// --- Tween -------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // A default-constructed handle has no state, and the setters then do nothing.
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = seconds;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::BindTo(const Object& object) {
    // There is one such tie per tween, so this replaces the one a factory method set.
    if (state_) state_->boundTo = object.GetAnchor();
    return *this;
}
void Tween::Kill() {
    if (state_) state_->killed = true;
}
bool Tween::IsActive() const {
    return state_ && !state_->finished && !EndedEarly(*state_);
}

// --- TweenSequence -------------------------------------------------------------

float TweenSequence::End() const {
    // The latest end among the items, but no earlier than the stored duration, which is what keeps
    // a trailing interval. A tween at 2 with delay 0.5 and duration 1 ends at 3.5; a callback has
    // no length.
    float end = 0.0f;
    for (const auto& item : state_->items) {
        const float length = item.tween ? item.tween->delay + item.tween->duration : 0.0f;
        end = std::max(end, item.at + length);
    }
    return std::max(end, state_->duration);
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (!tween.State()) return *this;
    // Kept for Join. After a 2 s tween and a 1 s interval, the next tween starts at 3, and one
    // joined to it also starts at 3.
    lastStart_ = End();
    state_->items.push_back({lastStart_, tween.State(), nullptr});
    state_->duration = End();
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (!tween.State()) return *this;
    state_->items.push_back({lastStart_, tween.State(), nullptr});
    state_->duration = End();
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // The interval has no item; only the longer duration records it. A Join right after it starts
    // where the interval starts.
    lastStart_ = End();
    state_->duration = lastStart_ + seconds;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    lastStart_ = End();
    state_->items.push_back({lastStart_, nullptr, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::SetUnscaled(bool unscaled) {
    state_->unscaled = unscaled;
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
    state_->onComplete = std::move(callback);
    return *this;
}

void TweenSequence::Kill() {
    state_->killed = true;
}

// --- TweenSystem ---------------------------------------------------------------

std::shared_ptr<TweenState> TweenSystem::MakeState(float duration) {
    auto state = std::make_shared<TweenState>();
    // A negative duration becomes 0, which Advance treats as complete once the delay is over.
    state->duration = std::max(0.0f, duration);
    state->createdFrame = runtime_.Clock().frameCount;
    // Outside a component's callback madeBy stays empty, and unless the tween is bound to an
    // object EndUntied will end it.
    if (Component* maker = runtime_.RunningComponent()) state->madeBy = maker->GetAnchor();
    return state;
}

void TweenSystem::EndUntied() {
    for (const auto& state : tweens_)
        if (!state->boundTo && !state->madeBy) state->killed = true;
    // Tweens whose object or maker is gone go too, all without completions. The killed mark
    // matters beyond the list, since handles still held read it in IsActive.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->killed || !Alive(*s); });
}

Tween TweenSystem::Add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenSystem::RunCallback(const TweenState& state, const char* what, const std::function<void()>& call) {
    // The cast relies on MakeState, which sets madeBy only from a Component.
    auto* maker = state.madeBy ? static_cast<Component*>(state.madeBy->object) : nullptr;
    const Runtime::RunningScope running(runtime_, maker);
    try {
        call();
    } catch (...) {
        const std::string where = maker ? maker->TypeName() + " " + what : std::string(what);
        try {
            // Rethrown so that the inner handlers can tell standard exceptions from others while
            // sharing the same description. Nothing leaves this method, so one failing callback
            // does not stop Step from reaching the other tweens.
            throw;
        } catch (const std::exception& error) {
            Log::Exception(where, error);
        } catch (...) {
            Log::Error("Exception in " + where + ": unknown error");
        }
    }
}

void TweenSystem::Finish(TweenState& state) {
    // Set before the callback, so that inside it IsActive is already false and a Kill can no
    // longer make the tween count as ended early.
    state.finished = true;
    if (state.onComplete)
        RunCallback(state, state.isDelayedCall ? "delayed call" : "tween completion", state.onComplete);
}

// Brings a tween to its local time.
TweenSystem::Progress TweenSystem::Advance(TweenState& state, float localTime) {
    // Comes before any callback, because the apply functions hold raw pointers to the objects they
    // move.
    if (EndedEarly(state)) return Progress::Ended;
    if (localTime < state.delay) return Progress::Running;
    // Runs once, after the delay, so start values are read when movement begins and not when the
    // tween was made.
    if (!state.started) {
        state.started = true;
        if (state.onStart) RunCallback(state, "tween start", state.onStart);
    }
    // The scan below includes parts not yet due, so killing a later part ends the sequence at
    // once.
    if (state.isSequence) {
        // A sequence is one tween: a part that ended early ends the whole, without completions.
        for (const auto& item : state.items)
            if (item.tween && EndedEarly(*item.tween)) return Progress::Ended;
        const float t = localTime - state.delay;
        // Reaching the duration is not enough: an item still waiting or running clears this, for
        // instance a child given a longer delay after it was appended.
        bool done = t >= state.duration;
        for (auto& item : state.items) {
            if (t < item.at) {
                done = false;
                continue;
            }
            if (item.callback) {
                if (!item.fired) {
                    item.fired = true;
                    RunCallback(state, "tween sequence callback", item.callback);
                }
            } else if (item.tween && !item.tween->finished) {
                // The child runs on the sequence's clock, and its own elapsed and unscaled are not
                // used. With t = 2.5 and an item at 2, it gets 0.5, from which its own delay is
                // then taken. A nested sequence goes through the same call.
                const Progress progress = Advance(*item.tween, t - item.at);
                if (progress == Progress::Ended) return Progress::Ended;
                if (progress == Progress::Done)
                    Finish(*item.tween);
                else
                    done = false;
            }
            // A callback or child may have killed the sequence or destroyed its object; the later
            // items must then not run.
            if (EndedEarly(state)) return Progress::Ended;
        }
        return done ? Progress::Done : Progress::Running;
    }
    // The zero case avoids a division and goes straight to the end value. With delay 0.5 and
    // duration 1, a local time of 1 gives t = 0.5.
    const float t = state.duration > 0.0f ? (localTime - state.delay) / state.duration : 1.0f;
    if (state.apply) {
        const float eased = Evaluate(state.ease, t);
        RunCallback(state, "tween", [&] { state.apply(eased); });
    }
    // The update itself may kill the tween or destroy what it is tied to, and then no completion
    // may follow.
    if (EndedEarly(state)) return Progress::Ended;
    return t >= 1.0f ? Progress::Done : Progress::Running;
}

TweenSequence TweenSystem::NewSequence() {
    auto state = MakeState(0.0f);
    state->isSequence = true;
    tweens_.push_back(state);
    return TweenSequence(state);
}

void TweenSystem::Step(float scaledDelta, float unscaledDelta) {
    const std::uint64_t frame = runtime_.Clock().frameCount;
    // Children adopted by sequences are stepped through their sequence.
    // Adopting changes the list, so it walks a copy; a frame without sequences copies nothing.
    const bool anySequence =
        std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->isSequence; });
    if (anySequence)
        for (const auto& tween : std::vector(tweens_))
            if (tween->isSequence)
                for (const auto& item : tween->items)
                    if (item.tween) Adopt(tweens_, item.tween);
    // Tweens added by callbacks land beyond this count and wait for the next step. The size is
    // checked as well because EndUntied can shorten the list.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // A copy of the pointer, since a callback that adds a tween can reallocate the list.
        const std::shared_ptr<TweenState> state = tweens_[i];
        if (EndedEarly(*state)) {
            state->killed = true;
            continue;
        }
        if (state->createdFrame >= frame) continue;  // a tween made this frame starts on the next
        state->elapsed += state->unscaled ? unscaledDelta : scaledDelta;
        const Progress progress = Advance(*state, state->elapsed);
        if (progress == Progress::Ended)
            state->killed = true;
        else if (progress == Progress::Done && !state->finished)
            Finish(*state);
    }
    // Removal waits until the loop is over, so that it does not shift entries still to be visited.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->killed || s->finished; });
}

Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto state = MakeState(duration);
    state->apply = [from, to, update = std::move(onUpdate)](float eased) {
        if (update) update(from + (to - from) * eased);
    };
    return Add(std::move(state));
}

Tween TweenSystem::LocalMove(Transform& transform, const Vec3& to, float duration) {
    auto state = MakeState(duration);
    // Shared by both lambdas: onStart writes it and apply reads it. In a sequence that moves x to
    // 5 and then to 8, the second move therefore starts from 5.
    auto from = std::make_shared<Vec3>(transform.localPosition);
    Transform* target = &transform;
    state->onStart = [target, from] { *from = target->localPosition; };
    state->apply = [target, from, to](float eased) { target->localPosition = glm::mix(*from, to, eased); };
    state->boundTo = transform.gameObject().GetAnchor();
    return Add(std::move(state));
}

namespace {
// Fills in a state that is already listed, which works because tween and state refer to the same
// object. The member pointer lets one body serve the different Vec2 fields.
Tween RectTween(Tween tween, RectTransform& rect, Vec2 RectTransform::*field, Vec2 to,
                const std::shared_ptr<TweenState>& state) {
    auto from = std::make_shared<Vec2>(rect.*field);
    RectTransform* target = &rect;
    state->onStart = [target, from, field] { *from = target->*field; };
    state->apply = [target, from, to, field](float eased) { target->*field = glm::mix(*from, to, eased); };
    state->boundTo = rect.GetAnchor();
    return tween;
}
}  // namespace

Tween TweenSystem::AnchorPos(RectTransform& rect, const Vec2& to, float duration) {
    auto state = MakeState(duration);
    return RectTween(Add(state), rect, &RectTransform::anchoredPosition, to, state);
}

Tween TweenSystem::AnchorMin(RectTransform& rect, const Vec2& to, float duration) {
    auto state = MakeState(duration);
    return RectTween(Add(state), rect, &RectTransform::anchorMin, to, state);
}

Tween TweenSystem::AnchorMax(RectTransform& rect, const Vec2& to, float duration) {
    auto state = MakeState(duration);
    return RectTween(Add(state), rect, &RectTransform::anchorMax, to, state);
}

Tween TweenSystem::Fill(Image& image, float to, float duration) {
    auto state = MakeState(duration);
    auto from = std::make_shared<float>(image.fillAmount);
    Image* target = &image;
    state->onStart = [target, from] { *from = target->fillAmount; };
    state->apply = [target, from, to](float eased) { target->fillAmount = *from + (to - *from) * eased; };
    state->boundTo = image.GetAnchor();
    return Add(std::move(state));
}

Tween TweenSystem::DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
    auto state = MakeState(0.0f);
    // With no duration and no apply, the state is done as soon as the delay has passed, and the
    // call runs as its completion. Even a delay of 0 waits for a later frame, because Step skips
    // tweens made in the current one.
    state->delay = std::max(0.0f, delay);
    state->unscaled = ignoreTimeScale;
    state->isDelayedCall = true;
    state->onComplete = std::move(call);
    return Add(std::move(state));
}

}  // namespace ws
