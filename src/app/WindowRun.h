#pragma once
// The windowed game loop (front-end builds only).
#include <string>

namespace ws::app {
class GameSession;
int RunInWindow(GameSession& session);
// Tells the person who started the game, in a message box, why it cannot run.
void ShowStartRefusal(const std::string& message);
}  // namespace ws::app
