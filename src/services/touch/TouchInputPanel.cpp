/*
 * Drags add up in pending_ until Update feeds their scaled sum to the look axes and clears it: 10
 * and 30 pixels at 0.05 give 2.0.
 */
#include "services/touch/TouchInputPanel.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

namespace ws::services {

Handle<TouchInputPanel> TouchInputPanel::instance;

void TouchInputPanel::Awake() {
    instance = Handle<TouchInputPanel>(this);
}

void TouchInputPanel::Drag(const Vec2& pixels) {
    // Drags made while the panel is off are dropped.
    if (IsActiveAndEnabled()) pending_ += pixels;
}

void TouchInputPanel::Update() {
    if (pending_ == Vec2(0.0f)) return;
    InputState& input = gameObject().GetRuntime().Input();
    input.FeedAxis("Mouse X", pending_.x * pixelsToAxis);
    input.FeedAxis("Mouse Y", pending_.y * pixelsToAxis);
    pending_ = Vec2(0.0f);
}

}  // namespace ws::services
