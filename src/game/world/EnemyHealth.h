#pragma once
// The health of a practice target that the kit does not drive: it stands in its
// idle clip while it has health and plays its death clip once it has none. Shots
// reach it as the message "GetDamage".
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Animation;
}

namespace ws::game {

class EnemyHealth : public Component {
  public:
    EnemyHealth();
    void Start() override;
    void Update() override;

    void GetDamage(int damage);

    float Health = 0.0f;
    // What the range calls it when reporting a hit ("DEER").
    std::string displayName;

  private:
    Handle<Animation> anim;
};

}  // namespace ws::game
