#pragma once
// Dissolves a corpse: the material's "_TimeOffs" runs down from 1 with game time
// and the component switches itself off before it would reach 0, so the material
// keeps its last value above 0.
#include <memory>

#include "engine/Component.h"

namespace ws {
class Material;
}

namespace ws::game {

class TimedIncrease : public Component {
  public:
    void Start() override;
    void Update() override;

    float m_fDestruktionSpeed = 0.1f;
    std::shared_ptr<Material> m_Mat;
    float m_fTime = 1.0f;
};

}  // namespace ws::game
