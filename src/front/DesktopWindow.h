#pragma once
// Carries the player's window settings (full screen or window, size or display
// mode, vsync) from the engine's desktop state to the SDL window. Only what the
// settings changed since the last frame is applied, so F11 and the window's own
// resizing are left alone until the player picks something again.
#include "engine/DesktopState.h"

struct SDL_Window;

namespace ws::front {

class DesktopWindow {
  public:
    // The display's modes into the state; the window as it opened is what the state asks for.
    void Opened(SDL_Window* window, DesktopState& state, bool vsync);
    void Apply(SDL_Window* window, const DesktopState& state);

  private:
    void ApplyFullscreenAndSize(SDL_Window* window, const DesktopState& state);

    DesktopState applied_;
};

}  // namespace ws::front
