#pragma once
// Gamepads through SDL's game controller interface. While a level plays, the pad
// is the player's hands: the left stick walks, the right stick looks (through a
// response curve and a sensitivity of its own), the left trigger scopes, the right
// one fires, and the buttons press the player's actions, never the keys bound to
// them, so a rebound action stays on its button:
//
//   A Space (skip)       B crouch              X reload           Y switch weapon, and the
//   LB/RB zoom out/in    d-pad up grenade      d-pad down health    primary/secondary in turn
//   d-pad left/right primary, secondary weapon Back car in/out    Start pause (as Esc)
//   left stick click run                       right stick click steady breath
//
// Out of play (menus, panels) the pad moves the interface's focus instead: the
// d-pad or the left stick steps it, A presses, B and Start go back as Esc does.
// Pads may come and go at any time; a pad pulled out lets go of all it held.
#include <array>
#include <map>
#include <string>

#include "engine/InputActions.h"
#include "engine/Math.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace ws {
class InputState;
}

namespace ws::front {

// What the pad asks of the interface when it is not playing.
enum class PadMenuAction { None, Up, Down, Left, Right, Press, Back };

class GamepadInput {
  public:
    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Starts SDL's controller subsystem; pads plugged in already arrive as events.
    bool Open();
    void Close();
    int ConnectedPads() const { return static_cast<int>(pads_.size()); }

    // One event from the window's loop. `playing` says whether a level takes the pad
    // (buttons become keys) or the interface does (buttons become menu actions).
    PadMenuAction HandleEvent(const SDL_Event& event, InputState& input, bool playing);
    // Once a frame: the sticks' look and walk, and a held direction's repeat in menus.
    PadMenuAction Update(InputState& input, double realDelta, bool playing);

    // Multiplies the right stick's look speed; kept within 0.1 to 5 (anything else
    // leaves the sensitivity as it was).
    bool SetLookSensitivity(float sensitivity);
    float LookSensitivity() const { return lookSensitivity_; }

    // A stick's deflection (each axis -1..1) after the dead zone and the response
    // curve: the dead zone's edge reads 0, full deflection 1, and in between the
    // magnitude rises as its power `exponent`, so small moves aim finely.
    static Vec2 LookCurve(Vec2 stick, float deadZone, float exponent);

    // Look units a full deflection turns per second at sensitivity 1 (a mouse moves
    // a tenth of a unit per pixel, so this is 600 pixels of travel a second).
    static constexpr float kLookUnitsPerSecond = 60.0f;
    static constexpr float kLookDeadZone = 0.15f;
    static constexpr float kLookExponent = 2.0f;

  private:
    void Plug(int deviceIndex);
    void Unplug(int instanceId, InputState& input);
    PadMenuAction Button(int button, bool down, InputState& input, bool playing);
    PadMenuAction Axis(int axis, float value, InputState& input, bool playing);
    void Trigger(InputAction action, bool& held, float value, InputState& input, bool playing);
    void HoldKey(InputState& input, const std::string& key, bool down);
    void Hold(InputState& input, InputAction action, bool down);
    void Tap(InputState& input, InputAction action);
    void LetGo(InputState& input);
    void Walk(InputState& input, bool playing);
    PadMenuAction StickDirection() const;

    bool subsystemOpen_ = false;
    std::map<int, SDL_GameController*> pads_;  // by joystick instance id
    // Keys the pad holds that are no action (A is Space, which skips).
    std::map<std::string, int> heldKeys_;
    // How many pad controls hold each action.
    std::array<int, kInputActionCount> heldActions_{};
    Vec2 leftStick_{0.0f}, rightStick_{0.0f};
    bool fireHeld_ = false, scopeHeld_ = false;
    bool wasPlaying_ = false;
    bool secondaryNext_ = true;  // Y brings the other weapon to hand: 2, then 1, ...
    float lookSensitivity_ = 1.0f;
    // A held menu direction repeats after a pause, then steadily.
    PadMenuAction heldDirection_ = PadMenuAction::None;
    double repeatIn_ = 0.0;
};

}  // namespace ws::front
