/*
 * Turns camera state into the main view, the drawing order and world-space rays. Lookups go
 * through the current runtime, so one must exist before any call except a perspective or
 * orthographic ray's pose step. Rays combine a cached pose and half-view tangent with the aspect,
 * which is read afresh each time and so follows window resizes.
 */
#include "engine/Rendering.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {

RenderSettingsState& RenderSettings() {
    return Runtime::Current().RenderSettings();
}

Camera* Camera::Main() {
    for (GameObject* object : Runtime::Current().FindAllWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsEnabled()) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> cameras = Runtime::Current().FindComponents<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::Aspect() const {
    const Vec2 size = Runtime::Current().RenderSettings().screenSize;
    const float w = size.x * rect.width, h = size.y * rect.height;
    // An empty view gets 16:9 rather than a division by zero; half the width of 1280x720 gives
    // 640/720, about 0.89.
    return h > 0.0f && w > 0.0f ? w / h : 16.0f / 9.0f;
}

Ray Camera::ViewportPointToRay(const Vec3& viewportPoint, std::uint64_t pass) const {
    const Transform& t = transform();
    const std::uint64_t version = t.WorldVersion(pass);
    // The address is checked too, since a version number alone does not tell which transform it
    // came from.
    if (version != poseVersion_ || poseOf_ != &t) {
        posePosition_ = t.Position();
        poseRotation_ = t.Rotation();
        poseVersion_ = version;
        poseOf_ = &t;
    }
    const float ndcX = viewportPoint.x * 2.0f - 1.0f;
    const float ndcY = viewportPoint.y * 2.0f - 1.0f;
    if (orthographic) {
        // Orthographic rays are parallel, so the viewport point shifts the origin: size 5 at 16:9
        // puts the right edge about 8.89 units out.
        const Vec3 offset = poseRotation_ * Vec3(1, 0, 0) * (ndcX * orthographicSize * Aspect()) +
                            poseRotation_ * Vec3(0, 1, 0) * (ndcY * orthographicSize);
        return {posePosition_ + offset, poseRotation_ * Vec3(0, 0, 1)};
    }
    const auto fovBits = std::bit_cast<std::uint32_t>(fieldOfView);
    // The flag is needed because the initial zero bits equal those of a 0.0f field of view.
    if (!tanKnown_ || fovBits != tanOfBits_) {
        tanHalfFov_ = std::tan(glm::radians(fieldOfView) * 0.5f);
        tanOfBits_ = fovBits;
        tanKnown_ = true;
    }
    // At 60 degrees the top centre gives (0, 0.577, 1) before rotation.
    const Vec3 local(ndcX * tanHalfFov_ * Aspect(), ndcY * tanHalfFov_, 1.0f);
    return {posePosition_, glm::normalize(poseRotation_ * local)};
}

}  // namespace ws
