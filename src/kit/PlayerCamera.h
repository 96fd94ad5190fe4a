#pragma once
// The player camera's view mode: first person at the eye, or third person behind
// and above it. The game's rules add their own start-up steps (switching to first
// person after a moment, pointing the mini-map at the camera).
#include "engine/Component.h"
#include "engine/Math.h"

namespace ws::kit {

class PlayerCamera : public Component {
  public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void SetThirdPerson(bool on) { thirdPerson = on; }
    bool IsThirdPerson() const { return thirdPerson; }

    bool thirdPerson = false;
    Vec3 thirdPersonOffset{0.0f, 0.6f, -3.0f};

  private:
    Vec3 eye_{0.0f};
};

}  // namespace ws::kit
