/*
 * Each time the object is enabled, a sequence starts from zero and drives the animation by hand,
 * one step per frame, until the delay has passed and the object is deactivated. A missing animator
 * skips the animation steps but not the hiding.
 */
#include "game/ads/OnEnableKillThis.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

void OnEnableKillThis::OnEnable() {
    // The animator is stepped by hand below, so it moves on real time.
    childAnimator = gameObject().GetComponentInChildren<Animator>();
    if (childAnimator) childAnimator->speed = 0.0f;
    StartSequence(KillAfterDelay(kShowSeconds));
}

Sequence OnEnableKillThis::KillAfterDelay(float delay) {
    float elapsed = 0.0f;
    animationTime = 0.0f;
    if (childAnimator) childAnimator->Play(kState, 0, 0.0f);
    for (;;) {
        if (elapsed >= delay) {
            gameObject().SetActive(false);
            co_return;
        }
        const float realDelta = Time::UnscaledDeltaTime();
        if (childAnimator) {
            const float clipLength =
                childAnimator->clipLengths.empty() ? 0.0f : childAnimator->clipLengths.begin()->second;
            // Play is given a fraction of the clip, not seconds: 0.1 seconds of a 0.5 second clip
            // adds 0.2.
            if (clipLength > 0.0f) animationTime += realDelta / clipLength;
            childAnimator->Play(kState, 0, animationTime);
        }
        elapsed += realDelta;
        co_await NextFrame();
    }
}

}  // namespace ws::game
