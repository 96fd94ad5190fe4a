/*
 * Turns keys, mouse buttons, axes and device actions, fed at any moment, into a state that game
 * code reads frame by frame. The feed methods gather presses, releases and axis sums in pending
 * members, and BeginFrame moves them into the members that the getters read. Held mouse buttons
 * and device actions change as soon as they are fed; only their presses wait for the frame. An
 * action is answered by looking up its binding and joining that with what a device holds. While a
 * capture is open, the next press or wheel notch is stored for rebinding instead.
 */
#include "engine/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Runtime.h"

namespace ws {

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
    // Matching is exact and case-sensitive: "a" fails the test above and is not found in the table
    // either.
    const auto names = KeyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

namespace {
constexpr std::string_view kWheelAxis = "Mouse ScrollWheel";

// Hands the same view back so that the check can sit inside a lookup; the result lives only as
// long as the caller's text.
std::string_view CheckedKey(std::string_view name) {
    if (!IsKeyName(name)) throw std::invalid_argument("no key is named \"" + std::string(name) + "\"");
    return name;
}
}  // namespace

void InputState::FeedKeyDown(const std::string& key) {
    // The name is checked before the capture sees it, so an unknown key throws and leaves the
    // capture open.
    if (Capture(std::string(CheckedKey(key)))) return;
    pendingDown_.insert(key);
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
    if (down && Capture("Mouse" + std::to_string(button))) return;
    // Only the change from up to down counts as a press, so a repeated down feed adds nothing. A
    // click made and let go between two frames still reads as down in the next one, though not as
    // held.
    if (down && !mouseHeld_[button]) pendingMouseDown_[button] = true;
    mouseHeld_[button] = down;
}

void InputState::FeedAxis(const std::string& axis, float value) {
    // A zero value is no notch in either direction and must not end a capture.
    if (axis == kWheelAxis && value != 0.0f && Capture(value > 0.0f ? "WheelUp" : "WheelDown")) return;
    // Feeds between two frames add up: 1 and then 2 read as 3 in the next frame.
    axes_[axis] += value;
}

float InputState::GetAxis(std::string_view axis) const {
    // Axis names are not checked as key names are; an axis with no feed for this frame reads 0.
    auto found = frameAxes_.find(axis);
    return found == frameAxes_.end() ? 0.0f : found->second;
}

bool InputState::GetButton(std::string_view button) const {
    if (button == "Fire1") return GetAction(InputAction::Fire);
    if (button == "Fire2") return GetAction(InputAction::Scope);
    if (button == "Jump") return GetKey("Space");
    // Other names are taken as keys, so one that is no key throws from GetKey.
    return GetKey(button);
}

bool InputState::GetButtonDown(std::string_view button) const {
    if (button == "Fire1") return GetActionDown(InputAction::Fire);
    if (button == "Fire2") return GetActionDown(InputAction::Scope);
    if (button == "Jump") return GetKeyDown("Space");
    return GetKeyDown(button);
}

bool InputState::BindingHeld(std::string_view binding) const {
    if (binding.empty()) return false;
    // The last character gives the button: "Mouse2" ends in '2', and '2' - '0' is 2.
    if (binding.starts_with("Mouse")) return GetMouseButton(binding.back() - '0');
    if (binding == "WheelUp") return GetAxis(kWheelAxis) > 0.0f;
    if (binding == "WheelDown") return GetAxis(kWheelAxis) < 0.0f;
    // No CheckedKey is needed here, as Bind refuses names that are no binding.
    return held_.contains(binding);
}

bool InputState::BindingDown(std::string_view binding) const {
    if (binding.empty()) return false;
    if (binding.starts_with("Mouse")) return GetMouseButtonDown(binding.back() - '0');
    // A wheel notch is pressed and let go within its frame.
    if (binding.starts_with("Wheel")) return BindingHeld(binding);
    return downThisFrame_.contains(binding);
}

bool InputState::GetAction(InputAction action) const {
    // Device and binding are kept apart and joined only here, so letting go of one does not end a
    // hold by the other.
    return actionHeld_[static_cast<std::size_t>(action)] || BindingHeld(bindings_.Of(action));
}

bool InputState::GetActionDown(InputAction action) const {
    return actionDown_[static_cast<std::size_t>(action)] || BindingDown(bindings_.Of(action));
}

void InputState::FeedAction(InputAction action, bool down) {
    const auto i = static_cast<std::size_t>(action);
    // A device may feed its state over and over: a down while the action is already held makes no
    // second press.
    if (down && !actionHeld_[i]) pendingActionDown_[i] = true;
    actionHeld_[i] = down;
}

void InputState::BeginCapture() {
    capturing_ = true;
    // Drops a result that was not taken, so TakeCaptured cannot return a binding from an earlier
    // capture.
    captured_.reset();
}

// True tells the feed method to drop the input. The capture closes with the first binding it
// takes, so the next press goes to the game again.
bool InputState::Capture(std::string binding) {
    if (!capturing_) return false;
    capturing_ = false;
    captured_ = std::move(binding);
    return true;
}

std::optional<std::string> InputState::TakeCaptured() {
    std::optional<std::string> taken;
    // The swap leaves captured_ empty, so a binding is handed out once; moving out of it would
    // leave it set, holding a moved-from string.
    taken.swap(captured_);
    return taken;
}

// Has to run before game code reads the frame's input; what is fed to the pending members
// afterwards waits for the next call.
void InputState::BeginFrame() {
    downThisFrame_.swap(pendingDown_);
    pendingDown_.clear();
    upThisFrame_.swap(pendingUp_);
    pendingUp_.clear();
    // Presses go in before releases come out, so a key tapped between two frames reads as down and
    // up in this frame but ends up not held. In the other order it would stay held after its
    // release.
    for (const auto& key : downThisFrame_) held_.insert(key);
    for (const auto& key : upThisFrame_) held_.erase(key);
    frameAxes_.swap(axes_);
    axes_.clear();
    for (int i = 0; i < 3; ++i) {
        mouseDown_[i] = pendingMouseDown_[i];
        pendingMouseDown_[i] = false;
    }
    actionDown_ = pendingActionDown_;
    pendingActionDown_.fill(false);
}

void InputState::EndFrame() {}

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
bool Input::GetAction(InputAction action) {
    return Runtime::Current().Input().GetAction(action);
}
bool Input::GetActionDown(InputAction action) {
    return Runtime::Current().Input().GetActionDown(action);
}
std::string Input::BoundLabel(InputAction action) {
    // Read from the live bindings, so the label follows a rebinding: Reload shows "R" until it is
    // bound to something else.
    return BindingLabel(Runtime::Current().Input().Bindings().Of(action));
}
Vec2 Input::PointerPosition() {
    return Runtime::Current().Input().PointerPosition();
}

}  // namespace ws
