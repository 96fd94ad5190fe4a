#include "engine/Transform.h"

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace ws {

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

namespace {
// Translation x rotation x scale written out: each rotation column times its scale,
// the position as the last column. The same products as multiplying the three
// matrices, without the terms that are zero in them (a zero's sign may differ).
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Mat4 m(0.0f);
    for (int i = 0; i < 3; ++i) m[i] = Vec4(r[i] * scale[i], 0.0f);
    m[3] = Vec4(position, 1.0f);
    return m;
}

// Bits, not values: a -0 for a 0 or a NaN written again still counts as a change.
bool SameLocals(const Vec3& position, const Quat& rotation, const Vec3& scale, const Vec3& cachedPosition,
                const Quat& cachedRotation, const Vec3& cachedScale) {
    return (BitsDiffer(position, cachedPosition) | BitsDiffer(rotation, cachedRotation) |
            BitsDiffer(scale, cachedScale)) == 0;
}
}  // namespace

// Most asks find nothing changed anywhere up the chain: that is told by one walk up
// comparing each level with what it was cached against, without the recursion and
// without touching any matrix. Any difference leaves it to the full refresh below.
bool Transform::ChainCurrent(std::uint64_t pass) const {
    const Transform* at = this;
    while (at) {
        if (pass != 0 && at->checkedPass_ == pass) break;
        const GameObject* parentObject = at->owner_.Parent();
        const Transform* parent = parentObject ? &parentObject->transform : nullptr;
        if (at->version_ == 0 || at->cachedParent_ != parent ||
            !SameLocals(at->localPosition, at->localRotation, at->localScale, at->cachedPosition_,
                        at->cachedRotation_, at->cachedScale_))
            return false;
        if (parent && (at->cachedParentId_ != parentObject->InstanceId() ||
                       at->cachedParentVersion_ != parent->version_))
            return false;
        at = parent;
    }
    if (pass != 0)
        for (const Transform* marked = this; marked != at; marked = marked->Parent())
            marked->checkedPass_ = pass;
    return true;
}

const Mat4& Transform::Refresh(std::uint64_t pass) const {
    if (pass != 0 && checkedPass_ == pass) return world_;
    if (ChainCurrent(pass)) return world_;
    return Recompute(pass);
}

const Mat4& Transform::Recompute(std::uint64_t pass) const {
    if (pass != 0 && checkedPass_ == pass) return world_;
    const GameObject* parentObject = owner_.Parent();
    const Transform* parent = parentObject ? &parentObject->transform : nullptr;
    // The parent first: its own check may recompute it, which this one must see.
    const Mat4* parentWorld = parent ? &parent->Recompute(pass) : nullptr;
    const std::uint64_t parentId = parentObject ? parentObject->InstanceId() : 0;
    const std::uint64_t parentVersion = parent ? parent->version_ : 0;
    if (version_ != 0 && cachedParent_ == parent && cachedParentId_ == parentId &&
        cachedParentVersion_ == parentVersion &&
        SameLocals(localPosition, localRotation, localScale, cachedPosition_, cachedRotation_,
                   cachedScale_)) {
        if (pass != 0) checkedPass_ = pass;
        return world_;
    }
    const Mat4 local = Compose(localPosition, localRotation, localScale);
    world_ = parentWorld ? *parentWorld * local : local;
    const float ownScale =
        glm::max(glm::abs(localScale.x), glm::max(glm::abs(localScale.y), glm::abs(localScale.z)));
    lossyScaleMax_ = parent ? parent->lossyScaleMax_ * ownScale : ownScale;
    cachedPosition_ = localPosition;
    cachedRotation_ = localRotation;
    cachedScale_ = localScale;
    cachedParent_ = parent;
    cachedParentId_ = parentId;
    cachedParentVersion_ = parentVersion;
    ++version_;
    if (pass != 0) checkedPass_ = pass;
    return world_;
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

// The world position and rotation are kept with the version they were worked out
// at: while nothing up the chain changed they are the same numbers, and checking the
// chain costs less than working them out. A chain that changed is worked out as
// always, without recomputing the matrix.
Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (!parent) return localPosition;
    const bool current = version_ != 0 && ChainCurrent(0);
    if (current && positionVersion_ == version_) return worldPosition_;
    const Vec3 position = parent->TransformPoint(localPosition);
    if (current) {
        worldPosition_ = position;
        positionVersion_ = version_;
    }
    return position;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    if (!parent) return localRotation;
    const bool current = version_ != 0 && ChainCurrent(0);
    if (current && rotationVersion_ == version_) return worldRotation_;
    Quat rotation = localRotation;
    for (const Transform* at = parent; at; at = at->Parent()) rotation = at->localRotation * rotation;
    if (current) {
        worldRotation_ = rotation;
        rotationVersion_ = version_;
    }
    return rotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = Parent();
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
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
