#include "game/presentation/ImprovisedOcclusionCulling.h"

#include <algorithm>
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

// The largest float below a whole number of units: a cast that far finds exactly
// the hits nearer than it.
float LargestFloatBelow(double units) {
    float limit = static_cast<float>(units);
    while (static_cast<double>(limit) >= units)
        limit = std::nextafter(limit, -std::numeric_limits<float>::infinity());
    return limit;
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

// A sample is maxDistance, or the buffer plus the whole units of a hit short of
// maxDistance. With the plane at P whole units the threshold is buffer + P, so a
// hit reaches it exactly when it lies at P units or beyond.
bool ImprovisedOcclusionCulling::PassCanExtend(int threshold, int planeUnits) const {
    if (makeRaysVisible || maxDistance >= threshold) return true;
    return static_cast<double>(static_cast<float>(maxDistance)) > static_cast<double>(planeUnits);
}

std::optional<int> ImprovisedOcclusionCulling::SampleReaching(float graphX, float graphY, int threshold,
                                                              int planeUnits) {
    // The debug view shows every ray as it is cast.
    if (makeRaysVisible) {
        const int sample = CastOcclusionRay(graphX, graphY);
        return sample >= threshold ? std::optional<int>(sample) : std::nullopt;
    }
    if (!ReachesPlane(camera_->ViewportPointToRay(Vec3(graphX, graphY, 0.0f), rowPass_), threshold,
                      planeUnits))
        return std::nullopt;
    return CastOcclusionRay(graphX, graphY);
}

bool ImprovisedOcclusionCulling::ReachesPlane(const Ray& ray, int threshold, int planeUnits) const {
    const PhysicsWorld& world = gameObject().GetRuntime().Physics();
    RaycastHit hit;
    const double beyond = static_cast<float>(maxDistance);  // a hit this far counts as nothing hit
    if (maxDistance >= threshold) {
        // Reached, unless something stands nearer than both the plane and maxDistance.
        const double blocking = std::min(beyond, static_cast<double>(planeUnits));
        if (blocking <= 0.0) return true;
        return !world.RaycastInPass(ray, hit, LargestFloatBelow(blocking), 0xFFFFFFFFu, TriggerQuery::Ignore,
                                    rowPass_);
    }
    // Only a hit short of maxDistance, at or beyond the plane, reaches it.
    if (beyond <= 0.0) return false;
    return world.RaycastInPass(ray, hit, LargestFloatBelow(beyond), 0xFFFFFFFFu, TriggerQuery::Ignore,
                               rowPass_) &&
           static_cast<double>(hit.distance) >= static_cast<double>(planeUnits);
}

Sequence ImprovisedOcclusionCulling::FarPlaneSequence() {
    for (;;) {
        debugRays.clear();
        const int planeUnits = TruncatedUnits(camera_->farClipPlane);
        const int threshold = farPlaneBuffer + planeUnits;
        // With the plane at its farthest no sample reaches the threshold, whatever
        // stands in view: such a pass waits out its rows and recedes without a ray.
        const bool canExtend = PassCanExtend(threshold, planeUnits);
        bool extend = false;
        int passDistance = minDistance;
        for (const float y : rayGridY) {
            // A row is cast within one frame, with nothing moving between its rays:
            // the world is placed for the first and reused by the rest.
            if (canExtend) {
                rowPass_ = gameObject().GetRuntime().Physics().NextPass();
                for (const float x : rayGridX) {
                    // Most rays need only say whether they see past the plane; the one
                    // that does is cast in full for the distance it pushes the plane to.
                    if (const std::optional<int> sample = SampleReaching(x, y, threshold, planeUnits)) {
                        passDistance = *sample;
                        extend = true;
                        break;
                    }
                }
                rowPass_ = 0;
            }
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
