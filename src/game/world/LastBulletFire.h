#pragma once
// Sends the final-shot bullet: the first frame the level's kill counter equals its
// kill target, with the final shot switched on, one bullet is made at the main
// camera. It never re-arms within a level.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class LastBulletFire : public Component {
  public:
    static constexpr const char* kBulletPath = "Bullet/Bullet";

    void Start() override;
    void Update() override;

    Handle<GameObject> spawner;

  private:
    bool once = false;
};

}  // namespace ws::game
