#pragma once
// The ground of a landscape as physics sees it: shots and sight rays stop on it, and
// animals and the player ask it how high the ground is where they stand. The field
// is placed by the object's position only (a landscape is never turned or scaled).
// It takes no part in contacts: everything stands on it, and nothing is to be told so.
#include <memory>

#include "engine/HeightField.h"
#include "engine/Physics.h"

namespace ws {

class TerrainCollider : public Collider {
  public:
    std::shared_ptr<const HeightField> field;

    bool IntersectRay(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& world) const override;
    Vec4 LocalBounds() const final;
    bool TakesContacts() const override { return false; }
    bool CarriesWalkers() const override { return true; }
    bool GroundAt(float x, float z, float& height, Vec3& normal) const override;

  protected:
    ShapeParams Params() const override;
    void ComputeShape(ColliderShape& out) const override;
};

}  // namespace ws
