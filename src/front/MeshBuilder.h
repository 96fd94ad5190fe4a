#pragma once
// Low-poly geometry built in code from primitives. Every face gets its own
// vertices so the flat normals give the faceted look without any texture.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ws::front {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool textured = false;  // samples the ground texture (and its scrolling offset)

    // Radius of the sphere around the model origin holding every vertex.
    float BoundingRadius() const;
};

class MeshBuilder {
  public:
    // Detail scales the segments and rings of round primitives (0.5 for a model
    // seen from far away).
    explicit MeshBuilder(float detail = 1.0f) : detail_(detail) {}

    // Primitives are placed through this transform (model space of the part).
    void SetTransform(const glm::mat4& transform) { transform_ = transform; }
    const glm::mat4& Transform() const { return transform_; }

    void Box(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color);
    // Axis along +Y from the base centre; a zero top radius makes a cone.
    void Cylinder(const glm::vec3& base, float height, float bottomRadius, float topRadius, int segments,
                  const glm::vec3& color, bool caps = true);
    void Cone(const glm::vec3& base, float height, float radius, int segments, const glm::vec3& color) {
        Cylinder(base, height, radius, 0.0f, segments, color);
    }
    // A sphere scaled per axis (an ellipsoid), low poly.
    void Sphere(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                const glm::vec3& color);
    // The same ellipsoid with its rings alternating between two colours (stripes).
    void BandedSphere(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                      const glm::vec3& color, const glm::vec3& bandColor);
    // A limb between two points: a tapered tube along the segment, open at both ends
    // (they sit inside a body, a hoof or a head).
    void Limb(const glm::vec3& from, const glm::vec3& to, float fromRadius, float toRadius, int segments,
              const glm::vec3& color);
    // A flat quad grid in XZ (normal +Y) with uv in metres / uvScale.
    void Plane(const glm::vec3& center, const glm::vec2& size, int divisions, float uvScale,
               const glm::vec3& color);
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& color);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& color);

    MeshData Take(bool textured = false);
    bool Empty() const { return data_.vertices.empty(); }

  private:
    void SphereImpl(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                    const glm::vec3& color, const glm::vec3& bandColor);
    void AddFace(const glm::vec3* corners, int count, const glm::vec3& color, const glm::vec2* uvs);

    int Scaled(int count, int minimum) const;

    float detail_ = 1.0f;
    glm::mat4 transform_{1.0f};
    MeshData data_;
};

}  // namespace ws::front
