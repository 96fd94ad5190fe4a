#pragma once
// Position, rotation and scale of a game object relative to its parent.
#include <cstdint>

#include "engine/Math.h"

namespace ws {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    // Kept between calls and worked out again only when this transform's local
    // values, its parent or anything up the chain changed since the last call.
    const Mat4& LocalToWorld() const { return Refresh(0); }
    // The same, inside one run of queries (see WorldVersion).
    const Mat4& LocalToWorld(std::uint64_t pass) const { return Refresh(pass); }
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    // Changes each time LocalToWorld is worked out again, so a value derived from
    // the world placement can be kept until this moves on.
    // A non-zero pass names a run of queries during which no transform changes (one
    // physics query): a transform checked in it is not checked again, so colliders
    // that share a parent chain check it once.
    std::uint64_t WorldVersion(std::uint64_t pass = 0) const {
        Refresh(pass);
        return version_;
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerDegrees(degrees); }
    // Largest axis of the accumulated scale; collider sizes use it. Kept with the matrix.
    float LossyScaleMax() const {
        Refresh(0);
        return lossyScaleMax_;
    }
    float LossyScaleMax(std::uint64_t pass) const {
        Refresh(pass);
        return lossyScaleMax_;
    }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
    void Translate(const Vec3& world) { SetPosition(Position() + world); }
    void Rotate(const Vec3& localEulerDegrees) {
        localRotation = localRotation * EulerDegrees(localEulerDegrees);
    }

  private:
    const Mat4& Refresh(std::uint64_t pass) const;
    bool ChainCurrent(std::uint64_t pass) const;
    const Mat4& Recompute(std::uint64_t pass) const;

    // The locals are plain fields the game writes directly, so the cached matrix
    // remembers the values it came from and which parent (by address and id, so a
    // new object at a freed address is not mistaken for the old one) at which of
    // its own recomputations.
    mutable Mat4 world_{1.0f};
    mutable float lossyScaleMax_ = 1.0f;
    mutable Vec3 cachedPosition_{0.0f};
    mutable Quat cachedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 cachedScale_{1.0f};
    mutable const Transform* cachedParent_ = nullptr;
    mutable std::uint64_t cachedParentId_ = 0;
    mutable std::uint64_t cachedParentVersion_ = 0;
    mutable std::uint64_t version_ = 0;  // recomputations so far; 0: nothing cached
    mutable std::uint64_t checkedPass_ = 0;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t positionVersion_ = 0;  // the version they were worked out at
    mutable std::uint64_t rotationVersion_ = 0;
    GameObject& owner_;
};

}  // namespace ws
