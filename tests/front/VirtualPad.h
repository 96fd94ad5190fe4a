#pragma once
// A gamepad made of SDL's virtual joystick: its buttons and axes change as a real
// pad's would, and SDL turns them into controller events in the window's own loop.
#include <SDL.h>

namespace ws::test {

class VirtualPad {
  public:
    VirtualPad() { Plug(); }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    void Plug() {
        if (joystick_) return;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
        // SDL reads a virtual trigger over the whole axis: its low end is let go.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    // -1..1 for the sticks (y down), 0..1 for the triggers.
    void Axis(SDL_GameControllerAxis axis, float value) {
        if (!joystick_) return;
        const bool trigger =
            axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const float raw = trigger ? value * 65535.0f - 32768.0f : value * 32767.0f;
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(raw));
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace ws::test
