#include "front/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <string>

#include "engine/Log.h"

namespace ws::front {
namespace {

std::atomic<bool> lost{false};

// Xlib calls this instead of ending the process; later calls on the dead display
// return at once, so the loop can end and the game close normally.
void OnConnectionLost(Display*, void*) {
    lost = true;
}

// Says what happened; Xlib's own handler would end the process here.
int OnIoError(Display*) {
    lost = true;
    return 0;
}

// A window destroyed from outside shows up as requests on it that fail; any other
// failed request is reported and the game goes on, as the default would not.
int OnRequestError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        lost = true;
    } else {
        static bool reported = false;
        if (!reported) Log::Warning("An X request failed (error " + std::to_string(error->error_code) + ")");
        reported = true;
    }
    return 0;
}

using SetErrorHandler = int (*(*)(int (*)(Display*, XErrorEvent*)))(Display*, XErrorEvent*);
using SetExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);
using SetIoErrorHandler = int (*(*)(int (*)(Display*)))(Display*);

}  // namespace

void DisplayLoss::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL loaded the library itself; its handler setter is looked up there (older
    // libraries have none, and then the default behaviour stays).
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!library) {
        Log::Info("Watching the display: libX11 is not loaded");
        return;
    }
    const auto setter = reinterpret_cast<SetExitHandler>(::dlsym(library, "XSetIOErrorExitHandler"));
    const auto ioSetter = reinterpret_cast<SetIoErrorHandler>(::dlsym(library, "XSetIOErrorHandler"));
    if (const auto errorSetter = reinterpret_cast<SetErrorHandler>(::dlsym(library, "XSetErrorHandler")))
        errorSetter(&OnRequestError);
    // Both or neither: the plain handler alone cannot keep Xlib from exiting.
    if (setter && ioSetter) {
        setter(info.info.x11.display, &OnConnectionLost, nullptr);
        ioSetter(&OnIoError);
    } else {
        Log::Info(std::string("Watching the display: ") + (::dlerror() ? "no handler" : "none"));
    }
    ::dlclose(library);
}

bool DisplayLoss::Lost() {
    const bool gone = lost.load();
    static bool reported = false;
    if (gone && !reported) {
        reported = true;
        Log::Warning(
            "The window was taken away from outside (destroyed or its connection cut); saving and closing");
    }
    return gone;
}

}  // namespace ws::front
