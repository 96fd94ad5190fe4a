#pragma once
// A thrown grenade: it flies on its arc, bounces off what it strikes, rolls to a
// stop on the ground and bursts when its fuse runs out (scaled time, so a pause
// holds it). The burst deals its damage once to every living receiver within the
// radius and leaves a fireball.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::kit {

class Grenade : public Component {
  public:
    struct Throw {
        Vec3 from{0.0f};
        Vec3 velocity{0.0f};
        float fuseSeconds = 1.6f;
        float radius = 7.0f;
        float damage = 160.0f;
        bool byPlayer = true;
    };
    static Grenade& Spawn(Runtime& runtime, const Throw& settings, GameObject* thrower);

    void Update() override;
    bool HasBurst() const { return burst_; }
    // Receivers the burst reached; -1 before it.
    int ReceiversHit() const { return receiversHit_; }

    Vec3 velocity{0.0f};
    float fuseSeconds = 1.6f;
    float radius = 7.0f;
    float damage = 160.0f;
    bool byPlayer = true;
    float groundHeight = 0.0f;
    float gravity = 9.81f;
    Handle<GameObject> thrower;

  private:
    void Fly(float dt);
    void Burst();

    bool burst_ = false;
    int receiversHit_ = -1;
};

}  // namespace ws::kit
