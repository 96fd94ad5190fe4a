#pragma once
// A camp light's flicker: every physics step the light glides towards a target
// intensity, and on reaching it draws a new random target between the bounds.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Light;
}

namespace ws::game {

class LightFlicker : public Component {
  public:
    static constexpr double Tolerance = 0.0001;

    void Start() override;
    void FixedUpdate() override;

    float MinLightIntensity = 0.6f;
    float MaxLightIntensity = 1.0f;
    float AccelerateTime = 0.15f;

  private:
    float _targetIntensity = 1.0f;
    float _lastIntensity = 1.0f;
    float _timePassed = 0.0f;
    Handle<Light> _lt;
};

}  // namespace ws::game
