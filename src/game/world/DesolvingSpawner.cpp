#include "game/world/DesolvingSpawner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

void DesolvingSpawner::Start() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->material) {
        Log::Error("DesolvingSpawner on " + gameObject().name + " has no mesh renderer with a material");
        return;
    }
    m_Mat = std::make_shared<Material>(*renderer->material);
    renderer->material = m_Mat;
}

void DesolvingSpawner::Update() {
    m_fTime = m_fTime - Time::DeltaTime() * m_fDestruktionSpeed;
    if (m_fTime <= 0.0f) m_fTime = 0.0f;
    // Written every frame, also once at rest, as the shader may be shared with effects that reset it.
    if (m_Mat) m_Mat->SetFloat("_TimeOffs", m_fTime);
}

}  // namespace ws::game
