#pragma once
// Draws the 3D view: a sky gradient, then every submitted mesh instance lit by
// one directional light and fogged. Instances of the same mesh are drawn in one
// instanced call, so a herd of one species costs a handful of draws.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "front/Gl.h"
#include "front/ModelLibrary.h"

namespace ws::front {

struct FogState {
    bool enabled = false;
    int mode = 0;  // 0 linear, 1 exponential, 2 exponential squared
    glm::vec3 color{0.7f, 0.8f, 0.9f};
    float start = 0.0f;
    float end = 300.0f;
    float density = 0.01f;
};

// What a view paints before its models: the sky gradient over the horizon colour,
// one colour, a fresh depth buffer only (drawn over what is there), or nothing.
enum class ClearMode { Sky, Colour, DepthOnly, Nothing };

// Window or target pixels, origin bottom left as GL counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A landscape's sky (see engine/Sky.h), as a view draws it.
struct SkyLook {
    bool enabled = false;
    glm::vec3 sunDirection{0.3f, 0.6f, 0.5f};  // towards the sun
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    float sunSize = 1.0f;
    float cloudCover = 0.0f;
    glm::vec3 cloudColor{1.0f};
    glm::vec2 cloudDrift{0.0f};
    int horizonKind = 0;  // 0 none, 1 mountains, 2 tree line, 3 hills
    glm::vec3 horizonColor{0.4f, 0.45f, 0.5f};
    float horizonDegrees = 3.0f;
    unsigned seed = 1;
};

struct ViewState {
    glm::mat4 view{1.0f};  // world to GL eye space
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
    glm::vec3 lightColor{1.0f};                   // colour x intensity; zero when off
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};
    glm::vec3 skyZenith{0.30f, 0.52f, 0.85f};
    glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
    glm::vec3 skyGround{0.42f, 0.45f, 0.35f};
    ClearMode clear = ClearMode::Sky;
    glm::vec3 clearColor{0.2f, 0.25f, 0.3f};  // ClearMode::Colour
    FogState fog;
    // Above 0: the scope's circle in pixels around the middle; black outside it.
    float scopeMaskRadius = 0.0f;
    SkyLook sky;
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // offset xy, tiling zw
};

class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context. Keeps the library: its meshes and the shaders are
    // made by the first view that draws the world (a sky, a scope, a model or a mesh
    // of its own), so a first frame that only clears (the loading splash) does not
    // wait for the shader compiler.
    void Init(const ModelLibrary& library);
    // A shader failed on this driver (logged once): the views clear and draw nothing.
    bool Failed() const { return world_ == WorldState::Failed; }

    // Starts a view inside the viewport of the target being drawn.
    void Begin(const ViewState& view, const PixelRect& viewport);
    void Submit(int mesh, const MeshInstance& instance);
    // Meshes made while running (a level's ground); the index is Submit's. A freed
    // index may be handed out again.
    int UploadMesh(const MeshData& data);
    void FreeMesh(int mesh);
    // Begin draws the sky; this draws what was submitted since Begin.
    void Flush();
    // Draws these at once in front of everything of this view, drawn before or after
    // (the weapon in hand); what was submitted and not flushed stays for Flush.
    void FlushOverlay(const ViewState& view, const std::vector<std::pair<int, MeshInstance>>& instances);
    // Ends one view; the next Begin may start another over it.
    void End();
    // Counts the draws of all views since the last call as the frame's.
    void EndFrame();

    int DrawCallsLastFrame() const { return drawCalls_; }
    int InstancesLastFrame() const { return instancesDrawn_; }

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        bool textured = false;
    };

    // Clears colour and depth in the viewport, unless nothing was drawn since a
    // clear to the same colour of a rect that holds it.
    void ClearTo(const PixelRect& viewport, const glm::vec3& colour);
    void DrawSky();
    void DrawSkyDome();
    void DrawHorizon();
    GpuMesh CreateGpuMesh(const MeshData& data) const;
    // True once the shaders and the library's meshes are made; makes them the first time.
    bool EnsureWorld() {
        return world_ == WorldState::Ready || (world_ == WorldState::Waiting && MakeWorld());
    }
    bool MakeWorld();
    void DrawScopeMask(const PixelRect& viewport, float radiusPixels);
    void DrawGroup(const GpuMesh& mesh, std::size_t first, std::size_t count);
    // Uploads and draws the pending lists of usedMeshes_ and empties them.
    void DrawPending();
    // Orders usedMeshes_ and each of their lists for the draw (see the definition).
    void SortNearFirst();
    void SetFrameUniforms();

    enum class WorldState { Waiting, Ready, Failed };
    WorldState world_ = WorldState::Waiting;
    const ModelLibrary* library_ = nullptr;
    GLuint meshProgram_ = 0;
    GLuint plainProgram_ = 0;  // the models without a texture
    GLuint programInUse_ = 0;  // of the two, the one bound for the pass being drawn
    GLuint skyProgram_ = 0;
    GLuint flatProgram_ = 0;
    GLuint horizonProgram_ = 0;
    GLuint horizonVao_ = 0;
    GLuint horizonVbo_ = 0;
    std::vector<float> skyGrid_;
    std::vector<float> skyTriangles_;
    std::vector<float> horizonScratch_;
    std::vector<int> freeMeshes_;
    GLuint maskVao_ = 0;
    GLuint maskVbo_ = 0;
    GLuint skyVao_ = 0;
    GLuint skyVbo_ = 0;
    PixelRect viewport_;
    struct InstancePass {
        GLuint vbo = 0;
        std::size_t capacity = 0;
        std::vector<MeshInstance> uploaded;
    };
    std::vector<InstancePass> passes_;
    std::size_t passesThisFrame_ = 0;
    GLuint instanceVbo_ = 0;  // the buffer of the pass being drawn
    GLuint groundTexture_ = 0;
    std::vector<GpuMesh> meshes_;
    std::vector<std::vector<MeshInstance>> pending_;
    std::vector<int> usedMeshes_;
    std::vector<std::vector<MeshInstance>> parked_;
    std::vector<int> parkedMeshes_;
    std::vector<MeshInstance> uploadBuffer_;
    struct MeshOrder {
        bool textured = false;
        float nearest = 0.0f;
        int mesh = 0;
    };
    std::vector<MeshOrder> meshOrder_;
    std::vector<std::pair<float, std::size_t>> instanceOrder_;
    std::vector<MeshInstance> sorted_;
    ViewState view_;
    struct CleanArea {
        bool valid = false;
        PixelRect rect;
        glm::vec3 colour{0.0f};
        GLint target = 0;  // the framebuffer it is in
    };
    CleanArea clean_;
    int drawCalls_ = 0;
    int instancesDrawn_ = 0;
    int drawCallsThisFrame_ = 0;
    int instancesThisFrame_ = 0;

    // uniform locations
    GLint uTexture_ = -1;
};

}  // namespace ws::front
