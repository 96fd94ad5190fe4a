#include "engine/Rendering.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {

RenderSettingsState& RenderSettings() { return Runtime::Current().RenderSettings(); }

Camera* Camera::Main() {
    for (GameObject* object : Runtime::Current().FindAllWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsEnabled()) return camera;
    return nullptr;
}

float Camera::Aspect() const {
    const Vec2 size = Runtime::Current().RenderSettings().screenSize;
    return size.y > 0.0f ? size.x / size.y : 16.0f / 9.0f;
}

Ray Camera::ViewportPointToRay(const Vec3& viewportPoint) const {
    const Transform& t = transform();
    const float ndcX = viewportPoint.x * 2.0f - 1.0f;
    const float ndcY = viewportPoint.y * 2.0f - 1.0f;
    if (orthographic) {
        const Vec3 offset = t.Right() * (ndcX * orthographicSize * Aspect()) + t.Up() * (ndcY * orthographicSize);
        return {t.Position() + offset, t.Forward()};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    return {t.Position(), glm::normalize(t.TransformDirection(local))};
}

}  // namespace ws
