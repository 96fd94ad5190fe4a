/*
 * Announce passes a finished line to each enabled notice, whose Show fills the label and sets
 * left_ to showSeconds. Update runs left_ down, fades the label over the end and hides it at zero;
 * a new Show restarts the countdown.
 */
#include "game/presentation/VitalShotNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace ws::game {

std::string VitalShotNotice::NoticeText(std::string_view title, float metres) {
    // A negative range counts as 0, and halves round up: 181.5 reads "182 m".
    const long whole = std::lround(std::max(metres, 0.0f));
    return std::string(title) + " " + std::to_string(whole) + " m";
}

void VitalShotNotice::Announce(Runtime& runtime, const std::string& shown) {
    for (VitalShotNotice* live : runtime.FindComponents<VitalShotNotice>())
        if (live->IsActiveAndEnabled()) live->Show(shown);
}

void VitalShotNotice::Start() {
    // A Show that ran before Start has left_ above zero, so its label stays up.
    if (left_ <= 0.0f)
        if (Text* label = text.TryGet()) label->gameObject().SetActive(false);
}

void VitalShotNotice::Show(const std::string& shown) {
    left_ = showSeconds;
    if (Text* label = text.TryGet()) {
        label->text = shown;
        label->color.a = 1.0f;
        label->gameObject().SetActive(true);
    }
}

void VitalShotNotice::Update() {
    if (left_ <= 0.0f) return;
    left_ -= Time::UnscaledDeltaTime();
    Text* label = text.TryGet();
    if (!label) return;
    // The last half second fades it out.
    label->color.a = std::clamp(left_ / 0.5f, 0.0f, 1.0f);
    if (left_ <= 0.0f) label->gameObject().SetActive(false);
}

}  // namespace ws::game
