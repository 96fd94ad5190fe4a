/*
 * Mirrors the stored health and head-shot count on the screen each frame and times the release of
 * a tapped fire button. The progress store carries the numbers here, while the fire flag is read
 * straight from the controller. Start takes the head-shot baseline that Update compares against.
 */
#include "game/missions/MissionHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/GameController.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void MissionHud::Start() {
    // Head shots already in the store before the mission raise no notice.
    headShotsSeen = Store().GetInt(keys::HeadShots, 0);
    if (Text* notice = headShotNotice.TryGet()) notice->gameObject().SetActive(false);
}

void MissionHud::Update() {
    ProgressStore& store = Store();
    const float health = store.GetFloat(keys::PlayerHealth, 0.0f);
    const float maximum = store.GetFloat(keys::PlayerMax, 0.0f);
    // Until a maximum is stored the division is skipped, and bar and text keep their last state.
    if (maximum > 0.0f) {
        if (Image* bar = healthBar.TryGet()) bar->fillAmount = std::clamp(health / maximum, 0.0f, 1.0f);
        // Rounded up, so 0.4 points still show as 1 and 0 appears only when no health is left.
        if (Text* text = healthText.TryGet())
            text->text = std::to_string(static_cast<int>(std::ceil(std::max(health, 0.0f))));
    }

    const int headShots = store.GetInt(keys::HeadShots, 0);
    // Only a rise flashes the notice, and a further one restarts its full time. A counter that
    // drops is taken over silently below, so the next rise counts again.
    if (headShots > headShotsSeen) {
        noticeLeft = kNoticeSeconds;
        if (Text* notice = headShotNotice.TryGet()) {
            notice->text = headShots > 1 ? "HEADSHOT x" + std::to_string(headShots) : "HEADSHOT!";
            notice->gameObject().SetActive(true);
        }
    }
    headShotsSeen = headShots;
    if (noticeLeft > 0.0f) {
        noticeLeft -= Time::DeltaTime();
        if (noticeLeft <= 0.0f)
            if (Text* notice = headShotNotice.TryGet()) notice->gameObject().SetActive(false);
    }

    // An on-screen fire button is a tap, not a hold: it holds the trigger a moment and
    // lets go, unless the mouse button holds it.
    GameController* control = controller.TryGet();
    if (!control) return;
    if (control->fire && !Input::GetMouseButton(0)) {
        // Starts the countdown on the first frame of a tap. With frames of 0.1 s, 0.25 falls to
        // 0.15, 0.05 and then below zero, so the third frame releases the trigger.
        if (tapFireLeft <= 0.0f) tapFireLeft = kTapFireSeconds;
        tapFireLeft -= Time::DeltaTime();
        if (tapFireLeft <= 0.0f) control->OnPointerUp();
    } else {
        tapFireLeft = 0.0f;
    }
}

}  // namespace ws::game
