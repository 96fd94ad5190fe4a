#pragma once
// Drives a glossy material's "_GlossTime" with real time, so the sheen keeps
// sliding over wet rock or lacquer while the game is paused. It wraps back to
// 0.95 after passing 2.5, where the sheen has left the surface.
#include <memory>

#include "engine/Component.h"

namespace ws {
class Material;
}

namespace ws::game {

class GlossTimeScript : public Component {
  public:
    static constexpr float kRate = 0.02f;
    static constexpr float kWrapAbove = 2.5f;
    static constexpr float kWrapTo = 0.95f;

    void Update() override;

    std::shared_ptr<Material> glossMaterial;
    float glossTime = 0.0f;
};

}  // namespace ws::game
