/*
 * Turns presses and value changes on widgets into handler calls, and places a rectangle inside its
 * parent. Setters store the new value before they notify, so handlers read the new value, and
 * setting that same value again from a handler stops there instead of looping.
 */
#include "engine/Ui.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

void UiEvent::Invoke(std::string_view source) const {
    // Copies: a handler may rewire the very event it is run from.
    const std::vector<CallBinding> boundCalls = bindings;
    const std::vector<std::function<void()>> calls = listeners;
    for (const CallBinding& binding : boundCalls) {
        // Each handler gets its own Guard call, with bindings before listeners.
        Runtime::Guard(std::string(source) + " -> " + binding.operation, [&] {
            Object& target = binding.target.Get();
            if (!target.GetOperations().Invoke(binding.operation, binding.arg))
                Log::Warning("No operation " + binding.operation + " on " + target.name);
        });
    }
    for (const auto& call : calls) Runtime::Guard(source, call);
}

// In an 800 wide parent, anchors and pivot at 0.5, width 100 and anchored x 20 give a reference
// point of 420 and a left edge of 370. With anchors 0 and 1, sizeDelta is added to the parent's
// full width.
RectTransform::Rect RectTransform::Resolve(const Rect& parent) const {
    const float minX = parent.x + parent.width * anchorMin.x;
    const float minY = parent.y + parent.height * anchorMin.y;
    const float maxX = parent.x + parent.width * anchorMax.x;
    const float maxY = parent.y + parent.height * anchorMax.y;
    const float width = (maxX - minX) + sizeDelta.x;
    const float height = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchors' reference point moved by the anchored position.
    const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {refX - width * pivot.x, refY - height * pivot.y, width, height};
}

bool Button::Press() {
    if (!IsActiveAndEnabled() || !interactable) return false;
    onClick.Invoke(gameObject().name);
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(gameObject().name);
}

bool Toggle::Press() {
    if (!IsActiveAndEnabled() || !interactable) return false;
    SetIsOn(!isOn_);
    return true;
}

void Slider::SetValue(float value) {
    // Compared after clamping, so pushing past a limit already reached notifies nobody. The clamp
    // needs minValue to be no greater than maxValue.
    const float clamped = std::clamp(value, minValue, maxValue);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(gameObject().name);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, minValue, maxValue);
}

void Scrollbar::SetValue(float v) {
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(gameObject().name);
}

}  // namespace ws
