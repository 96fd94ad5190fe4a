#include "engine/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace ws {

BlobShadow& BlobShadow::Add(GameObject& object, float width, float length) {
    // Also catches a size that is not a number: every comparison with one is false.
    if (!(width > 0.0f) || !(length > 0.0f) || !std::isfinite(width) || !std::isfinite(length))
        throw std::invalid_argument("Blob shadow of \"" + object.name +
                                    "\" needs a width and length above 0, not " + std::to_string(width) +
                                    " x " + std::to_string(length));
    auto& shadow = object.AddComponent<BlobShadow>();
    shadow.radius = width * 0.5f * kMargin;
    shadow.elongation = std::clamp(length / width, kMinElongation, kMaxElongation);
    return shadow;
}

float BlobShadow::FadeAt(float height) const {
    if (!(fadeHeight > 0.0f)) return height > 0.0f ? 0.0f : 1.0f;
    const float t = std::clamp(height / fadeHeight, 0.0f, 1.0f);
    // Quick at first: a leap's height shows at once in a paler patch.
    return (1.0f - t) * (1.0f - t);
}

float BlobShadow::ScaleAt(float height) const {
    if (!(fadeHeight > 0.0f)) return 1.0f;
    return 1.0f - 0.4f * std::clamp(height / fadeHeight, 0.0f, 1.0f);
}

bool BlobShadow::Lying() const {
    for (const GameObject* at = &gameObject(); at; at = at->Parent())
        if (const PoseMap* map = at->GetComponent<PoseMap>()) return map->Current() == Pose::Dead;
    return false;
}

bool BlobShadow::Footprint(const PhysicsWorld& physics, BlobFootprint& out) const {
    const Transform& placed = transform();
    const Vec3 position = offset == Vec3(0.0f) ? placed.Position() : placed.TransformPoint(offset);
    Vec3 normal(0.0f, 1.0f, 0.0f);
    const float ground = physics.GroundHeight(position.x, position.z, position.y, &normal);
    const float height = position.y - ground;
    if (!std::isfinite(height)) return false;  // an object flung to no place casts nothing
    const float fade = FadeAt(height);
    out.strength = std::clamp(strength, 0.0f, 1.0f) * fade;
    if (out.strength <= 0.0f) return false;
    if (!(glm::length(normal) > 0.0f)) normal = Vec3(0.0f, 1.0f, 0.0f);
    normal = glm::normalize(normal);

    const float size = std::max(radius, 0.0f) * placed.LossyScaleMax() * ScaleAt(height);
    float width = size;
    const float length = size * std::clamp(elongation, kMinElongation, kMaxElongation);
    if (Lying()) width = std::min(width * std::max(lyingSpread, 1.0f), std::max(length, width));
    if (!(width > 0.0f)) return false;

    // The object's forward laid into the ground's plane; straight up or down it
    // has no direction there, and any will do for a round patch.
    Vec3 forward = placed.Forward();
    forward -= normal * glm::dot(forward, normal);
    if (glm::length(forward) < 1e-4f) forward = std::abs(normal.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    forward = glm::normalize(forward - normal * glm::dot(forward, normal));
    const Vec3 side = glm::normalize(glm::cross(normal, forward));

    out.normal = normal;
    out.center = Vec3(position.x, ground + kLift, position.z);
    out.across = side * width;
    out.along = forward * length;
    out.extent = std::sqrt(width * width + length * length);
    // Each corner on the ground under it, so a patch over a rise or a hollow is not
    // sunk into the one nor left hanging over the other.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 corner = out.center + out.across * signs[i][0] + out.along * signs[i][1];
        const float below = physics.GroundHeight(corner.x, corner.z, corner.y - kLift, nullptr);
        corner.y = below + kLift;
        out.corners[i] = corner;
    }
    return true;
}

}  // namespace ws
