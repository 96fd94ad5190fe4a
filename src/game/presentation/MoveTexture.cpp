#include "game/presentation/MoveTexture.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

Handle<MoveTexture> MoveTexture::instance;

void MoveTexture::Awake() {
    instance = this;
}

void MoveTexture::Start() {
    if (!rend) rend = GetComponent<MeshRenderer>();
}

void MoveTexture::Update() {
    // The offset is time x speed, not a running sum: a speed eased to 0 brings the ground back.
    const float time = Time::TimeSinceStart();
    const Vec2 offset(time * scrollSpeedX, time * scrollSpeedY);
    Material& material = *rend->material;
    material.SetTextureOffset("_MainTex", offset);
    material.SetTextureOffset("_BumpMap", offset);
}

}  // namespace ws::game
