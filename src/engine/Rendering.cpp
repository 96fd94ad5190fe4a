#include "engine/Rendering.h"

#include <algorithm>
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
    return h > 0.0f && w > 0.0f ? w / h : 16.0f / 9.0f;
}

Ray Camera::ViewportPointToRay(const Vec3& viewportPoint) const {
    const Transform& t = transform();
    const float ndcX = viewportPoint.x * 2.0f - 1.0f;
    const float ndcY = viewportPoint.y * 2.0f - 1.0f;
    if (orthographic) {
        const Vec3 offset =
            t.Right() * (ndcX * orthographicSize * Aspect()) + t.Up() * (ndcY * orthographicSize);
        return {t.Position() + offset, t.Forward()};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    return {t.Position(), glm::normalize(t.TransformDirection(local))};
}

}  // namespace ws
