#pragma once
// What the player chose for the desktop (window, picture, look, loudness), as the
// game's settings ask for it. The front-end applies what changed: the window, the
// sync and the display mode when it has a window, the rest in every frame it draws
// or mixes; without a window the values are kept and read as they are.
#include <vector>

namespace ws {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct DesktopState {
    bool fullscreen = false;
    // The window's (or the full screen's) size in pixels; 0 keeps the size it opened at.
    int width = 0;
    int height = 0;
    bool vsync = true;
    // Frames per second the player asked for over the game's own choice: 0 none,
    // -1 as fast as the display allows.
    int frameRateOverride = 0;
    // The open view's vertical field of view in degrees; 0 keeps each rig's own.
    float fieldOfView = 0.0f;
    bool invertLook = false;
    // The look's speed through the scope, relative to the open look's.
    float scopedLookScale = 1.0f;
    // The gamepad's right stick: its look speed, times its own default.
    float padLookSensitivity = 1.0f;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // The display's modes, largest first; the front-end fills it when it opens a window.
    std::vector<DisplayMode> displayModes;
};

}  // namespace ws
