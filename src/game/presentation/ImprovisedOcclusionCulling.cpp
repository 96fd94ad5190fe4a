#include "game/presentation/ImprovisedOcclusionCulling.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"

namespace ws::game {

namespace {
// Whole units towards zero, as the far plane is compared in; a plane set to something
// no int holds (or not a number) counts as the nearest value an int does hold.
int TruncatedUnits(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 2.0e9f;
    if (value >= kLimit) return static_cast<int>(kLimit);
    if (value <= -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(value);
}
}  // namespace

void ImprovisedOcclusionCulling::Start() {
    camera_ = GetComponent<Camera>();
    camera_->farClipPlane = static_cast<float>(defaultFarPlane);
    StartSequence(FarPlaneSequence());
}

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY) {
    // The row's rays share one pass: nothing moves between them, so the camera's
    // placement is checked once a row rather than once a ray.
    const Ray ray = camera_->ViewportPointToRay(Vec3(graphX, graphY, 0.0f), rowPass_);
    if (makeRaysVisible)
        debugRays.push_back({ray.origin, ray.origin + ray.direction * 20.0f, Color{1, 0, 0, 1}});
    RaycastHit hit;
    const PhysicsWorld& world = gameObject().GetRuntime().Physics();
    // A trigger hides nothing: the parked car's zone, taller and wider than the car,
    // would pull the plane in over the field that shows beyond the car.
    if (!world.RaycastInPass(ray, hit, std::numeric_limits<float>::infinity(), 0xFFFFFFFFu,
                             TriggerQuery::Ignore, rowPass_))
        return maxDistance;
    if (hit.distance < static_cast<float>(maxDistance)) return farPlaneBuffer + TruncatedUnits(hit.distance);
    return maxDistance;
}

Sequence ImprovisedOcclusionCulling::FarPlaneSequence() {
    for (;;) {
        debugRays.clear();
        const int threshold = farPlaneBuffer + TruncatedUnits(camera_->farClipPlane);
        bool extend = false;
        int passDistance = minDistance;
        for (const float y : rayGridY) {
            // A row is cast within one frame, with nothing moving between its rays:
            // the world is placed for the first and reused by the rest.
            rowPass_ = gameObject().GetRuntime().Physics().NextPass();
            for (const float x : rayGridX) {
                const int sample = CastOcclusionRay(x, y);
                if (sample >= threshold) {
                    passDistance = sample;
                    extend = true;
                    break;
                }
            }
            rowPass_ = 0;
            if (extend) break;
            co_await NextFrame();
        }
        Camera& camera = *camera_;
        if (extend) {
            camera.farClipPlane = static_cast<float>(passDistance);
        } else {
            camera.farClipPlane -= static_cast<float>(rateOfReceding);
            if (camera.farClipPlane < static_cast<float>(minDistance))
                camera.farClipPlane = static_cast<float>(minDistance);
        }
    }
}

}  // namespace ws::game
