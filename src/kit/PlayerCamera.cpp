#include "kit/PlayerCamera.h"

#include "engine/GameObject.h"
#include "kit/KitRules.h"

namespace ws::kit {

void PlayerCamera::Awake() {
    eye_ = transform().localPosition;
}

void PlayerCamera::Start() {
    Rules(gameObject().GetRuntime()).PlayerCameraStarted(*this);
}

void PlayerCamera::LateUpdate() {
    // Behind the eye along the view, so the crosshair still points where the body looks.
    transform().localPosition = eye_;
    if (thirdPerson) transform().localPosition += transform().localRotation * thirdPersonOffset;
}

}  // namespace ws::kit
