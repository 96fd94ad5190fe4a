#pragma once
// Dissolves a mesh away: a shader value of its own material runs from 1 down to 0
// on game time and then rests at 0.
#include <memory>

#include "engine/Component.h"

namespace ws {
class Material;
}

namespace ws::game {

class DesolvingSpawner : public Component {
  public:
    void Start() override;
    void Update() override;

    float m_fDestruktionSpeed = 0.1f;
    // The object's own copy of its renderer's material, so other objects that share
    // the material do not dissolve with it.
    std::shared_ptr<Material> m_Mat;
    float m_fTime = 1.0f;
};

}  // namespace ws::game
