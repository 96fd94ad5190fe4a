#pragma once
// A window taken away from outside (its X connection killed) would end the program
// on the spot, as Xlib does by default, with progress still in flight. Instead the
// loss is noted and the frame loop ends, so the game closes as it does on quit.
struct SDL_Window;

namespace ws::front {

class DisplayLoss {
  public:
    // Watches the X display `window` is on; does nothing for another video driver.
    static void Watch(SDL_Window* window);
    // True once the display connection is gone.
    static bool Lost();
};

}  // namespace ws::front
