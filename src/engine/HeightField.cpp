/*
 * Answers height, normal and ray queries on a regular grid of samples, treating each cell as two
 * triangles that share a diagonal. Point queries turn world X and Z into a cell and a fraction
 * within it, then pick the triangle by comparing the fractions. Ray queries clip the ray to a
 * bounding box and step from cell to cell in the order the ray meets them, testing both triangles
 * of each. The constructor's checks guarantee at least one cell and finite heights, which the
 * index arithmetic relies on.
 */
#include "engine/HeightField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace ws {

namespace {

// Möller-Trumbore; the triangle is hit from either side.
bool RayTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c, float& t) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane, and the
    // division below would blow up.
    if (std::abs(det) < 1e-9f) return false;
    const float inverse = 1.0f / det;
    const Vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inverse;
    // The small slack lets a ray that meets an edge shared by two triangles count as a hit despite
    // rounding, instead of slipping between them.
    if (u < -1e-6f || u > 1.0f + 1e-6f) return false;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inverse;
    if (v < -1e-6f || u + v > 1.0f + 1e-6f) return false;
    t = glm::dot(e2, q) * inverse;
    // A negative t lies behind the ray's origin. With a unit direction, t is the distance itself.
    return t >= 0.0f;
}

Vec3 UpNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Flipping a downward result frees callers from caring about the winding of the corners.
    return n.y < 0.0f ? -n : n;
}

}  // namespace

HeightField::HeightField(int columns, int rows, float spacing, Vec2 origin, std::vector<float> heights)
    : columns_(columns), rows_(rows), spacing_(spacing), origin_(origin), heights_(std::move(heights)) {
    // With two samples each way, columns_ - 2 and rows_ - 2 are valid cell indices, as the clamps
    // in the queries need.
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field needs at least 2 x 2 samples, got " +
                                    std::to_string(columns) + " x " + std::to_string(rows));
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too.
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        throw std::invalid_argument("height field spacing must be a positive number");
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
        throw std::invalid_argument("height field origin must be finite");
    // The parameter was moved from in the initializer list, so the member is measured. Widening
    // before the multiplication keeps a large grid from overflowing int.
    if (heights_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        throw std::invalid_argument("height field has " + std::to_string(heights_.size()) + " heights for " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + " samples");
    minHeight_ = std::numeric_limits<float>::max();
    maxHeight_ = std::numeric_limits<float>::lowest();
    for (float h : heights_) {
        if (!std::isfinite(h)) throw std::invalid_argument("height field height is not finite");
        minHeight_ = std::min(minHeight_, h);
        maxHeight_ = std::max(maxHeight_, h);
    }
}

float HeightField::Sample(int column, int row) const {
    column = std::clamp(column, 0, columns_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    // Samples are stored row by row: with 4 columns, column 2 of row 1 is at index 1 * 4 + 2 = 6.
    return heights_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(column)];
}

Vec2 HeightField::Size() const {
    // Counts gaps rather than samples: 5 x 3 samples at spacing 2 cover 8 x 4.
    return Vec2(static_cast<float>(columns_ - 1), static_cast<float>(rows_ - 1)) * spacing_;
}

bool HeightField::Contains(float x, float z) const {
    const Vec2 size = Size();
    // origin_ is a Vec2, so its y holds the world Z. All four edges count as inside.
    return x >= origin_.x && z >= origin_.y && x <= origin_.x + size.x && z <= origin_.y + size.y;
}

float HeightField::HeightAt(float x, float z) const {
    const Vec2 size = Size();
    const float gx = std::clamp((x - origin_.x) / spacing_, 0.0f, size.x / spacing_);
    const float gz = std::clamp((z - origin_.y) / spacing_, 0.0f, size.y / spacing_);
    // The far edge belongs to the last cell: with 5 columns, gx = 4 gives i = 3 and fx = 1, not a
    // cell 4 that has no right-hand samples.
    const int i = std::min(static_cast<int>(gx), columns_ - 2);
    const int j = std::min(static_cast<int>(gz), rows_ - 2);
    const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    const float h00 = Sample(i, j), h10 = Sample(i + 1, j), h01 = Sample(i, j + 1),
                h11 = Sample(i + 1, j + 1);
    // Climbs along X first, then along Z. With h00 = 0, h10 = 2, h11 = 6, fx = 0.75 and fz = 0.25
    // the height is 1.5 + 1 = 2.5. On the diagonal both formulas give the same height, so the
    // surface has no step there.
    if (fx >= fz) return h00 + fx * (h10 - h00) + fz * (h11 - h10);
    return h00 + fz * (h01 - h00) + fx * (h11 - h01);
}

Vec3 HeightField::NormalAt(float x, float z) const {
    const Vec2 size = Size();
    const float gx = std::clamp((x - origin_.x) / spacing_, 0.0f, size.x / spacing_);
    const float gz = std::clamp((z - origin_.y) / spacing_, 0.0f, size.y / spacing_);
    const int i = std::min(static_cast<int>(gx), columns_ - 2);
    const int j = std::min(static_cast<int>(gz), rows_ - 2);
    const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    const float x0 = origin_.x + static_cast<float>(i) * spacing_,
                z0 = origin_.y + static_cast<float>(j) * spacing_;
    const Vec3 a(x0, Sample(i, j), z0), c(x0 + spacing_, Sample(i + 1, j + 1), z0 + spacing_);
    // Must split the cell as HeightAt does, or the normal would belong to the other triangle. The
    // normal is constant over a triangle and can jump at its edges.
    if (fx >= fz) return UpNormal(a, Vec3(x0 + spacing_, Sample(i + 1, j), z0), c);
    return UpNormal(a, c, Vec3(x0, Sample(i, j + 1), z0 + spacing_));
}

bool HeightField::CellHit(int i, int j, const Ray& ray, float lift, float maxDistance, float& distance,
                          Vec3& normal) const {
    const float x0 = origin_.x + static_cast<float>(i) * spacing_,
                z0 = origin_.y + static_cast<float>(j) * spacing_;
    // The lift is added straight up to every corner, so it moves the triangles without changing
    // their normals.
    const Vec3 a(x0, Sample(i, j) + lift, z0);
    const Vec3 b(x0 + spacing_, Sample(i + 1, j) + lift, z0);
    const Vec3 c(x0 + spacing_, Sample(i + 1, j + 1) + lift, z0 + spacing_);
    const Vec3 d(x0, Sample(i, j + 1) + lift, z0 + spacing_);
    bool found = false;
    float t = 0.0f;
    if (RayTriangle(ray, a, b, c, t) && t <= maxDistance) {
        distance = t;
        normal = UpNormal(a, b, c);
        found = true;
    }
    // A ray can cross both triangles of a folded cell, so the second replaces the first only when
    // it is nearer. On a miss, distance and normal are left untouched.
    if (RayTriangle(ray, a, c, d, t) && t <= maxDistance && (!found || t < distance)) {
        distance = t;
        normal = UpNormal(a, c, d);
        found = true;
    }
    return found;
}

bool HeightField::Raycast(const Ray& ray, float maxDistance, float lift, float& distance,
                          Vec3& normal) const {
    // Clip the ray to the field's box first, then walk the cells its shadow crosses.
    const Vec2 size = Size();
    // The height range is padded a little so that a perfectly flat field still has a box with some
    // thickness.
    const Vec3 lo(origin_.x, minHeight_ + lift - 1e-3f, origin_.y);
    const Vec3 hi(origin_.x + size.x, maxHeight_ + lift + 1e-3f, origin_.y + size.y);
    float tEnter = 0.0f, tExit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them: it is either between them all
        // along or misses the box.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Used only to choose the first cell; the hit tests keep the original ray, so distances still
    // count from its origin.
    const Vec3 start = ray.origin + ray.direction * tEnter;
    int i = std::clamp(static_cast<int>(std::floor((start.x - origin_.x) / spacing_)), 0, columns_ - 2);
    int j = std::clamp(static_cast<int>(std::floor((start.z - origin_.y) / spacing_)), 0, rows_ - 2);
    const float dx = ray.direction.x, dz = ray.direction.z;
    const int stepI = dx > 0.0f ? 1 : -1, stepJ = dz > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    // Ray length between two crossings of grid lines on this axis: spacing 2 with dx = 0.5 gives
    // 4.
    const float deltaI = std::abs(dx) > 1e-12f ? spacing_ / std::abs(dx) : inf;
    const float deltaJ = std::abs(dz) > 1e-12f ? spacing_ / std::abs(dz) : inf;
    auto boundary = [&](int cell, int step, float o, float d, float originAxis) {
        if (std::abs(d) <= 1e-12f) return inf;
        // Moving up leaves a cell by its far edge, moving down by its near one: from cell 3 at
        // spacing 2 and origin 0, that is 8 or 6.
        const float edge = originAxis + static_cast<float>(cell + (step > 0 ? 1 : 0)) * spacing_;
        return (edge - o) / d;
    };
    float nextI = boundary(i, stepI, ray.origin.x, dx, origin_.x);
    float nextJ = boundary(j, stepJ, ray.origin.z, dz, origin_.y);
    // The walk never turns back on either axis, so it leaves the grid well within this many steps.
    const int maxSteps = columns_ + rows_ + 4;
    for (int n = 0; n < maxSteps; ++n) {
        // Cells come in ray order, so the first hit is the nearest and the walk can stop.
        if (CellHit(i, j, ray, lift, tExit, distance, normal)) return true;
        // The nearer grid line decides which neighbour comes next. A vertical ray has both at
        // infinity and ends after its single cell.
        if (nextI < nextJ) {
            if (nextI > tExit) break;
            i += stepI;
            nextI += deltaI;
        } else {
            if (nextJ > tExit) break;
            j += stepJ;
            nextJ += deltaJ;
        }
        if (i < 0 || j < 0 || i > columns_ - 2 || j > rows_ - 2) break;
    }
    return false;
}

}  // namespace ws
