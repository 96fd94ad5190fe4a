#pragma once
// Draws the landscapes' ground: each TerrainRenderer's height field becomes square
// chunks of mesh, built once per field, each in a fine and a coarse version. A chunk
// out of view or lost in the fog is not drawn; a far one is drawn coarse. Skirts hang
// from the coarse chunks' edges so no crack shows where one meets a fine chunk.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/HeightField.h"
#include "engine/Math.h"
#include "front/Frustum.h"
#include "front/MeshBuilder.h"

namespace ws {
class Runtime;
class TerrainRenderer;
}  // namespace ws

namespace ws::front {

class SceneRenderer;

class TerrainDrawer {
  public:
    // Submits what the view needs; returns the chunks drawn.
    int Submit(Runtime& runtime, SceneRenderer& renderer, const glm::vec3& camera, const Frustum& frustum,
               float hiddenBeyond);
    // Chunks of fields no longer in any scene give their meshes back.
    void Collect(SceneRenderer& renderer);

    // The chunk meshes of one field (for tests: built without a GL context).
    struct ChunkMeshes {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        MeshData fine;
        MeshData coarse;
    };
    static std::vector<ChunkMeshes> BuildChunks(const HeightField& field, const TerrainRenderer& look);

    static constexpr int kChunkCells = 16;
    static constexpr float kCoarseBeyond = 40.0f;

  private:
    struct Chunk {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        int fine = -1;
        int coarse = -1;
    };
    struct Built {
        std::weak_ptr<const HeightField> field;
        const HeightField* key = nullptr;
        std::vector<Chunk> chunks;
        std::uint64_t lastFrame = 0;
    };
    std::vector<Built> built_;
    std::vector<std::pair<float, int>> order_;  // distance, mesh of the chunks to draw
    std::uint64_t frame_ = 0;
};

}  // namespace ws::front
