#pragma once
// What a burst looks like: a white flash that lights the ground around it, a fireball
// that swells fast, and smoke that goes on rising and swelling as the fire dies.
// Scaled time, so a pause holds it; the object goes when the smoke has thinned.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
class Light;
class Runtime;
}  // namespace ws

namespace ws::kit {

class ExplosionFlash : public Component {
  public:
    static ExplosionFlash& Spawn(Runtime& runtime, const Vec3& point, float radius);

    void Update() override;
    float Age() const { return age_; }

    float radius = 7.0f;
    float flashSeconds = 0.15f;
    float fireSeconds = 0.6f;
    float lifetime = 1.8f;
    Handle<GameObject> fire;
    Handle<GameObject> smoke;
    Handle<Light> flash;

  private:
    float age_ = 0.0f;
};

}  // namespace ws::kit
