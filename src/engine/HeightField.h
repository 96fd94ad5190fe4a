#pragma once
// A grid of ground heights: `columns` x `rows` samples `spacing` apart from `origin`
// (the sample of column 0, row 0) along +X and +Z. Each cell is two triangles split
// from its (0, 0) corner to its (1, 1) corner, and every query answers on those
// triangles, so what is drawn, what is walked on and what a shot meets agree.
#include <vector>

#include "engine/Math.h"
#include "engine/Rendering.h"

namespace ws {

class HeightField {
  public:
    // Throws std::invalid_argument for fewer than 2 x 2 samples, a spacing that is not
    // a positive number, a sample count that is not columns x rows, or a height or
    // origin that is not finite.
    HeightField(int columns, int rows, float spacing, Vec2 origin, std::vector<float> heights);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    float Spacing() const { return spacing_; }
    Vec2 Origin() const { return origin_; }
    float Sample(int column, int row) const;
    float MinHeight() const { return minHeight_; }
    float MaxHeight() const { return maxHeight_; }
    Vec2 Size() const;

    bool Contains(float x, float z) const;
    // On the cell's triangles; outside the grid, the nearest edge's height.
    float HeightAt(float x, float z) const;
    // The upward normal of the triangle under (x, z).
    Vec3 NormalAt(float x, float z) const;
    // The first crossing of the ray with the surface raised by `lift` (a sphere cast's
    // radius) within maxDistance. The ray's direction must be of unit length.
    bool Raycast(const Ray& ray, float maxDistance, float lift, float& distance, Vec3& normal) const;

  private:
    bool CellHit(int column, int row, const Ray& ray, float lift, float maxDistance, float& distance,
                 Vec3& normal) const;

    int columns_;
    int rows_;
    float spacing_;
    Vec2 origin_;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

}  // namespace ws
