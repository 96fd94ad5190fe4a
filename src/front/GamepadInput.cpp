/*
 * Turns SDL controller events and stick positions into engine input while a level plays, or into
 * menu actions the caller applies while a panel is up. HandleEvent takes one event at a time: it
 * opens and closes pads, passes button changes on at once and stores stick positions. Update runs
 * once a frame and turns the stored sticks into look and walk, or repeats a held menu direction.
 * The held state is shared by the connected pads and counted per control. Both entry points
 * release everything held when play and menus change over. Nothing happens until Open has
 * succeeded.
 */
#include "front/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Input.h"
#include "engine/Log.h"

namespace ws::front {
namespace {

// A trigger pulls past this to press and lets go below the lower one, so a finger
// resting near the point does not chatter.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.3f;
// The left stick walks once pushed past half way, and stops below a third.
constexpr float kWalkPress = 0.5f;
constexpr float kWalkRelease = 0.35f;
// In menus a push past this steps the focus.
constexpr float kMenuPush = 0.6f;
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatEvery = 0.15;
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 5.0f;

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp keeps both ends at
// exactly 1 in size.
float Normalised(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// The action a button holds while a level plays (none: no action, or handled apart).
std::optional<InputAction> PlayAction(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B:
            return InputAction::Crouch;
        case SDL_CONTROLLER_BUTTON_X:
            return InputAction::Reload;
        case SDL_CONTROLLER_BUTTON_BACK:
            return InputAction::Car;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return InputAction::Grenade;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return InputAction::Health;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return InputAction::PrimaryWeapon;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return InputAction::SecondaryWeapon;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return InputAction::Run;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return InputAction::SteadyBreath;
        default:
            return std::nullopt;
    }
}

// Buttons without a menu meaning give None, which the caller can pass on as no action.
PadMenuAction MenuAction(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadMenuAction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadMenuAction::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadMenuAction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadMenuAction::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return PadMenuAction::Press;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return PadMenuAction::Back;
        default:
            return PadMenuAction::None;
    }
}

// Separates the actions that repeat while held from Press and Back, which act once per push.
bool IsDirection(PadMenuAction action) {
    return action == PadMenuAction::Up || action == PadMenuAction::Down || action == PadMenuAction::Left ||
           action == PadMenuAction::Right;
}

}  // namespace

GamepadInput::~GamepadInput() {
    Close();
}

bool GamepadInput::Open() {
    // SDL counts subsystem starts, and Close quits only once, so a second Open must not start it
    // again.
    if (subsystemOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
        return false;
    }
    subsystemOpen_ = true;
    return true;
}

// The pads are closed before the subsystem that owns their devices is shut down. The flag and the
// emptied map make a second call do nothing, so the destructor can follow an explicit Close.
void GamepadInput::Close() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (subsystemOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemOpen_ = false;
}

bool GamepadInput::SetLookSensitivity(float sensitivity) {
    // NaN fails both range comparisons, so it needs the finite check to be refused. Both limits
    // themselves are accepted.
    if (!std::isfinite(sensitivity) || sensitivity < kMinSensitivity || sensitivity > kMaxSensitivity)
        return false;
    lookSensitivity_ = sensitivity;
    return true;
}

Vec2 GamepadInput::LookCurve(Vec2 stick, float deadZone, float exponent) {
    const float magnitude = std::min(std::sqrt(stick.x * stick.x + stick.y * stick.y), 1.0f);
    // A dead zone of 1 or more would make the divisor below zero or negative, so it reads as no
    // deflection.
    if (magnitude <= deadZone || deadZone >= 1.0f) return Vec2(0.0f);
    const float beyond = (magnitude - deadZone) / (1.0f - deadZone);
    const float shaped = std::pow(beyond, exponent);
    // This length is left unclamped, unlike the magnitude: a corner at (1, 1) is 1.41 long and
    // must be divided by that to come out with length 1.
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length <= 0.0f) return Vec2(0.0f);
    return stick / length * shaped;
}

PadMenuAction GamepadInput::HandleEvent(const SDL_Event& event, InputState& input, bool playing) {
    if (!subsystemOpen_) return PadMenuAction::None;
    // The release comes before the event is handled, so a button that arrives with the change of
    // mode already counts in the new mode.
    if (playing != wasPlaying_) {
        // Whatever the pad held in play is let go when a panel takes it, and the other way round.
        LetGo(input);
        wasPlaying_ = playing;
    }
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives a device index, while the removal, button and axis
            // events carry the instance id that pads_ is keyed by.
            Plug(event.cdevice.which);
            return PadMenuAction::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplug(event.cdevice.which, input);
            return PadMenuAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!pads_.contains(event.cbutton.which)) return PadMenuAction::None;
            return Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, input, playing);
        case SDL_CONTROLLERAXISMOTION:
            if (!pads_.contains(event.caxis.which)) return PadMenuAction::None;
            return Axis(event.caxis.axis, Normalised(event.caxis.value), input, playing);
        default:
            return PadMenuAction::None;
    }
}

void GamepadInput::Plug(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means the index no longer names a device.
    if (id < 0 || pads_.contains(id)) return;  // the subsystem announces pads it opened at start too
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("A gamepad was plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    pads_[id] = pad;
    // SDL may have no name for the pad, and building a string from null is undefined.
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void GamepadInput::Unplug(int instanceId, InputState& input) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    LetGo(input);
    Log::Info("Gamepad disconnected");
}

PadMenuAction GamepadInput::Button(int button, bool down, InputState& input, bool playing) {
    if (!playing) {
        const PadMenuAction action = MenuAction(button);
        if (IsDirection(action)) {
            // Letting go clears the direction only if it is the one being repeated: hold Up, then
            // Right, release Up, and Right goes on repeating.
            heldDirection_ =
                down ? action : (heldDirection_ == action ? PadMenuAction::None : heldDirection_);
            repeatIn_ = kRepeatDelay;
        }
        return down ? action : PadMenuAction::None;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START:
            // Pausing is the interface's business: Esc's button, pressed as the key would.
            return down ? PadMenuAction::Back : PadMenuAction::None;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            if (down) Tap(input, InputAction::ZoomOut);
            return PadMenuAction::None;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            if (down) Tap(input, InputAction::ZoomIn);
            return PadMenuAction::None;
        case SDL_CONTROLLER_BUTTON_Y:
            // Missions switch weapon by the switch, the hunting levels pick a slot.
            if (down) {
                Tap(input, InputAction::SwitchWeapon);
                Tap(input, secondaryNext_ ? InputAction::SecondaryWeapon : InputAction::PrimaryWeapon);
                secondaryNext_ = !secondaryNext_;
            }
            return PadMenuAction::None;
        case SDL_CONTROLLER_BUTTON_A:
            HoldKey(input, "Space", down);  // skipping is no action: it is the space key
            return PadMenuAction::None;
        default:
            break;
    }
    // Both press and release go through Hold, so the action lasts as long as the button does.
    if (const std::optional<InputAction> action = PlayAction(button)) Hold(input, *action, down);
    return PadMenuAction::None;
}

// Stick values are stored in either mode. In play they only wait for Update, because SDL reports
// an axis when it changes, not while it is held still.
PadMenuAction GamepadInput::Axis(int axis, float value, InputState& input, bool playing) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            leftStick_.x = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            leftStick_.y = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick_.x = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick_.y = value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            Trigger(InputAction::Scope, scopeHeld_, value, input, playing);
            return PadMenuAction::None;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Trigger(InputAction::Fire, fireHeld_, value, input, playing);
            return PadMenuAction::None;
        default:
            return PadMenuAction::None;
    }
    if (playing || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY))
        return PadMenuAction::None;
    // The left stick steps the focus once when pushed, and repeats while held.
    const PadMenuAction direction = StickDirection();
    // One push sends many motion events; only a change of direction counts as a step. Returning to
    // the centre stores None, which ends the repeat.
    if (direction == heldDirection_) return PadMenuAction::None;
    heldDirection_ = direction;
    repeatIn_ = kRepeatDelay;
    return direction;
}

// The threshold depends on the current state: a pull to 0.55 presses, easing to 0.4 keeps it
// pressed, 0.25 lets go, and 0.4 does not press again. Out of play nothing is fed.
void GamepadInput::Trigger(InputAction action, bool& held, float value, InputState& input, bool playing) {
    const bool pulled = held ? value > kTriggerRelease : value > kTriggerPress;
    if (!playing || pulled == held) return;
    held = pulled;
    input.FeedAction(action, pulled);
}

PadMenuAction GamepadInput::StickDirection() const {
    const Vec2 s = leftStick_;
    // Tests the larger axis, not the length, so (0.5, 0.5) is still no push. Beyond that the
    // stronger axis wins, and a tie goes to up or down.
    if (std::max(std::abs(s.x), std::abs(s.y)) < kMenuPush) return PadMenuAction::None;
    if (std::abs(s.x) > std::abs(s.y)) return s.x > 0.0f ? PadMenuAction::Right : PadMenuAction::Left;
    return s.y > 0.0f ? PadMenuAction::Down : PadMenuAction::Up;  // SDL's stick y grows downwards
}

PadMenuAction GamepadInput::Update(InputState& input, double realDelta, bool playing) {
    if (!subsystemOpen_ || pads_.empty()) return PadMenuAction::None;
    // Checked here as well as in HandleEvent, since the mode can change in a frame without pad
    // events.
    if (playing != wasPlaying_) {
        LetGo(input);
        wasPlaying_ = playing;
    }
    if (!playing) {
        if (heldDirection_ == PadMenuAction::None) return PadMenuAction::None;
        repeatIn_ -= realDelta;
        if (repeatIn_ > 0.0) return PadMenuAction::None;
        // The timer restarts in full, so a call gives at most one step: with 0.25 s frames, 0.4
        // falls to 0.15, then to -0.1, which steps and sets 0.15.
        repeatIn_ = kRepeatEvery;
        return heldDirection_;
    }
    const Vec2 look = LookCurve(rightStick_, kLookDeadZone, kLookExponent);
    // Scaling by the frame's time keeps the turning speed independent of frame rate: full
    // deflection at sensitivity 1 for 0.02 s gives 1.2 units.
    const float units = kLookUnitsPerSecond * lookSensitivity_ * static_cast<float>(realDelta);
    // Up on the stick reads negative, as the mouse's y does; the look axes count up as up.
    if (look.x != 0.0f) input.FeedAxis("Mouse X", look.x * units);
    if (look.y != 0.0f) input.FeedAxis("Mouse Y", -look.y * units);
    Walk(input, true);
    return PadMenuAction::None;
}

// Each direction is judged alone, so a diagonal such as (0.7, -0.7) holds WalkRight and
// WalkForward together. Pushed to -0.6, y starts WalkForward; at -0.4 it continues, at -0.3 it
// stops.
void GamepadInput::Walk(InputState& input, bool playing) {
    struct Way {
        InputAction action;
        float along;
    };
    const Way ways[] = {{InputAction::WalkRight, leftStick_.x},
                        {InputAction::WalkLeft, -leftStick_.x},
                        {InputAction::WalkBack, leftStick_.y},
                        {InputAction::WalkForward, -leftStick_.y}};
    for (const Way& way : ways) {
        const bool held = heldActions_[static_cast<std::size_t>(way.action)] > 0;
        const bool want = playing && (held ? way.along > kWalkRelease : way.along > kWalkPress);
        // Calling Hold only on a change keeps the stick's share of the count at one, however many
        // frames it is pushed.
        if (want != held) Hold(input, way.action, want);
    }
}

void GamepadInput::HoldKey(InputState& input, const std::string& key, bool down) {
    if (down) {
        if (heldKeys_[key]++ == 0) input.FeedKeyDown(key);
        return;
    }
    // A release without a counted press is ignored, as when LetGo has already sent the key up.
    auto found = heldKeys_.find(key);
    if (found == heldKeys_.end()) return;
    if (--found->second <= 0) {
        heldKeys_.erase(found);
        input.FeedKeyUp(key);
    }
}

// Only the first press and the last release reach the engine: if two pads hold B, letting go of
// one leaves Crouch held.
void GamepadInput::Hold(InputState& input, InputAction action, bool down) {
    int& count = heldActions_[static_cast<std::size_t>(action)];
    if (down) {
        if (count++ == 0) input.FeedAction(action, true);
        return;
    }
    if (count == 0) return;
    if (--count == 0) input.FeedAction(action, false);
}

// Does nothing while another control holds the action, since the release here would end that hold.
void GamepadInput::Tap(InputState& input, InputAction action) {
    // Pressed and let go at once: down for the next frame, held by nothing after.
    if (heldActions_[static_cast<std::size_t>(action)] > 0) return;
    input.FeedAction(action, true);
    input.FeedAction(action, false);
}

// Sends one release per held key or action, whatever its count, and clears the counts so that the
// physical releases arriving later are ignored.
void GamepadInput::LetGo(InputState& input) {
    for (const auto& [key, count] : heldKeys_) input.FeedKeyUp(key);
    heldKeys_.clear();
    for (const InputActionInfo& info : InputActions()) {
        int& count = heldActions_[static_cast<std::size_t>(info.action)];
        if (count > 0) input.FeedAction(info.action, false);
        count = 0;
    }
    // The triggers keep their own flags outside heldActions_, so the loop above does not cover
    // them.
    if (fireHeld_) input.FeedAction(InputAction::Fire, false);
    if (scopeHeld_) input.FeedAction(InputAction::Scope, false);
    fireHeld_ = scopeHeld_ = false;
    heldDirection_ = PadMenuAction::None;
}

}  // namespace ws::front
