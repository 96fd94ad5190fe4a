/*
 * Buffers keyboard, mouse and axis input between frames and publishes it as a steady per-frame
 * snapshot. Feed calls fill pending sets, BeginFrame moves them into the sets that queries read,
 * and the held keys are updated from those. Held mouse buttons and the pointer skip this step and
 * change as soon as they are fed. The static functions at the end forward to the current runtime's
 * state.
 */
#include "engine/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Runtime.h"

namespace ws {

// The table is static, so the returned span stays valid after the call.
std::span<const std::string_view> KeyNames() {
    // clang-format off
    static constexpr std::string_view names[] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Space", "Escape", "Return", "KeypadEnter", "Tab", "Backspace", "Delete",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "Minus", "Equals", "Comma", "Period", "Slash", "BackQuote",
    };
    // clang-format on
    return names;
}

bool IsKeyName(std::string_view name) {
    // The letters lead the table; game code asks for them every frame.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return true;
    const auto names = KeyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

namespace {
std::string_view CheckedKey(std::string_view name) {
    if (!IsKeyName(name)) throw std::invalid_argument("no key is named \"" + std::string(name) + "\"");
    return name;
}
}  // namespace

void InputState::FeedKeyDown(const std::string& key) {
    // The name is checked before it is stored, so an unknown key throws and leaves the set
    // unchanged.
    pendingDown_.insert(std::string(CheckedKey(key)));
}
void InputState::FeedKeyUp(const std::string& key) {
    pendingUp_.insert(std::string(CheckedKey(key)));
}

bool InputState::GetKeyDown(std::string_view key) const {
    return downThisFrame_.contains(CheckedKey(key));
}
bool InputState::GetKey(std::string_view key) const {
    return held_.contains(CheckedKey(key));
}
bool InputState::GetKeyUp(std::string_view key) const {
    return upThisFrame_.contains(CheckedKey(key));
}

void InputState::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    // Only a change from up to down is recorded, so repeated down reports make one press. A click
    // released before the next frame still shows as down for that frame.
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
    // Any other name is taken as a key name, so one that is no key throws.
    return GetKey(button);
}

bool InputState::GetButtonDown(std::string_view button) const {
    if (button == "Fire1") return GetMouseButtonDown(0) || GetKeyDown("LeftControl");
    if (button == "Fire2") return GetMouseButtonDown(1);
    if (button == "Jump") return GetKeyDown("Space");
    return GetKeyDown(button);
}

void InputState::BeginFrame() {
    // After the swap the pending set holds the previous frame's keys, which the clear then drops.
    downThisFrame_.swap(pendingDown_);
    pendingDown_.clear();
    upThisFrame_.swap(pendingUp_);
    pendingUp_.clear();
    // Presses are applied before releases, so a key tapped between two frames reports both down
    // and up but does not stay held.
    for (const auto& key : downThisFrame_) held_.insert(key);
    for (const auto& key : upThisFrame_) held_.erase(key);
    // Axis feeds add up within a frame: 0.3 and 0.2 read as 0.5. An axis not fed again reads 0 in
    // the next frame.
    frameAxes_.swap(axes_);
    axes_.clear();
    for (int i = 0; i < 3; ++i) {
        mouseDown_[i] = pendingMouseDown_[i];
        pendingMouseDown_[i] = false;
    }
}

// Nothing to clear here: the per-frame state stays readable until BeginFrame replaces it.
void InputState::EndFrame() {}

// The runtime is looked up on each call, so these follow whichever one is current.
bool Input::GetKeyDown(std::string_view key) {
    return Runtime::Current().Input().GetKeyDown(key);
}
bool Input::GetKey(std::string_view key) {
    return Runtime::Current().Input().GetKey(key);
}
float Input::GetAxis(std::string_view axis) {
    return Runtime::Current().Input().GetAxis(axis);
}
bool Input::GetMouseButton(int button) {
    return Runtime::Current().Input().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Runtime::Current().Input().GetMouseButtonDown(button);
}
bool Input::GetButton(std::string_view button) {
    return Runtime::Current().Input().GetButton(button);
}
bool Input::GetButtonDown(std::string_view button) {
    return Runtime::Current().Input().GetButtonDown(button);
}
Vec2 Input::PointerPosition() {
    return Runtime::Current().Input().PointerPosition();
}

}  // namespace ws
