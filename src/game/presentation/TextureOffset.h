#pragma once
// Scrolls a water surface: the normal and foam textures of the renderer on its
// object move with game time, so the water stands still while the game is paused.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class MeshRenderer;
}

namespace ws::game {

class TextureOffset : public Component {
  public:
    static Handle<TextureOffset> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    Handle<MeshRenderer> rend;
};

}  // namespace ws::game
