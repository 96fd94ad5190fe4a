#pragma once
// Camera, light, fog and material state. The front-end draws from it; headless
// runs keep it as plain state that the game reads and sets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ws {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
};

// What a camera paints before it draws: the sky (or, orthographic, the fog colour),
// its background colour, only a fresh depth buffer (drawn over the cameras below
// it), or nothing at all.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A part of the window in viewport units: (0, 0) bottom left, (1, 1) top right.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // 0 means "use the far clip plane" for that layer.
    std::array<float, 32> layerCullDistances{};
    // Cameras draw from the lowest depth up; a higher one is drawn over the lower.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    ViewportRect rect;
    // Set by a scope while the player looks through it: the view is black outside
    // the scope's circle and the weapon in hand is out of sight.
    bool scopeMask = false;
    // Which reticle the scope's glass shows, a number the front-end knows (0 the plain one).
    int scopeReticle = 0;

    // The enabled camera on the active object tagged "MainCamera", if any.
    static Camera* Main();
    // Every enabled camera on an active object, in drawing order: by depth, and
    // in creation order among equal depths.
    static std::vector<Camera*> AllByDepth();
    // A viewport point (0..1, 0..1) into the world, through this camera.
    Ray ViewportPointToRay(const Vec3& viewportPoint) const { return ViewportPointToRay(viewportPoint, 0); }
    // The same inside a physics pass (see Transform::WorldVersion): the rays of a grid
    // cast in one go check the camera's chain once.
    Ray ViewportPointToRay(const Vec3& viewportPoint, std::uint64_t pass) const;
    float Aspect() const;

  private:
    // The camera's world position and rotation and the tangent of its half view,
    // kept while its transform's chain and its field of view stay as they were:
    // a grid of rays through one view asks for the same each time.
    mutable const Transform* poseOf_ = nullptr;
    mutable std::uint64_t poseVersion_ = 0;
    mutable Vec3 posePosition_{0.0f};
    mutable Quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool tanKnown_ = false;
    mutable std::uint32_t tanOfBits_ = 0;
    mutable float tanHalfFov_ = 0.0f;
};

enum class LightShadows { None, Hard, Soft };
enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float range = 10.0f;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Vec2 screenSize{1280.0f, 720.0f};
};

// The current runtime's render settings.
RenderSettingsState& RenderSettings();

// Named float properties and texture offsets, shared by the renderers that use it.
class Material {
  public:
    explicit Material(std::string materialName = "default") : name(std::move(materialName)) {}
    std::string name;
    Color color{1, 1, 1, 1};
    std::string mainTexture;  // a named procedural texture of the front-end
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const {
        auto found = floats.find(property);
        return found == floats.end() ? fallback : found->second;
    }
    void SetTextureOffset(const std::string& property, const Vec2& offset) {
        textureOffsets[property] = offset;
    }
    Vec2 GetTextureOffset(const std::string& property) const {
        auto found = textureOffsets.find(property);
        return found == textureOffsets.end() ? Vec2(0.0f) : found->second;
    }
    std::map<std::string, float> floats;
    std::map<std::string, Vec2> textureOffsets;
};

class MeshRenderer : public Component {
  public:
    std::string mesh;  // a model the front-end builds in code ("cube", "deer", "tree", ...)
    std::shared_ptr<Material> material = std::make_shared<Material>();
    bool castShadows = true;
};

}  // namespace ws
