#pragma once
// Turns the engine's scene into draw calls: every enabled camera from the lowest
// depth up, each in its viewport with its clear flags, and through it every
// active object with a mesh renderer (far clip, culling mask, per-layer cull
// distances, projection, field of view), with the render settings' fog, the
// scene's lights and each material's colour and texture offset. Animals are
// posed from the poses their PoseMap names and from their movement.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/Math.h"
#include "engine/Rendering.h"
#include "front/BlobShadowDrawer.h"
#include "front/ModelLibrary.h"
#include "front/SceneRenderer.h"
#include "front/TerrainDrawer.h"

namespace ws {
class Runtime;
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace ws

namespace ws::front {

struct WorldFrameInfo {
    bool hasCamera = false;
    // A camera drew the scope's mask; the reticle goes over its viewport.
    bool scoped = false;
    ViewportRect scopeViewport;
    // Of the scoped camera: the reticle's marks keep their angle at every step.
    float scopeFieldOfView = 15.0f;
    int scopeReticle = 0;
    int camerasDrawn = 0;
    int viewWidth = 0;  // pixels of the 3D view's target
    int viewHeight = 0;
    // Of the camera the markers follow.
    float fieldOfView = 60.0f;
    int objectsDrawn = 0;  // summed over the cameras
    int objectsCulled = 0;
    Mat4 viewProjection{1.0f};  // GL clip space, for markers placed over the picture
};

class WorldDrawer {
  public:
    explicit WorldDrawer(const ModelLibrary& library) : library_(library) {}

    // poseDeltaTime advances the animals' gait and fall (0 redraws the same pose).
    WorldFrameInfo Draw(Runtime& runtime, SceneRenderer& renderer, int width, int height,
                        float poseDeltaTime);

    // Engine world (left-handed, +Z ahead) to GL eye space (right-handed, -Z ahead).
    static Mat4 ViewMatrix(const Camera& camera);
    static Mat4 ProjectionMatrix(const Camera& camera, float aspect, float farPlane);
    static Mat4 Projection(bool orthographic, float fovOrSize, float aspect, float nearPlane, float farPlane);
    // Pixels covered by one metre at one metre's distance, for choosing a model's detail:
    // through the scope, as the open view would see it.
    static float DetailPixelsPerUnit(const Camera& camera, int viewportHeight);
    // A camera's viewport rect in pixels of a width x height target, clipped to it.
    static PixelRect ViewportPixels(const ViewportRect& rect, int width, int height);
    // The pose a model's PoseMap names now; idle without one.
    static Pose NamedPose(const GameObject& object);
    // The pose the model was last drawn in, if it was drawn lately.
    std::optional<Pose> PoseDrawn(const GameObject& object) const;

  private:
    struct AnimalState {
        Vec3 lastPosition{0.0f};
        float phase = 0.0f;
        float weight = 0.0f;
        float fallen = 0.0f;
        float still = 0.0f;  // seconds standing, for the grazing rhythm
        std::uint64_t seenFrame = 0;
        bool hasPosition = false;
        Pose pose = Pose::Idle;
        ModelPose drawn;
    };

    // Draws one camera's view; returns its world-to-clip matrix.
    Mat4 DrawCamera(Runtime& runtime, SceneRenderer& renderer, const Camera& camera,
                    const PixelRect& viewport, float poseDeltaTime, WorldFrameInfo& info);
    ModelPose PoseFor(const GameObject& object, const Model& model, float deltaTime, float scale);
    // The scene's lights, or for a camera that carries its own (a preview stage's key
    // light, on the camera's object or a child of it) those alone.
    void SetLights(Runtime& runtime, const Camera& camera, ViewState& view) const;
    static const GameObject* CameraObjectOf(const Light& light);
    static bool IsUnder(const GameObject& object, const GameObject* ancestor);

    const ModelLibrary& library_;
    TerrainDrawer terrain_;
    BlobShadowDrawer shadows_;
    float skyTime_ = 0.0f;  // drifts the clouds
    std::unordered_map<std::uint64_t, AnimalState> animals_;
    std::unordered_map<std::string, int> unknownMeshes_;
    std::uint64_t frame_ = 0;
};

}  // namespace ws::front
