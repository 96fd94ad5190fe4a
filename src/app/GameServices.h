#pragma once
// Connects the game's services (scenes, the advertising simulator, autoplay) to
// a session: the one place where the program knows the game.
namespace ws::app {
class GameSession;
void InstallGameServices(GameSession& session);
}  // namespace ws::app
