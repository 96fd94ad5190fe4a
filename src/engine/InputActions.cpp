/*
 * Holds the fixed table of actions with their names, labels and default bindings, and the
 * changeable table of what each action is bound to now. InputBindings fills itself from the
 * defaults, takes a new binding only if it names a key, mouse button or wheel notch, and raises
 * its version on each change. Conflicts are reported on request and do not stop a binding from
 * being set. Both tables are indexed by the action's enum value, so the enum, the fixed table and
 * kInputActionCount have to change together.
 */
#include "engine/InputActions.h"

#include <algorithm>

#include "engine/Input.h"

namespace ws {

namespace {

constexpr std::string_view kPointerBindings[] = {"Mouse0", "Mouse1", "Mouse2", "WheelUp", "WheelDown"};

struct Spelling {
    std::string_view binding;
    std::string_view label;
};
// Names that read badly as they are; the rest (letters, F-keys, "Tab") read as themselves.
constexpr Spelling kSpellings[] = {
    {"Mouse0", "Left mouse"},
    {"Mouse1", "Right mouse"},
    {"Mouse2", "Middle mouse"},
    {"WheelUp", "Wheel up"},
    {"WheelDown", "Wheel down"},
    {"LeftShift", "Left Shift"},
    {"RightShift", "Right Shift"},
    {"LeftControl", "Left Ctrl"},
    {"RightControl", "Right Ctrl"},
    {"LeftAlt", "Left Alt"},
    {"RightAlt", "Right Alt"},
    {"Escape", "Esc"},
    {"UpArrow", "Up"},
    {"DownArrow", "Down"},
    {"LeftArrow", "Left"},
    {"RightArrow", "Right"},
    {"KeypadEnter", "Keypad Enter"},
    {"BackQuote", "`"},
    {"Minus", "-"},
    {"Equals", "="},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
};

}  // namespace

const std::array<InputActionInfo, kInputActionCount>& InputActions() {
    // Entries must stand in enum order, because InfoOf uses the action's value as the index:
    // Reload has the value 7 and is the eighth entry. With an entry too few this would still
    // compile, leaving the last one with empty texts.
    static const std::array<InputActionInfo, kInputActionCount> actions{{
        {InputAction::Fire, "Fire", "Fire", "Mouse0"},
        {InputAction::Scope, "Scope", "Scope", "Mouse1"},
        {InputAction::GunView, "GunView", "Scope view (missions)", "V"},
        {InputAction::ZoomIn, "ZoomIn", "Zoom in", "WheelUp"},
        {InputAction::ZoomOut, "ZoomOut", "Zoom out", "WheelDown"},
        {InputAction::ZoomStep, "ZoomStep", "Zoom step", "Z"},
        {InputAction::SteadyBreath, "SteadyBreath", "Steady breath", "LeftShift"},
        {InputAction::Reload, "Reload", "Reload", "R"},
        {InputAction::WalkForward, "WalkForward", "Walk forward", "W"},
        {InputAction::WalkBack, "WalkBack", "Walk back", "S"},
        {InputAction::WalkLeft, "WalkLeft", "Walk left", "A"},
        {InputAction::WalkRight, "WalkRight", "Walk right", "D"},
        {InputAction::Run, "Run", "Run", "LeftShift"},
        {InputAction::Crouch, "Crouch", "Crouch", "C"},
        {InputAction::Car, "Car", "Car in / out", "E"},
        {InputAction::PrimaryWeapon, "PrimaryWeapon", "Primary weapon", "Alpha1"},
        {InputAction::SecondaryWeapon, "SecondaryWeapon", "Secondary weapon", "Alpha2"},
        {InputAction::SwitchWeapon, "SwitchWeapon", "Switch weapon", "Q"},
        {InputAction::Grenade, "Grenade", "Grenade", "G"},
        {InputAction::Health, "Health", "Health pack", "H"},
        {InputAction::Pause, "Pause", "Pause", "Escape"},
        {InputAction::FreeCursor, "FreeCursor", "Free cursor", "Tab"},
    }};
    return actions;
}

const InputActionInfo& InfoOf(InputAction action) {
    return InputActions()[static_cast<std::size_t>(action)];
}

std::optional<InputAction> InputActionNamed(std::string_view name) {
    // Compares the stable name, not the label, and exactly: "GunView" is found, "Scope view
    // (missions)" is not.
    for (const InputActionInfo& info : InputActions())
        if (info.name == name) return info.action;
    return std::nullopt;
}

bool IsBindingName(std::string_view binding) {
    // An empty text is in neither list, so Bind refuses it and cannot be used to unbind an action.
    return IsKeyName(binding) || std::find(std::begin(kPointerBindings), std::end(kPointerBindings),
                                           binding) != std::end(kPointerBindings);
}

std::string BindingLabel(std::string_view binding) {
    if (binding.empty()) return "-";
    for (const Spelling& spelling : kSpellings)
        if (spelling.binding == binding) return std::string(spelling.label);
    // The digit keys drop their prefix: "Alpha7" has six characters, and from position 5 on only
    // "7" is left.
    if (binding.size() == 6 && binding.starts_with("Alpha")) return std::string(binding.substr(5));
    return std::string(binding);
}

InputBindings::InputBindings() {
    Reset();
}

bool InputBindings::Bind(InputAction action, std::string_view binding) {
    if (!IsBindingName(binding)) return false;
    bound_[Index(action)] = std::string(binding);
    // Counts also when the binding is the same as before, so a new version does not prove that a
    // label differs.
    ++version_;
    return true;
}

void InputBindings::Reset() {
    // Each action raises the version by one, so a full reset moves it on by 22; compare versions
    // for being different, not for being one apart.
    for (const InputActionInfo& info : InputActions()) ResetOne(info.action);
}

void InputBindings::ResetOne(InputAction action) {
    bound_[Index(action)] = std::string(InfoOf(action).defaultBinding);
    ++version_;
}

bool InputBindings::MayShare(InputAction a, InputAction b) {
    // Tests the pair both ways round, so the order of the arguments does not matter.
    auto is = [&](InputAction x, InputAction y) { return (a == x && b == y) || (a == y && b == x); };
    return is(InputAction::Run, InputAction::SteadyBreath);
}

std::vector<InputAction> InputBindings::ConflictsOf(InputAction action) const {
    std::vector<InputAction> conflicts;
    const std::string& mine = Of(action);
    // Unbound actions all hold the same empty text and would otherwise conflict with one another.
    if (mine.empty()) return conflicts;
    // With Reload bound to "G" and the rest at their defaults, asking for Reload gives Grenade.
    // Run and SteadyBreath both start on "LeftShift", yet neither lists the other because MayShare
    // lets the pair through.
    for (const InputActionInfo& info : InputActions())
        if (info.action != action && Of(info.action) == mine && !MayShare(action, info.action))
            conflicts.push_back(info.action);
    return conflicts;
}

}  // namespace ws
