/*
 * Runs the wheel's turns and pays their prizes. Both the free turn and the advertisement's grant
 * mark the free turn as spent in the store and then call Spin, which draws the segment and starts
 * SpinRoutine. The routine only plays out a result already drawn, and adds the gold after the last
 * frame. The spinning flag keeps a second turn from starting meanwhile.
 */
#include "services/wheel/FortuneWheel.h"

#include <stdexcept>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::services {

Handle<FortuneWheel> FortuneWheel::instance;

FortuneWheel::FortuneWheel() {
    Bind("FreeTurn", &FortuneWheel::FreeTurn);
    Bind("WatchAdToSpin", &FortuneWheel::WatchAdToSpin);
    RewardedAdRequest::GreyWhileNoneReady(operations_, {"WatchAdToSpin"});
    Bind("_WatchAdToSpin", &FortuneWheel::_WatchAdToSpin);
}

void FortuneWheel::Awake() {
    instance = Handle<FortuneWheel>(this);
}

void FortuneWheel::Start() {
    if (Button* button = freeTurnButton.TryGet())
        button->interactable = Store().GetInt(Checked(storeKeys.firstSpin), 0) == 0;
}

void FortuneWheel::FreeTurn() {
    if (spinning_ || Store().GetInt(Checked(storeKeys.firstSpin), 0) != 0) return;
    // Stored before the wheel moves, so a turn cut short by hiding still uses up the free one.
    Store().SetInt(Checked(storeKeys.firstSpin), 1);
    if (Button* button = freeTurnButton.TryGet()) button->interactable = false;
    Spin();
}

void FortuneWheel::WatchAdToSpin() {
    RewardedAdRequest::Ask(kSpinRewardCode);
}

void FortuneWheel::_WatchAdToSpin() {
    if (Button* button = freeTurnButton.TryGet()) button->interactable = false;
    Store().SetInt(Checked(storeKeys.firstSpin), 1);
    Spin();
}

const std::string& FortuneWheel::Checked(const std::string& key) {
    if (key.empty()) throw std::logic_error("FortuneWheel: the scene named no store key");
    return key;
}

void FortuneWheel::Spin() {
    if (spinning_) return;
    spinning_ = true;
    const int segment = Runtime::Current().Random().Range(0, static_cast<int>(kPrizes.size()));
    StartSequence(SpinRoutine(segment));
}

Sequence FortuneWheel::SpinRoutine(int segment) {
    const float segmentAngle = 360.0f / static_cast<float>(kPrizes.size());
    // Four full rounds plus the segment's own angle: segment 2 of 8 gives 1440 + 90 = 1530 degrees
    // and pays 500.
    const float target = 360.0f * 4.0f + segmentAngle * static_cast<float>(segment);
    double elapsed = 0.0;
    while (elapsed < kSpinSeconds) {
        const double t = elapsed / kSpinSeconds;
        // Halfway through the time the wheel has already covered three quarters of the angle.
        angle = target * static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));  // slows towards the end
        co_await NextFrame();
        elapsed += Runtime::Current().Clock().unscaledDeltaTime;
    }
    // The loop ends before t reaches 1, so the exact resting angle is set here.
    angle = target;
    lastPrize_ = kPrizes[static_cast<std::size_t>(segment)];
    Store().AddInt(Checked(storeKeys.gold), lastPrize_);
    if (Text* text = resultText.TryGet()) text->text = "+" + std::to_string(lastPrize_) + " GOLD";
    spinning_ = false;
}

}  // namespace ws::services
