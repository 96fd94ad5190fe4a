#pragma once
// The final-shot bullet, registered as the object template "Bullet/Bullet".
namespace ws {
class GameContext;
}

namespace ws::scenes {

void RegisterBulletTemplate(GameContext& context);

}  // namespace ws::scenes
