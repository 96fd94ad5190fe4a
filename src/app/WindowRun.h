#pragma once
// The windowed game loop (front-end builds only).
namespace ws::app {
class GameSession;
int RunInWindow(GameSession& session);
}  // namespace ws::app
