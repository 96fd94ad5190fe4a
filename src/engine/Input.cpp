#include "engine/Input.h"

#include "engine/Runtime.h"

namespace ws {

void InputState::FeedKeyDown(const std::string& key) { pendingDown_.insert(key); }
void InputState::FeedKeyUp(const std::string& key) { pendingUp_.insert(key); }

void InputState::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    if (down && !mouseHeld_[button]) pendingMouseDown_[button] = true;
    mouseHeld_[button] = down;
}

float InputState::GetAxis(std::string_view axis) const {
    auto found = frameAxes_.find(axis);
    return found == frameAxes_.end() ? 0.0f : found->second;
}

bool InputState::GetButton(std::string_view button) const {
    if (button == "Fire1") return GetMouseButton(0) || GetKey("LeftControl");
    if (button == "Fire2") return GetMouseButton(1);
    if (button == "Jump") return GetKey("Space");
    return GetKey(button);
}

bool InputState::GetButtonDown(std::string_view button) const {
    if (button == "Fire1") return GetMouseButtonDown(0) || GetKeyDown("LeftControl");
    if (button == "Fire2") return GetMouseButtonDown(1);
    if (button == "Jump") return GetKeyDown("Space");
    return GetKeyDown(button);
}

void InputState::BeginFrame() {
    downThisFrame_.swap(pendingDown_);
    pendingDown_.clear();
    upThisFrame_.swap(pendingUp_);
    pendingUp_.clear();
    for (const auto& key : downThisFrame_) held_.insert(key);
    for (const auto& key : upThisFrame_) held_.erase(key);
    frameAxes_.swap(axes_);
    axes_.clear();
    for (int i = 0; i < 3; ++i) {
        mouseDown_[i] = pendingMouseDown_[i];
        pendingMouseDown_[i] = false;
    }
}

void InputState::EndFrame() {}

bool Input::GetKeyDown(std::string_view key) { return Runtime::Current().Input().GetKeyDown(key); }
bool Input::GetKey(std::string_view key) { return Runtime::Current().Input().GetKey(key); }
float Input::GetAxis(std::string_view axis) { return Runtime::Current().Input().GetAxis(axis); }
bool Input::GetMouseButton(int button) { return Runtime::Current().Input().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Runtime::Current().Input().GetMouseButtonDown(button); }
bool Input::GetButton(std::string_view button) { return Runtime::Current().Input().GetButton(button); }
bool Input::GetButtonDown(std::string_view button) { return Runtime::Current().Input().GetButtonDown(button); }
Vec2 Input::PointerPosition() { return Runtime::Current().Input().PointerPosition(); }

}  // namespace ws
