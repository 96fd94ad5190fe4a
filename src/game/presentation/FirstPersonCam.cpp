/*
 * Update adds the look axes to a running yaw and pitch and rebuilds the whole rotation from them,
 * with roll zero.
 */
#include "game/presentation/FirstPersonCam.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace ws::game {

void FirstPersonCam::Update() {
    yaw += speedH * Input::GetAxis("Mouse X");
    pitch -= speedV * Input::GetAxis("Mouse Y");
    transform().SetRotation(EulerDegrees(Vec3(pitch, yaw, 0.0f)));
}

}  // namespace ws::game
