#pragma once
// Keyboard, mouse and virtual axes. The front-end (or a script) feeds it; game
// code reads it. A key fed between frames goes down in the next frame.
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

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
    void FeedAxis(const std::string& axis, float value) { axes_[axis] += value; }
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
    // "Fire1" is the left mouse button or the left control key.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    Vec2 PointerPosition() const { return pointer_; }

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
};

}  // namespace ws
