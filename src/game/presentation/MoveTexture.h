#pragma once
// Scrolls the main and bump textures of a renderer's material with game time,
// so the herd levels' ground seems to run under the animals.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class MeshRenderer;
}

namespace ws::game {

class MoveTexture : public Component {
  public:
    static Handle<MoveTexture> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    Handle<MeshRenderer> rend;
};

}  // namespace ws::game
