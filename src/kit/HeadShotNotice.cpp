/*
 * Shows an object for a short time on request and hides it again by a countdown in Update.
 */
#include "kit/HeadShotNotice.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace ws::kit {

void HeadShotNotice::Announce(Runtime& runtime) {
    // Disabled or inactive notices are passed over, so they neither count the shot nor start a
    // countdown.
    for (HeadShotNotice* live : runtime.FindComponents<HeadShotNotice>())
        if (live->IsActiveAndEnabled()) live->Show();
}

GameObject* HeadShotNotice::Target() const {
    if (GameObject* own = notice.TryGet()) return own;
    const auto& children = gameObject().Children();
    return children.empty() ? nullptr : children.front();
}

void HeadShotNotice::Start() {
    // A notice already shown before its Start ran has time left and must stay visible.
    if (left_ <= 0.0f)
        if (GameObject* shownObject = Target()) shownObject->SetActive(false);
}

void HeadShotNotice::Show() {
    ++shown;
    // Restarts the countdown instead of adding to it, so quick successive head shots don't pile up
    // time.
    left_ = showSeconds;
    if (GameObject* shownObject = Target()) shownObject->SetActive(true);
}

void HeadShotNotice::Update() {
    if (left_ <= 0.0f) return;
    // Real time: the notice goes away even when a slow-motion kill shot holds the clock.
    left_ -= Time::UnscaledDeltaTime();
    if (left_ <= 0.0f)
        if (GameObject* shownObject = Target()) shownObject->SetActive(false);
}

}  // namespace ws::kit
