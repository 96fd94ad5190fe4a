#pragma once
// The player's actions and the keys they are bound to. Game code asks for an action
// (InputState::GetAction), never for the key behind it, so a rebinding reaches every
// control at once; a device without keys (a gamepad) presses actions directly
// (InputState::FeedAction).
//
// A binding is a key name (see KeyNames()), a mouse button ("Mouse0" left, "Mouse1"
// right, "Mouse2" middle) or a wheel notch ("WheelUp", "WheelDown"); empty is unbound.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class InputAction {
    Fire,
    Scope,
    GunView,
    ZoomIn,
    ZoomOut,
    ZoomStep,
    SteadyBreath,
    Reload,
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
    Run,
    Crouch,
    Car,
    PrimaryWeapon,
    SecondaryWeapon,
    SwitchWeapon,
    Grenade,
    Health,
    Pause,
    FreeCursor,
};
inline constexpr std::size_t kInputActionCount = 22;

struct InputActionInfo {
    InputAction action;
    std::string_view name;   // stable, for the store and scripts: "Reload"
    std::string_view label;  // what the settings show: "Reload"
    std::string_view defaultBinding;
};

// Every action in the order the settings list them.
const std::array<InputActionInfo, kInputActionCount>& InputActions();
const InputActionInfo& InfoOf(InputAction action);
std::optional<InputAction> InputActionNamed(std::string_view name);

// Whether a text may stand as a binding: a key name, a mouse button or a wheel notch.
bool IsBindingName(std::string_view binding);
// How a binding reads on a hint or a button: "R", "Left Shift", "Left mouse", "Wheel up".
std::string BindingLabel(std::string_view binding);

// The action -> binding table, starting from the defaults.
class InputBindings {
  public:
    InputBindings();
    const std::string& Of(InputAction action) const { return bound_[Index(action)]; }
    // False (and nothing changes) when the binding is no key, button or notch.
    bool Bind(InputAction action, std::string_view binding);
    void Reset();
    void ResetOne(InputAction action);
    // Other actions on the same binding; pairs that never act at the same moment
    // (running on foot, holding the breath through the scope) may share one.
    std::vector<InputAction> ConflictsOf(InputAction action) const;
    static bool MayShare(InputAction a, InputAction b);
    // Grows with every change, so a hint knows when to name its keys again.
    unsigned Version() const { return version_; }

  private:
    static std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }
    std::array<std::string, kInputActionCount> bound_;
    unsigned version_ = 0;
};

}  // namespace ws
