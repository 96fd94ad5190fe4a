#include "kit/PlayerCamera.h"

#include "engine/GameObject.h"

namespace ws::kit {

std::vector<std::function<void(PlayerCamera&)>> PlayerCamera::onStarted;

void PlayerCamera::Awake() {
    eye_ = transform().localPosition;
}

void PlayerCamera::Start() {
    const auto hooks = onStarted;  // a hook may add another
    for (const auto& hook : hooks)
        if (hook) hook(*this);
}

void PlayerCamera::LateUpdate() {
    // Behind the eye along the view, so the crosshair still points where the body looks.
    transform().localPosition = eye_;
    if (thirdPerson) transform().localPosition += transform().localRotation * thirdPersonOffset;
}

}  // namespace ws::kit
