/*
 * Shows the outcome of a shot for a short while. Report fills in the text, places the marker and
 * starts the clock in shownFor_; Update runs that clock and calls Hide once showSeconds have
 * passed. A negative shownFor_ means that nothing is on show, which lets Update return at once.
 */
#include "game/world/RangeHitNotice.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/world/EnemyHealth.h"

namespace ws::game {

namespace {

constexpr Color kHitColor{1.0f, 0.9f, 0.35f, 1.0f};
constexpr Color kDownColor{1.0f, 0.45f, 0.3f, 1.0f};
constexpr Color kMissColor{0.85f, 0.85f, 0.85f, 1.0f};

std::string Verdict(const EnemyHealth& health, bool& down) {
    const std::string name = health.displayName.empty() ? "TARGET" : health.displayName;
    down = health.Health <= 0.0f;
    if (down) return name + " DOWN!";
    // Every shot takes at least one point, so what is left is at most this many shots.
    const int left = static_cast<int>(std::ceil(health.Health));
    // Rounding up means 2.3 health reads "3 MORE", and a living target never reads "0 MORE".
    return name + " HIT: " + std::to_string(left) + " MORE";
}

}  // namespace

void RangeHitNotice::Start() {
    Hide();
}

void RangeHitNotice::Update() {
    if (shownFor_ < 0.0f) return;
    // Unscaled time, so the notice still runs out while the game's time scale is zero.
    shownFor_ += Time::UnscaledDeltaTime();
    if (shownFor_ >= showSeconds) Hide();
}

void RangeHitNotice::Report(const GameObject* target, const Vec2& pointerFraction) {
    Text* text = message.TryGet();
    GameObject* hitMark = marker.TryGet();
    const EnemyHealth* health = target ? target->GetComponent<EnemyHealth>() : nullptr;
    bool down = false;
    if (text) {
        // Verdict also sets down, so this has to come before the colour is chosen.
        text->text = health ? Verdict(*health, down) : "MISS";
        text->color = !health ? kMissColor : down ? kDownColor : kHitColor;
        text->gameObject().SetActive(true);
    }
    if (hitMark) {
        if (auto* rect = hitMark->GetComponent<RectTransform>()) {
            rect->anchorMin = pointerFraction;
            rect->anchorMax = pointerFraction;
        }
        hitMark->SetActive(health != nullptr);
    }
    // A new shot restarts the clock, even with the last notice still up.
    shownFor_ = 0.0f;
}

void RangeHitNotice::Hide() {
    if (Text* text = message.TryGet()) text->gameObject().SetActive(false);
    if (GameObject* hitMark = marker.TryGet()) hitMark->SetActive(false);
    shownFor_ = -1.0f;
}

}  // namespace ws::game
