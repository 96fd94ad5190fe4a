#include "app/WindowRun.h"

#include "app/GameSession.h"
#include "engine/Log.h"

namespace ws::app {

int RunInWindow(GameSession& session) {
    (void)session;
    Log::Error("The window is not available yet; run with --headless");
    return 2;
}

}  // namespace ws::app
