/*
 * Walks the player, steps the scope and lets the aim drift, once a frame. Update first takes over
 * a changed field-of-view setting, then moves the player, and passes on whether he ran, since the
 * drift takes that into account. Zoom keys, a new weapon's glass and a changed setting all end in
 * SetScoped while the scope is up, which hands the step in use to the look and the camera.
 */
#include "kit/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "kit/MouseLook.h"
#include "kit/ScopeSteps.h"

namespace ws::kit {

Handle<PlayerController> PlayerController::instance;

void PlayerController::Awake() {
    instance = Handle<PlayerController>(this);
}

void PlayerController::Update() {
    FollowFieldOfViewSetting();
    const float dt = Time::DeltaTime();
    // With no time passed he neither moves nor counts as running, whatever keys are held.
    const bool ran = dt > 0.0f && Walk(dt);
    if (Time::TimeScale() > 0.0f && scoped_) ReadZoomInput();
    Sway(dt, ran);
}

void PlayerController::FollowFieldOfViewSetting() {
    const float wanted = gameObject().GetRuntime().Application().desktop.fieldOfView;
    // Zero or less leaves the present view alone, and an unchanged setting must not reapply it
    // every frame.
    if (wanted <= 0.0f || wanted == normalFieldOfView) return;
    normalFieldOfView = wanted;
    SetScoped(scoped_);  // the look's scoped speed and the open view follow at once
}

void PlayerController::Sway(float dt, bool ran) {
    sway.Advance(dt, {scoped_, crouched, ran, holdBreath || Input::GetAction(InputAction::SteadyBreath)});
    if (MouseLook* turning = look.TryGet()) turning->SetSway(sway.Offset());
    if (!sway.TakeHeartbeat()) return;
    ++heartbeats;
    if (GameObject* gun = weaponObject.TryGet())
        if (auto* source = gun->GetComponent<AudioSource>()) source->PlayOneShot(heartbeatClip);
}

void PlayerController::ReadZoomInput() {
    if (Input::GetActionDown(InputAction::ZoomIn)) StepZoom(1);
    if (Input::GetActionDown(InputAction::ZoomOut)) StepZoom(-1);
    // Steps up, or from the top back by the whole index: with three steps, index 2 moves by -2 to
    // 0.
    if (Input::GetActionDown(InputAction::ZoomStep))
        StepZoom(zoomStep_ + 1 < ZoomStepCount() ? 1 : -zoomStep_);
}

void PlayerController::UseScope(const WeaponStats& stats) {
    scopeSteps = stats.scopeSteps.empty() ? std::vector<float>{stats.scopedFieldOfView} : stats.scopeSteps;
    sway.weaponDegrees = stats.swayDegrees * swayScale;
    reticle = stats.reticle;
    zoomStep_ = 0;
    // Loads the lowest step's field of view and, with the scope up, also sends the new reticle to
    // the camera, so the reticle must be set before this.
    StepZoom(0);
}

void PlayerController::StepZoom(int by) {
    // With no steps the upper bound below would be -1, which std::clamp does not allow.
    if (scopeSteps.empty()) return;
    zoomStep_ = std::clamp(zoomStep_ + by, 0, ZoomStepCount() - 1);
    scopedFieldOfView = scopeSteps[static_cast<std::size_t>(zoomStep_)];
    if (scoped_) SetScoped(true);
}

float PlayerController::Magnification() const {
    return ScopeSteps::Magnification(normalFieldOfView, scopedFieldOfView);
}

bool PlayerController::Walk(float dt) {
    Vec3 wish(0.0f);
    if (Input::GetAction(InputAction::WalkForward)) wish.z += 1.0f;
    if (Input::GetAction(InputAction::WalkBack)) wish.z -= 1.0f;
    if (Input::GetAction(InputAction::WalkRight)) wish.x += 1.0f;
    if (Input::GetAction(InputAction::WalkLeft)) wish.x -= 1.0f;
    // Opposite keys cancel to zero, which cannot be normalised below.
    if (glm::length(wish) < 0.01f) return false;
    const float yaw = look ? glm::radians(look->Yaw()) : glm::radians(transform().EulerAngles().y);
    const Transform* parent = transform().Parent();
    const Quat parentRotation = parent ? parent->Rotation() : Quat(1, 0, 0, 0);
    const Vec3 forward = parentRotation * Vec3(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right = parentRotation * Vec3(std::cos(yaw), 0.0f, -std::sin(yaw));
    // Forward and right together are 1.41 long; normalising keeps the diagonal as fast as straight
    // ahead.
    Vec3 move = glm::normalize(forward * wish.z + right * wish.x);
    move.y = 0.0f;
    // Through the scope the same key may hold the breath instead.
    const bool running = Input::GetAction(InputAction::Run) && !scoped_;
    const float speed = running ? runSpeed : walkSpeed;
    Vec3 position = transform().Position() + move * speed * dt;
    position.y = Physics::GroundHeight(position.x, position.z, groundHeight);
    transform().SetPosition(position);
    return running;
}

float PlayerController::ScopedLookScale() const {
    // The same mouse travel moves the picture as far across the screen zoomed as not.
    const float normal = std::tan(glm::radians(std::clamp(normalFieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float zoomed = std::tan(glm::radians(std::clamp(scopedFieldOfView, 1.0f, 179.0f)) * 0.5f);
    // With 60 degrees open and 15 scoped this is 0.132 / 0.577, so the look turns at about 0.23 of
    // its speed.
    return normal > 0.0f ? zoomed / normal : 1.0f;
}

// Calling it again with the same value refreshes the view after a step or setting changed.
void PlayerController::SetScoped(bool scoped) {
    scoped_ = scoped;
    if (MouseLook* turning = look.TryGet()) turning->zoomScale = scoped ? ScopedLookScale() : 1.0f;
    if (GameObject* hip = crosshair.TryGet()) hip->SetActive(!scoped);
    if (Camera* camera = playerCamera.TryGet()) {
        camera->fieldOfView = scoped ? scopedFieldOfView : normalFieldOfView;
        camera->scopeMask = scoped;
        camera->scopeReticle = static_cast<int>(reticle);
    }
}

}  // namespace ws::kit
