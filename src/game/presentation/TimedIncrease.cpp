#include "game/presentation/TimedIncrease.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

void TimedIncrease::Start() {
    // An animal's body is a plain mesh renderer here; its material is the one that dissolves.
    m_Mat = GetComponent<MeshRenderer>()->material;
}

void TimedIncrease::Update() {
    m_fTime -= Time::DeltaTime() * m_fDestruktionSpeed;
    if (m_fTime > 0.0f) {
        if (!m_Mat) throw MissingReferenceError("TimedIncrease.m_Mat is not set");
        m_Mat->SetFloat("_TimeOffs", m_fTime);
        return;
    }
    m_fTime = 0.0f;
    GetComponent<TimedIncrease>()->SetEnabled(false);
}

}  // namespace ws::game
