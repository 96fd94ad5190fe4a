#pragma once
// The dust (or blood) a bullet throws up where it lands: a small cloud that swells
// and is gone within half a second of scaled time, so a pause holds it in the air.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {
class Runtime;
}

namespace ws::kit {

class ImpactPuff : public Component {
  public:
    // Places a puff at a world point; flesh puffs are dark red, the rest dust.
    static ImpactPuff& Spawn(Runtime& runtime, const Vec3& point, bool flesh);

    void Update() override;
    float Age() const { return age_; }

    float lifetime = 0.45f;
    float startSize = 0.12f;
    float endSize = 0.55f;

  private:
    float age_ = 0.0f;
};

}  // namespace ws::kit
