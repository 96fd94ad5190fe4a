#include "app/WindowRun.h"

#include <SDL.h>

#include "app/GameSession.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "front/FrontEnd.h"

namespace ws::app {

void ShowStartRefusal(const std::string& message) {
    // Works without SDL_Init; without a display the log line on stderr is all there is.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Wild Scope cannot start", message.c_str(), nullptr) !=
        0)
        Log::Warning(std::string("Cannot show a message box: ") + SDL_GetError());
}

int RunInWindow(GameSession& session) {
    const ProgramOptions& options = session.Options();
    front::FrontEnd front(session.GetRuntime());
    front::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    // The stored settings open the window as the player left it; --fullscreen adds to them.
    const DesktopState& desktop = session.GetRuntime().Application().desktop;
    window.fullscreen = options.fullscreen || desktop.fullscreen;
    window.vsync = desktop.vsync;
    // A script plays the viewer itself (`viewer watch|close`); without one the
    // person at the window closes each advertisement.
    if (!front.Open(window, !options.script)) return 2;
    session.SetScreenshotHook(
        [&front](const std::string& file, std::string& error) { return front.Screenshot(file, error); });

    front::RunOptions run;
    run.benchFrames = options.benchFrames;
    run.screenshotAt = options.screenshotAt;
    run.screenshotFile = options.screenshotFile;
    run.gameSpeed = options.gameSpeed;
    session.Start();
    front.Run(run, {[&session] { return session.BeforeFrame(); }, [&session] { session.AfterFrame(); }});
    return session.ExitStatus();
}

}  // namespace ws::app
