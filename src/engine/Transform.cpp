#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace ws {

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * local : local;
}

// Points go through each level's scale, rotation and offset in turn: exact, and
// far cheaper than building the matrices, which shots and sight rays ask for a lot.
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 point = local;
    for (const Transform* at = this; at; at = at->Parent())
        point = at->localPosition + at->localRotation * (at->localScale * point);
    return point;
}

// The root's inverse goes first, then each level down to this one.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Transform* parent = Parent();
    Vec3 point = parent ? parent->InverseTransformPoint(world) : world;
    point = glm::inverse(localRotation) * (point - localPosition);
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = localScale[axis] != 0.0f ? point[axis] / localScale[axis] : 0.0f;
    return point;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    Quat rotation = localRotation;
    for (const Transform* at = Parent(); at; at = at->Parent()) rotation = at->localRotation * rotation;
    return rotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = Parent();
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

float Transform::LossyScaleMax() const {
    const Transform* parent = Parent();
    const float own = glm::max(glm::abs(localScale.x), glm::max(glm::abs(localScale.y), glm::abs(localScale.z)));
    return parent ? parent->LossyScaleMax() * own : own;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 direction = worldTarget - Position();
    if (glm::length(direction) < 1e-6f) return;
    const Vec3 forward = glm::normalize(direction);
    Vec3 safeUp = up;
    if (glm::abs(glm::dot(forward, glm::normalize(up))) > 0.999f) safeUp = Vec3(0, 0, 1);
    // Our forward is +Z; quatLookAtLH looks down +Z.
    SetRotation(glm::quatLookAtLH(forward, safeUp));
}

}  // namespace ws
