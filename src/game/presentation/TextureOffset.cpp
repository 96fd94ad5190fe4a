#include "game/presentation/TextureOffset.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

Handle<TextureOffset> TextureOffset::instance;

void TextureOffset::Awake() {
    instance = this;
}

void TextureOffset::Start() {
    rend = GetComponent<MeshRenderer>();
}

void TextureOffset::Update() {
    // Time x speed rather than a running sum: a new speed moves the offset at once.
    const float time = Time::TimeSinceStart();
    const Vec2 offset(time * scrollSpeedX, time * scrollSpeedY);
    Material& material = *rend->material;
    material.SetTextureOffset("_WaterNormal", offset);
    material.SetTextureOffset("_Foam", offset);
}

}  // namespace ws::game
