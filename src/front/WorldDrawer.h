#pragma once
// Turns the engine's scene into draw calls: every active object with a mesh
// renderer, seen from the main camera (far clip, culling mask, per-layer cull
// distances, projection, field of view), with the render settings' fog, the
// scene's lights and each material's colour and texture offset. Animals are
// posed from their Animator and their movement.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "front/ModelLibrary.h"
#include "front/SceneRenderer.h"

namespace ws {
class Runtime;
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace ws

namespace ws::front {

struct WorldFrameInfo {
    bool hasCamera = false;
    bool scoped = false;  // the main camera is zoomed in through a scope
    float fieldOfView = 60.0f;
    int objectsDrawn = 0;
    int objectsCulled = 0;
    Mat4 viewProjection{1.0f};  // GL clip space, for markers placed over the picture
};

class WorldDrawer {
  public:
    // A camera narrower than this is looking through the scope.
    static constexpr float kScopedFieldOfView = 35.0f;

    explicit WorldDrawer(const ModelLibrary& library) : library_(library) {}

    // poseDeltaTime advances the animals' gait and fall (0 redraws the same pose).
    WorldFrameInfo Draw(Runtime& runtime, SceneRenderer& renderer, int width, int height,
                        float poseDeltaTime);

    // Engine world (left-handed, +Z ahead) to GL eye space (right-handed, -Z ahead).
    static Mat4 ViewMatrix(const Camera& camera);
    static Mat4 ProjectionMatrix(const Camera& camera, float aspect, float farPlane);
    static Mat4 Projection(bool orthographic, float fovOrSize, float aspect, float nearPlane, float farPlane);

  private:
    struct AnimalState {
        Vec3 lastPosition{0.0f};
        float phase = 0.0f;
        float weight = 0.0f;
        float fallen = 0.0f;
        std::uint64_t seenFrame = 0;
        bool hasPosition = false;
    };

    ModelPose PoseFor(const GameObject& object, const Model& model, float deltaTime, float scale);
    void SetLights(Runtime& runtime, ViewState& view) const;
    static bool IsUnder(const GameObject& object, const GameObject* ancestor);

    const ModelLibrary& library_;
    std::unordered_map<std::uint64_t, AnimalState> animals_;
    std::unordered_map<std::string, int> unknownMeshes_;
    std::uint64_t frame_ = 0;
};

}  // namespace ws::front
