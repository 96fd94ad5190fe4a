#pragma once
// The game's procedural models, built in code from primitives and looked up by
// the mesh name a MeshRenderer carries. The names and sizes are listed in
// src/front/ModelNames.md for the engineers who build scenes.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "front/MeshBuilder.h"

namespace ws::front {

// How a part moves with the pose of its model.
enum class PartMotion { Static, LegFrontLeft, LegFrontRight, LegBackLeft, LegBackRight, Tail, Head };

struct ModelPart {
    int mesh = 0;           // index into ModelLibrary::Meshes()
    glm::vec3 pivot{0.0f};  // the part's mesh is built around this point
    PartMotion motion = PartMotion::Static;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    float radius = 1.0f;            // bounding sphere around the origin, unscaled
    bool animal = false;            // legs swing while it moves, it falls over when dead
    float legLength = 1.0f;         // stride scale for the gait
    float bodyHalfWidth = 0.3f;     // the corpse rolls over this edge
    int far = -1;                   // the same model with less detail, for a distant one
    int tiny = -1;                  // one static mesh of very low detail, a few pixels tall
    float tinyBelowPixels = 16.0f;  // the tiny version is drawn below this radius on screen
};

// Names of the distant versions: "deer" + kFarSuffix, and "deer" + kTinySuffix for
// one so far away that its legs would not show moving.
inline constexpr const char* kFarSuffix = "@far";
inline constexpr const char* kTinySuffix = "@tiny";

// Pose of an animal at one moment.
struct ModelPose {
    float gaitPhase = 0.0f;   // radians
    float gaitWeight = 0.0f;  // 0 standing .. 1 full run
    float fallen = 0.0f;      // 0 standing .. 1 lying on its side
    float headDown = 0.0f;    // 0 head up .. 1 muzzle in the grass (grazing)
    float headTurn = 0.0f;    // radians, looking to the side
};

class ModelLibrary {
  public:
    ModelLibrary();

    // -1 when the name is unknown.
    int Find(std::string_view name) const;
    const Model& Get(int model) const { return models_[static_cast<std::size_t>(model)]; }
    Model& Edit(int model) { return models_[static_cast<std::size_t>(model)]; }
    const std::vector<Model>& Models() const { return models_; }
    const std::vector<MeshData>& Meshes() const { return meshes_; }

    // Local transform of one part in model space for a pose.
    static glm::mat4 PartTransform(const Model& model, const ModelPart& part, const ModelPose& pose);
    // Whole-model transform for a corpse falling over.
    static glm::mat4 FallTransform(const Model& model, float fallen);

    // Used while the library builds itself.
    int AddMesh(MeshData mesh);
    MeshData& AddMeshRef(int mesh);
    Model& AddModel(const std::string& name);
    void Finish(Model& model);
    // Bakes a model's parts into one mesh.
    void MergeParts(Model& model);

  private:
    std::vector<MeshData> meshes_;
    std::vector<Model> models_;
    // Looked up by every drawn object each frame: by view, without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
};

}  // namespace ws::front
