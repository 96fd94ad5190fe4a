/*
 * Holds the aim as a yaw and a pitch and rebuilds the local rotations from them whenever something
 * changes. Look input, SetAngles, Kick and SetSway each alter their own value and end in Apply,
 * which adds recoil and sway only while writing the rotation, so neither builds up in the held
 * aim. Start takes the yaw from the placed body first, since Apply overwrites whatever rotation
 * was there.
 */
#include "kit/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/KitRules.h"

namespace ws::kit {

void MouseLook::Start() {
    // From the forward vector: Euler decompositions of a half turn come back as (180, 0, 180).
    const GameObject* turned = body.TryGet();
    const Quat local = turned ? turned->transform.localRotation : transform().localRotation;
    const Vec3 forward = local * Vec3(0.0f, 0.0f, 1.0f);
    yaw = glm::degrees(std::atan2(forward.x, forward.z));
    Apply();
}

void MouseLook::Update() {
    Runtime& runtime = gameObject().GetRuntime();
    // Cursor capture and sensitivity are refreshed before the pause check, so pausing frees the
    // mouse at once.
    runtime.Input().cursorLocked = Time::TimeScale() > 0.0f;
    // A player who never chose a sensitivity looks as the first run would.
    sensitivity = Rules(runtime).LookSensitivity().value_or(kDefaultSensitivity);
    if (Time::TimeScale() <= 0.0f) return;
    // Exponential decay gives the same settling at any frame rate: with 0.08 seconds, a 1 degree
    // kick is about 0.37 after 0.08 seconds and 0.14 after 0.16.
    recoil_ *= std::exp(-Time::DeltaTime() / std::max(recoilSettleSeconds, 0.001f));
    if (recoil_ < 0.001f) recoil_ = 0.0f;
    const DesktopState& desktop = runtime.Application().desktop;
    const float scopedScale = zoomScale < 1.0f ? desktop.scopedLookScale : 1.0f;
    const float scale = degreesPerUnit * sensitivity * zoomScale * scopedScale;
    yaw += Input::GetAxis("Mouse X") * scale;
    pitch -= Input::GetAxis("Mouse Y") * scale * (desktop.invertLook ? -1.0f : 1.0f);
    pitch = std::clamp(pitch, minPitch, maxPitch);
    Apply();
}

void MouseLook::Kick(float degrees) {
    recoil_ += degrees * zoomScale;
    Apply();
}

void MouseLook::SetSway(Vec2 degrees) {
    if (degrees == sway_) return;
    sway_ = degrees;
    Apply();
}

void MouseLook::SetAngles(float newYaw, float newPitch) {
    yaw = newYaw;
    pitch = std::clamp(newPitch, minPitch, maxPitch);
    Apply();
}

Vec2 MouseLook::AnglesTowards(const Vec3& worldPoint) const {
    // Angles are local to the turned body's parent, so a rotated rig still aims true.
    const GameObject* turned = body.TryGet();
    const Transform* parent = turned ? turned->transform.Parent() : transform().Parent();
    const Quat parentRotation = parent ? parent->Rotation() : Quat(1, 0, 0, 0);
    Vec3 direction = worldPoint - transform().Position();
    if (glm::length(direction) < 1e-5f) return Vec2(yaw, pitch);
    direction = glm::inverse(parentRotation) * glm::normalize(direction);
    const float wantedYaw = glm::degrees(std::atan2(direction.x, direction.z));
    // Positive pitch looks down, hence the sign: a direction with y 0.5 gives -30.
    const float wantedPitch = -glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f)));
    // Apply adds the sway again, so taking it off here lands the view on the point.
    return Vec2(wantedYaw, wantedPitch) - sway_;
}

void MouseLook::Apply() {
    const float turnedYaw = yaw + sway_.x, turnedPitch = pitch + sway_.y - recoil_;
    if (GameObject* turned = body.TryGet(); turned && turned != &gameObject()) {
        turned->transform.localRotation = EulerDegrees(Vec3(0.0f, turnedYaw, 0.0f));
        transform().localRotation = EulerDegrees(Vec3(turnedPitch, 0.0f, 0.0f));
    } else {
        // The pitch turns first and the yaw then goes round the vertical, which keeps the horizon
        // level.
        transform().localRotation =
            EulerDegrees(Vec3(0.0f, turnedYaw, 0.0f)) * EulerDegrees(Vec3(turnedPitch, 0.0f, 0.0f));
    }
}

}  // namespace ws::kit
