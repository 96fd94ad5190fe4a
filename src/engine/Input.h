#pragma once
// Keyboard, mouse and virtual axes. The front-end (or a script) feeds it; game
// code reads it. A key fed between frames goes down in the next frame.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/InputActions.h"
#include "engine/Math.h"

namespace ws {

// Every key name the input knows: "A".."Z", "Alpha0".."Alpha9", "F1".."F12" and
// the named keys ("Space", "Escape", "LeftControl", "UpArrow", ...). The
// front-end feeds only these; a script may press only these.
std::span<const std::string_view> KeyNames();
bool IsKeyName(std::string_view name);

class InputState {
  public:
    // --- fed by the front-end or the scenario runner
    void FeedKeyDown(const std::string& key);
    void FeedKeyUp(const std::string& key);
    void FeedAxis(const std::string& axis, float value);
    void FeedMouseButton(int button, bool down);
    void SetPointer(const Vec2& position) { pointer_ = position; }
    // Whether the front-end captures the mouse for looking (set by the look code).
    bool cursorLocked = false;

    // --- read by the game; a name that is no key (a typo, "1" for "Alpha1") throws, so a
    // control that could never be pressed shows in the log instead of doing nothing.
    bool GetKeyDown(std::string_view key) const;
    bool GetKey(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    float GetAxis(std::string_view axis) const;
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    // "Fire1" is the fire action, "Fire2" the scope action, "Jump" the space key.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    Vec2 PointerPosition() const { return pointer_; }

    // --- the player's actions, through the bindings (engine/InputActions.h)
    InputBindings& Bindings() { return bindings_; }
    const InputBindings& Bindings() const { return bindings_; }
    bool GetAction(InputAction action) const;
    bool GetActionDown(InputAction action) const;
    // A device without keys (a gamepad) holds an action down or lets it go; the action
    // reads as held while its key or the device holds it.
    void FeedAction(InputAction action, bool down);
    // Rebinding: the next key, mouse button or wheel notch fed is kept for the settings
    // (TakeCaptured) and never reaches the game.
    void BeginCapture();
    void CancelCapture() { capturing_ = false; }
    bool Capturing() const { return capturing_; }
    std::optional<std::string> TakeCaptured();

    // --- the runtime's frame boundaries
    void BeginFrame();
    void EndFrame();

  private:
    std::set<std::string, std::less<>> pendingDown_, pendingUp_;
    std::set<std::string, std::less<>> downThisFrame_, upThisFrame_, held_;
    std::map<std::string, float, std::less<>> axes_, frameAxes_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool pendingMouseDown_[3] = {false, false, false};
    Vec2 pointer_{0.0f};
    InputBindings bindings_;
    std::array<bool, kInputActionCount> actionHeld_{}, actionDown_{}, pendingActionDown_{};
    bool capturing_ = false;
    std::optional<std::string> captured_;

    bool BindingHeld(std::string_view binding) const;
    bool BindingDown(std::string_view binding) const;
    bool Capture(std::string binding);
};

// The current runtime's input, in the shape game code reads it.
class Input {
  public:
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static float GetAxis(std::string_view axis);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static Vec2 PointerPosition();
    static bool GetAction(InputAction action);
    static bool GetActionDown(InputAction action);
    // What the action is bound to, as a hint shows it ("R", "Left Shift").
    static std::string BoundLabel(InputAction action);
};

}  // namespace ws
