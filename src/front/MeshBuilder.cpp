/*
 * Builds flat-shaded triangle meshes from simple solids. Each shape is broken down into triangles
 * and quads, and these all end in one routine that applies the current transform, works out the
 * face normal and appends vertices and indices to the mesh being gathered. Corners are given
 * counter-clockwise as seen from outside, since the normal follows from their order. Shapes pile
 * up until the mesh is taken, which leaves the builder empty but keeps its transform and detail.
 */
#include "front/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace ws::front {

// Measured from the origin, not from the middle of the mesh, so a model built off-centre gets a
// larger radius. An empty mesh gives 0.
float MeshData::BoundingRadius() const {
    float radius = 0.0f;
    for (const MeshVertex& v : vertices) {
        radius = std::max(radius, glm::length(v.position));
    }
    return radius;
}

// Takes 3 or 4 corners, the size of the local array. The normal comes from the transformed
// corners, so uneven scaling needs no separate normal matrix. Null uvs store zero coordinates.
void MeshBuilder::AddFace(const glm::vec3* corners, int count, const glm::vec3& color, const glm::vec2* uvs) {
    glm::vec3 world[4];
    for (int i = 0; i < count; ++i) {
        world[i] = glm::vec3(transform_ * glm::vec4(corners[i], 1.0f));
    }
    glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
    // A quad whose first three corners coincide or lie in a line has no usable first triangle, as
    // when a cylinder's bottom radius is 0 and b0 equals b1. The second triangle then supplies the
    // normal.
    if (glm::dot(normal, normal) < 1e-12f && count == 4) {
        normal = glm::cross(world[2] - world[0], world[3] - world[0]);
    }
    const float length = glm::length(normal);
    // A face with no area gets an upward normal, since dividing by zero would put NaNs in the
    // mesh.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    for (int i = 0; i < count; ++i) {
        data_.vertices.push_back({world[i], normal, color, uvs ? uvs[i] : glm::vec2(0.0f)});
    }
    // A fan around the first corner: a quad starting at vertex 8 gives 8, 9, 10 and 8, 10, 11.
    for (int i = 1; i + 1 < count; ++i) {
        data_.indices.insert(data_.indices.end(), {base, base + static_cast<std::uint32_t>(i),
                                                   base + static_cast<std::uint32_t>(i + 1)});
    }
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& color) {
    const glm::vec3 corners[3] = {a, b, c};
    AddFace(corners, 3, color, nullptr);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& color) {
    const glm::vec3 corners[4] = {a, b, c, d};
    AddFace(corners, 4, color, nullptr);
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color) {
    const glm::vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + glm::vec3(x * h.x, y * h.y, z * h.z); };
    // Counter-clockwise seen from outside, normals outward.
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // +z
    Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // -z
    Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // +x
    Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // -x
    Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color);      // +y
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // -y
}

// Rounds to the nearest whole number and keeps enough pieces for a solid: at detail 0.5, 12
// segments become 6, while 4 become 2 and are raised to a minimum of 3.
int MeshBuilder::Scaled(int count, int minimum) const {
    return std::max(minimum, static_cast<int>(std::lround(static_cast<float>(count) * detail_)));
}

void MeshBuilder::Cylinder(const glm::vec3& base, float height, float bottomRadius, float topRadius,
                           int segments, const glm::vec3& color, bool caps) {
    segments = Scaled(segments, 3);
    const glm::vec3 top = base + glm::vec3(0.0f, height, 0.0f);
    // The angle runs from +X towards -Z, which makes the side quads counter-clockwise from
    // outside. Changing the sign of the sine would turn the faces inward.
    auto ring = [&](const glm::vec3& c, float r, int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return c + glm::vec3(std::cos(a) * r, 0.0f, -std::sin(a) * r);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(base, bottomRadius, i), b1 = ring(base, bottomRadius, i + 1);
        const glm::vec3 t0 = ring(top, topRadius, i), t1 = ring(top, topRadius, i + 1);
        // At a zero top radius t0 and t1 are the same point, so each side is a single triangle and
        // there is no top cap.
        if (topRadius > 0.0f) {
            Quad(b0, b1, t1, t0, color);
            if (caps) Triangle(top, t0, t1, color);
        } else {
            Triangle(b0, b1, top, color);
        }
        if (caps && bottomRadius > 0.0f) {
            // The rim points are swapped compared with the top cap, so that this face looks down.
            Triangle(base, b1, b0, color);
        }
    }
}

void MeshBuilder::Sphere(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                         const glm::vec3& color) {
    SphereImpl(center, radii, rings, segments, color, color);
}

void MeshBuilder::BandedSphere(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                               const glm::vec3& color, const glm::vec3& bandColor) {
    SphereImpl(center, radii, rings, segments, color, bandColor);
}

// Two equal colours mean a plain ellipsoid, so BandedSphere called with the same colour twice also
// loses rings at low detail.
void MeshBuilder::SphereImpl(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                             const glm::vec3& color, const glm::vec3& bandColor) {
    // Stripes need their rings: only the segments thin out with the detail.
    rings = color == bandColor ? Scaled(rings, 2) : std::max(rings, 2);
    segments = Scaled(segments, 4);
    // Ring 0 is the top pole and ring number `rings` the bottom one. With 4 rings, ring 2 has
    // theta at a quarter turn, which is the equator.
    auto point = [&](int ring, int seg) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return center + radii * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                          -std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                            d = point(r, s + 1);
            const glm::vec3& ringColor = (r % 2 == 0) ? color : bandColor;
            // At the top pole a and d coincide, and at the bottom pole b and c do, so those rings
            // take one triangle instead of a quad with an empty half. At least 2 rings keep the
            // two cases apart.
            if (r == 0) {
                Triangle(a, b, c, ringColor);
            } else if (r == rings - 1) {
                Triangle(a, b, d, ringColor);
            } else {
                Quad(a, b, c, d, ringColor);
            }
        }
    }
}

void MeshBuilder::Limb(const glm::vec3& from, const glm::vec3& to, float fromRadius, float toRadius,
                       int segments, const glm::vec3& color) {
    const glm::vec3 axis = to - from;
    const float length = glm::length(axis);
    // Equal end points give no direction to normalise, so nothing is added.
    if (length <= 0.0f) {
        return;
    }
    const glm::vec3 up = axis / length;
    // The helper must not be nearly parallel to the limb, or the cross product would shrink
    // towards zero. A limb close to vertical therefore uses X in place of Y.
    const glm::vec3 helper = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, up));
    // This order gives a right-handed frame, so the cylinder's faces still look outward once
    // turned.
    const glm::vec3 z = glm::cross(x, up);
    glm::mat4 local(1.0f);
    local[0] = glm::vec4(x, 0.0f);
    local[1] = glm::vec4(up, 0.0f);
    local[2] = glm::vec4(z, 0.0f);
    local[3] = glm::vec4(from, 1.0f);
    const glm::mat4 saved = transform_;
    // The limb's frame is applied inside the caller's transform, which is put back afterwards so
    // that later primitives are not placed along this limb.
    transform_ = saved * local;
    Cylinder(glm::vec3(0.0f), length, fromRadius, toRadius, segments, color, false);
    transform_ = saved;
}

void MeshBuilder::Plane(const glm::vec3& center, const glm::vec2& size, int divisions, float uvScale,
                        const glm::vec3& color) {
    divisions = std::max(divisions, 1);
    const glm::vec2 step = size / static_cast<float>(divisions);
    const glm::vec3 origin = center - glm::vec3(size.x * 0.5f, 0.0f, size.y * 0.5f);
    for (int i = 0; i < divisions; ++i) {
        for (int j = 0; j < divisions; ++j) {
            const float x0 = static_cast<float>(i) * step.x, x1 = x0 + step.x;
            const float z0 = static_cast<float>(j) * step.y, z1 = z0 + step.y;
            const glm::vec3 corners[4] = {origin + glm::vec3(x0, 0, z1), origin + glm::vec3(x1, 0, z1),
                                          origin + glm::vec3(x1, 0, z0), origin + glm::vec3(x0, 0, z0)};
            // Texture coordinates start at the plane's corner and ignore the transform. With
            // uvScale 4, a point 8 metres along has coordinate 2; neighbouring cells agree on
            // their shared edge, so the texture runs on unbroken. uvScale must not be 0.
            const glm::vec2 uvs[4] = {glm::vec2(x0, z1) / uvScale, glm::vec2(x1, z1) / uvScale,
                                      glm::vec2(x1, z0) / uvScale, glm::vec2(x0, z0) / uvScale};
            AddFace(corners, 4, color, uvs);
        }
    }
}

MeshData MeshBuilder::Take(bool textured) {
    MeshData out = std::move(data_);
    out.textured = textured;
    // A moved-from vector has no promised contents, so the data is reset explicitly before the
    // next mesh.
    data_ = MeshData{};
    return out;
}

}  // namespace ws::front
