/*
 * Pushes the wanted desktop state to SDL by comparing it with applied_, a copy of what was last
 * asked of the window. Opened has to run before the first Apply, because it seeds that copy and
 * fills in the mode list. Vsync is compared on its own, while full screen and size are compared
 * and applied together.
 */
#include "front/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace ws::front {

namespace {

std::vector<DisplayMode> ListDisplayModes(SDL_Window* window) {
    std::vector<DisplayMode> modes;
    // A failed display lookup is negative, so display 0 stands in; a failed mode count skips the
    // loop and the list comes back empty.
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        // One entry per size: the settings choose a size, the display its best rate for it.
        auto same = std::find_if(modes.begin(), modes.end(), [&](const DisplayMode& m) {
            return m.width == mode.w && m.height == mode.h;
        });
        if (same == modes.end()) {
            modes.push_back({mode.w, mode.h, mode.refresh_rate});
        } else {
            same->refreshRate = std::max(same->refreshRate, mode.refresh_rate);
        }
    }
    // Largest area first: 1920x1080 (2073600) comes before 1680x1050 (1764000). Equal areas put
    // the wider one first.
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return a.width * a.height > b.width * b.height ||
               (a.width * a.height == b.width * b.height && a.width > b.width);
    });
    return modes;
}

// The refresh rate is left at 0, so the request names none. The mode is set before entering full
// screen because SDL_WINDOW_FULLSCREEN uses the window's stored mode.
bool SetExclusiveMode(SDL_Window* window, int width, int height) {
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) return false;
    return SDL_SetWindowDisplayMode(window, &closest) == 0 &&
           SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

}  // namespace

void DesktopWindow::Opened(SDL_Window* window, DesktopState& state, bool vsync) {
    // The window was opened as asked (the settings or the command line); a chosen size
    // still comes with the first frame.
    state.displayModes = ListDisplayModes(window);
    state.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    state.vsync = vsync;
    applied_ = state;
    // A zero size here makes any chosen size differ at the first Apply, while a state without a
    // size leaves the window as it opened.
    applied_.width = 0;
    applied_.height = 0;
}

void DesktopWindow::Apply(SDL_Window* window, const DesktopState& state) {
    if (!window) return;
    if (state.vsync != applied_.vsync) {
        if (SDL_GL_SetSwapInterval(state.vsync ? 1 : 0) != 0 && state.vsync)
            Log::Info(std::string("Vsync is not available: ") + SDL_GetError());
        // Recorded even on failure, so a refused interval is not retried every frame.
        applied_.vsync = state.vsync;
    }
    if (state.fullscreen != applied_.fullscreen || state.width != applied_.width ||
        state.height != applied_.height)
        ApplyFullscreenAndSize(window, state);
}

void DesktopWindow::ApplyFullscreenAndSize(SDL_Window* window, const DesktopState& state) {
    // Recorded before the SDL calls for the same reason: a mode that cannot be set is tried once
    // per change.
    applied_.fullscreen = state.fullscreen;
    applied_.width = state.width;
    applied_.height = state.height;
    const bool sized = state.width > 0 && state.height > 0;
    if (state.fullscreen) {
        // A chosen size is a display mode of its own; otherwise the desktop's mode stays.
        if (sized && SetExclusiveMode(window, state.width, state.height)) return;
        if (sized) Log::Warning(std::string("Cannot switch the display mode: ") + SDL_GetError());
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Full screen is left first, since the size and position below are meant for a plain window.
    SDL_SetWindowFullscreen(window, 0);
    if (!sized) return;
    SDL_SetWindowSize(window, state.width, state.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace ws::front
