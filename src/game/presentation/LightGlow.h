#pragma once
// Makes a lamp's glass follow its light: the glowing part brightens and dims with
// the light's intensity and goes dull when the light is switched off.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Light;
class MeshRenderer;
}  // namespace ws

namespace ws::game {

class LightGlow : public Component {
  public:
    static constexpr float kDullFactor = 0.25f;

    void LateUpdate() override;

    Handle<Light> source;
    Handle<MeshRenderer> glow;
    Color lit{1.0f, 0.8f, 0.45f, 1.0f};
};

}  // namespace ws::game
