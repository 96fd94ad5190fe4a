/*
 * Turns height fields into chunk meshes, keeps the uploaded meshes between frames and picks a
 * version of each visible chunk to draw. Submit looks a terrain's field up among the cached
 * entries and, on the first meeting, has BuildChunks make the meshes, with ChunkMesh sampling
 * heights, normals and colours. Those are baked in at that moment, so later frames only cull and
 * choose. Submit stamps the entries it uses with the frame number, and Collect reads the stamps to
 * decide which meshes go back to the renderer.
 */
#include "front/TerrainDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TerrainRenderer.h"
#include "front/SceneRenderer.h"

namespace ws::front {

namespace {

constexpr float kSkirtDepth = 0.8f;

glm::vec3 Rgb(const Color& c) {
    return glm::vec3(c.r, c.g, c.b);
}

// An S-shaped ramp from 0 to 1. The edges must differ, since their distance is the divisor;
// Smooth(0.3, 0.8, 0.55) has t = 0.5 and gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Takes the height difference across two cells on each axis, hence 2 * s as the upward part. At
// the field's border it asks Sample for indices one step outside the grid, such as -1.
glm::vec3 NormalAt(const HeightField& field, int i, int j) {
    const float s = field.Spacing();
    const float dx = field.Sample(i + 1, j) - field.Sample(i - 1, j);
    const float dz = field.Sample(i, j + 1) - field.Sample(i, j - 1);
    return glm::normalize(glm::vec3(-dx, 2.0f * s, -dz));
}

// Grass on the flats in broad patches, earth on the slopes, rock up high, and a
// shore colour in the dips that hold water.
glm::vec3 GroundColor(const TerrainRenderer& look, const glm::vec3& p, const glm::vec3& normal) {
    // Zero on level ground; a 45 degree slope gives about 0.29, already past 0.22 and so fully in
    // the slope colour.
    const float slope = 1.0f - normal.y;
    // Depends on position alone, so neighbouring chunks agree on the colour along their shared
    // edge.
    const float patch =
        0.5f + 0.5f * std::sin(p.x * 0.043f + p.z * 0.021f) * std::sin(p.z * 0.037f - p.x * 0.015f);
    glm::vec3 color = glm::mix(Rgb(look.flat), Rgb(look.flatVariant), Smooth(0.3f, 0.8f, patch));
    color = glm::mix(color, Rgb(look.slope), Smooth(0.06f, 0.22f, slope));
    color = glm::mix(color, Rgb(look.high), 0.85f * Smooth(look.highFrom - 4.0f, look.highFrom + 6.0f, p.y));
    color =
        glm::mix(color, Rgb(look.shore), 1.0f - Smooth(look.shoreBelow - 0.3f, look.shoreBelow + 0.25f, p.y));
    return color;
}

// One chunk of cells [i0, i1) x [j0, j1) sampled every `step` cells, with skirts.
MeshData ChunkMesh(const HeightField& field, const TerrainRenderer& look, int i0, int j0, int i1, int j1,
                   int step) {
    MeshData mesh;
    mesh.textured = true;
    const float s = field.Spacing();
    const glm::vec2 origin = field.Origin();
    std::vector<int> columns, rows;
    // The far border is added by hand, so the chunk reaches it even when the step does not divide
    // its size: cells 0 to 5 by 2 give 0, 2, 4, 5.
    for (int i = i0; i < i1; i += step) columns.push_back(i);
    columns.push_back(i1);
    for (int j = j0; j < j1; j += step) rows.push_back(j);
    rows.push_back(j1);
    const auto w = static_cast<std::uint32_t>(columns.size());
    auto vertex = [&](int i, int j, float drop) {
        const glm::vec3 p(origin.x + static_cast<float>(i) * s, field.Sample(i, j),
                          origin.y + static_cast<float>(j) * s);
        // Normal and colour come from the undropped point, so a skirt's lower edge is shaded like
        // the ground above it.
        const glm::vec3 n = NormalAt(field, i, j);
        MeshVertex v;
        v.position = p - glm::vec3(0.0f, drop, 0.0f);
        v.normal = n;
        v.color = GroundColor(look, p, n);
        v.uv = glm::vec2(p.x, p.z) * look.detailTiling;
        mesh.vertices.push_back(v);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    };
    for (int j : rows)
        for (int i : columns) vertex(i, j, 0.0f);
    // Wound as the library's models: the engine's left-handed world mirrors them.
    for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::uint32_t c = 0; c + 1 < w; ++c) {
            // The quad's corners in the row-by-row vertex order: with w = 9, r = 1, c = 2 they are
            // a = 11, b = 12, d = 20, e = 21.
            const std::uint32_t a = r * w + c, b = a + 1, d = a + w, e = d + 1;
            mesh.indices.insert(mesh.indices.end(), {a, e, b, a, d, e});
        }
    }
    // Skirts along the four edges, hanging down, seen from outside.
    auto skirt = [&](const std::vector<std::pair<int, int>>& edge, bool flip) {
        for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
            const std::uint32_t t0 = vertex(edge[k].first, edge[k].second, 0.0f);
            const std::uint32_t t1 = vertex(edge[k + 1].first, edge[k + 1].second, 0.0f);
            const std::uint32_t b0 = vertex(edge[k].first, edge[k].second, kSkirtDepth);
            const std::uint32_t b1 = vertex(edge[k + 1].first, edge[k + 1].second, kSkirtDepth);
            // Opposite edges are listed in the same direction, so one of each pair needs the
            // reverse winding to face outwards.
            if (flip)
                mesh.indices.insert(mesh.indices.end(), {t0, t1, b1, t0, b1, b0});
            else
                mesh.indices.insert(mesh.indices.end(), {t0, b1, t1, t0, b0, b1});
        }
    };
    std::vector<std::pair<int, int>> south, north, west, east;
    for (int i : columns) {
        south.emplace_back(i, j0);
        north.emplace_back(i, j1);
    }
    for (int j : rows) {
        west.emplace_back(i0, j);
        east.emplace_back(i1, j);
    }
    // Only the coarse chunks hang skirts: they cover the cracks where a coarse edge
    // meets a fine one, and a near skirt would cost many hidden pixels of its own.
    if (step > 1) {
        skirt(south, true);
        skirt(north, false);
        skirt(west, false);
        skirt(east, true);
    }
    return mesh;
}

}  // namespace

std::vector<TerrainDrawer::ChunkMeshes> TerrainDrawer::BuildChunks(const HeightField& field,
                                                                   const TerrainRenderer& look) {
    std::vector<ChunkMeshes> chunks;
    const int cellsX = field.Columns() - 1, cellsZ = field.Rows() - 1;
    for (int j0 = 0; j0 < cellsZ; j0 += kChunkCells) {
        for (int i0 = 0; i0 < cellsX; i0 += kChunkCells) {
            // The last chunk of a row or column may be smaller: 41 samples are 40 cells, cut as
            // 0-16, 16-32 and 32-40.
            const int i1 = std::min(i0 + kChunkCells, cellsX), j1 = std::min(j0 + kChunkCells, cellsZ);
            ChunkMeshes chunk;
            chunk.fine = ChunkMesh(field, look, i0, j0, i1, j1, 1);
            chunk.coarse = ChunkMesh(field, look, i0, j0, i1, j1, 2);
            // Far off the fog has taken the grain: the coarse chunks skip the texture read.
            chunk.coarse.textured = false;
            // The fine mesh holds each surface point the coarse one uses, so one sphere serves
            // both. It is in the field's own space; Submit adds the terrain's position.
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const MeshVertex& v : chunk.fine.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            chunk.center = (lo + hi) * 0.5f;
            chunk.radius = glm::length(hi - lo) * 0.5f;
            chunks.push_back(std::move(chunk));
        }
    }
    return chunks;
}

int TerrainDrawer::Submit(Runtime& runtime, SceneRenderer& renderer, const glm::vec3& camera,
                          const Frustum& frustum, float hiddenBeyond) {
    ++frame_;
    int drawn = 0;
    for (TerrainRenderer* terrain : runtime.FindComponents<TerrainRenderer>()) {
        if (!terrain->field) continue;
        // The address alone is not enough: a new field may be allocated where a dead one was, and
        // must not take over its meshes.
        auto found = std::find_if(built_.begin(), built_.end(), [&](const Built& b) {
            return b.key == terrain->field.get() && !b.field.expired();
        });
        if (found == built_.end()) {
            Built built;
            built.field = terrain->field;
            built.key = terrain->field.get();
            for (const ChunkMeshes& meshes : BuildChunks(*terrain->field, *terrain)) {
                Chunk chunk;
                chunk.center = meshes.center;
                chunk.radius = meshes.radius;
                chunk.fine = renderer.UploadMesh(meshes.fine);
                chunk.coarse = renderer.UploadMesh(meshes.coarse);
                built.chunks.push_back(chunk);
            }
            built_.push_back(std::move(built));
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            found = built_.end() - 1;
        }
        // Stamped before culling, so a terrain that is merely out of view keeps its meshes.
        found->lastFrame = frame_;
        const glm::vec3 offset = terrain->transform().Position();
        MeshInstance instance;
        instance.model = glm::translate(glm::mat4(1.0f), offset);
        for (const Chunk& chunk : found->chunks) {
            const glm::vec3 center = chunk.center + offset;
            // Both limits below use the sphere's near side: at distance 50 with radius 12 that is
            // 38, under kCoarseBeyond, so the fine mesh is drawn.
            const float distance = glm::distance(center, camera);
            if (distance - chunk.radius > hiddenBeyond || !frustum.SphereVisible(center, chunk.radius))
                continue;
            renderer.Submit(distance - chunk.radius > kCoarseBeyond ? chunk.coarse : chunk.fine, instance);
            ++drawn;
        }
    }
    return drawn;
}

void TerrainDrawer::Collect(SceneRenderer& renderer) {
    std::erase_if(built_, [&](const Built& built) {
        // An entry last used in frame 100 is kept through frame 699 and freed at 700, or earlier
        // once its field is gone. A living field dropped here is built again when Submit next
        // meets it.
        if (!built.field.expired() && built.lastFrame + 600 > frame_) return false;
        for (const Chunk& chunk : built.chunks) {
            renderer.FreeMesh(chunk.fine);
            renderer.FreeMesh(chunk.coarse);
        }
        return true;
    });
}

}  // namespace ws::front
