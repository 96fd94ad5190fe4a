#pragma once
// One drop of a wounded animal's blood trail: a dark flat spot on the ground that
// slides with the ground under a running herd, shrinks away at the end of its life
// and goes. The wound that drops it keeps the number on the ground bounded.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::game {

class BloodDrop : public Component {
  public:
    static BloodDrop& Spawn(Runtime& runtime, const Vec3& point, float size, float lifetime,
                            const Vec3& slide);

    void Update() override;
    float Age() const { return age_; }

    float lifetime = 20.0f;
    float size = 0.2f;
    // World units per second the drop moves with its ground.
    Vec3 slide{0.0f};

  private:
    float age_ = 0.0f;
};

}  // namespace ws::game
