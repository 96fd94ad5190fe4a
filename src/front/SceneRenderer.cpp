#include "front/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "front/GlProgram.h"
#include "front/SceneShaders.h"

namespace ws::front {
namespace {

constexpr int kSkyBands = 32;
constexpr double kHandDepthSlice = 0.01;
constexpr int kSkyVertices = (kSkyBands + 1) * 2;

// A soft grey noise; the ground and water colours come from the vertices and the
// material, the texture only adds grain that shows when it scrolls.
GLuint MakeGroundTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> pixels(kSize * kSize);
    auto hash = [](int x, int y) {
        unsigned h = static_cast<unsigned>(x & (kSize - 1)) * 374761393u +
                     static_cast<unsigned>(y & (kSize - 1)) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto smooth = [&](float x, float y, int cell) {
        const int x0 = static_cast<int>(std::floor(x / static_cast<float>(cell))) * cell;
        const int y0 = static_cast<int>(std::floor(y / static_cast<float>(cell))) * cell;
        const float fx = (x - static_cast<float>(x0)) / static_cast<float>(cell);
        const float fy = (y - static_cast<float>(y0)) / static_cast<float>(cell);
        const float a = hash(x0, y0), b = hash(x0 + cell, y0), c = hash(x0, y0 + cell),
                    d = hash(x0 + cell, y0 + cell);
        const float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        return top + (bottom - top) * fy;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float n =
                0.45f * smooth(fx, fy, 64) + 0.3f * smooth(fx, fy, 16) + 0.25f * smooth(fx, fy, 2);
            const float v = 0.36f + 0.28f * n;
            pixels[static_cast<std::size_t>(y * kSize + x)] =
                static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // One channel: a software rasteriser's texel fetch then moves a byte, not four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Point sampling: a software rasteriser spends most of a textured pixel on
    // filtering, and the soft noise at 3 cm a texel hides the difference.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// Soft tileable noise for the clouds, 0..1: value noise on wrapped lattices, repeating
// every unit of the cloud plane.
float CloudNoise(float u, float v) {
    auto lattice = [](int x, int y, int period, unsigned seed) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        unsigned h =
            static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 97u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto octave = [&](int period, unsigned seed) {
        const float gx = u * static_cast<float>(period), gy = v * static_cast<float>(period);
        const float fx0 = std::floor(gx), fy0 = std::floor(gy);
        const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        float fx = gx - fx0, fy = gy - fy0;
        fx = fx * fx * (3.0f - 2.0f * fx);
        fy = fy * fy * (3.0f - 2.0f * fy);
        const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
        const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
        return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
    };
    return 0.5f * octave(4, 1) + 0.3f * octave(8, 2) + 0.2f * octave(16, 3);
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The sky's colour along a view ray: the gradient meeting the haze at the horizon,
// the sun's glow, and clouds on a plane above.
glm::vec3 SkyColour(const glm::vec3& dir, const glm::vec3& zenith, const glm::vec3& horizon,
                    const glm::vec3& haze, const SkyLook& sky, const glm::vec3& sun) {
    const float up = std::max(dir.y, 0.0f);
    glm::vec3 colour = glm::mix(horizon, zenith, std::sqrt(up));
    colour = glm::mix(haze, colour, SmoothStep(0.0f, 0.045f, up));
    const float toSun = std::max(glm::dot(dir, sun), 0.0f);
    colour += sky.sunColor * (std::pow(toSun, 48.0f) * 0.35f + std::pow(toSun, 6.0f) * 0.08f);
    const float cover = std::clamp(sky.cloudCover, 0.0f, 1.0f);
    if (up > 0.01f && cover > 0.0f) {
        const glm::vec2 plane = glm::vec2(dir.x, dir.z) / (up + 0.06f) * 0.045f + sky.cloudDrift;
        const float n = CloudNoise(plane.x, plane.y) * 0.65f +
                        CloudNoise(plane.x * 2.7f + 0.3f, plane.y * 2.7f + 0.3f) * 0.35f;
        const float cloud = SmoothStep(1.0f - cover, 1.25f - cover * 0.6f, n) * SmoothStep(0.01f, 0.2f, up);
        const glm::vec3 lit =
            sky.cloudColor * (0.78f + 0.22f * n) + sky.sunColor * std::pow(toSun, 8.0f) * 0.25f;
        colour = glm::mix(colour, lit, cloud * 0.9f);
    }
    return colour;
}

// How high the far silhouette rises at an angle round the view, 0..1 of its height.
float HorizonProfile(int kind, float angle, unsigned seed) {
    const float p = static_cast<float>(seed % 1000u) * 0.731f;
    if (kind == 1) {  // mountains: sharp peaks of several sizes over rounded valleys
        auto peaks = [&](float k, float phase) {
            const float v = 1.0f - std::abs(std::sin(angle * k + phase));
            return v * v;
        };
        return std::clamp(
            0.12f + 0.55f * peaks(4.0f, p) + 0.25f * peaks(9.0f, p * 1.7f) + 0.12f * peaks(23.0f, p * 2.3f),
            0.0f, 1.0f);
    }
    if (kind == 2) {  // a tree line: an even band of crowns
        const float crowns = 0.5f + 0.5f * std::sin(angle * 70.0f + p);
        const float groves = 0.5f + 0.5f * std::sin(angle * 5.0f + p * 1.3f);
        return 0.55f + 0.25f * crowns * crowns + 0.2f * groves;
    }
    // low rounded hills
    return std::clamp(0.35f + 0.35f * std::sin(angle * 2.0f + p) + 0.2f * std::sin(angle * 5.0f + p * 1.9f) +
                          0.1f * std::sin(angle * 11.0f + p * 0.7f),
                      0.05f, 1.0f);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (InstancePass& pass : passes_) glDeleteBuffers(1, &pass.vbo);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (groundTexture_) glDeleteTextures(1, &groundTexture_);
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (flatProgram_) glDeleteProgram(flatProgram_);
    if (horizonProgram_) glDeleteProgram(horizonProgram_);
    if (horizonVao_) glDeleteVertexArrays(1, &horizonVao_);
    if (horizonVbo_) glDeleteBuffers(1, &horizonVbo_);
    if (maskVao_) glDeleteVertexArrays(1, &maskVao_);
    if (maskVbo_) glDeleteBuffers(1, &maskVbo_);
}

SceneRenderer::GpuMesh SceneRenderer::CreateGpuMesh(const MeshData& data) const {
    GpuMesh mesh;
    mesh.textured = data.textured;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint i = 4; i <= 9; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

int SceneRenderer::UploadMesh(const MeshData& data) {
    if (!EnsureWorld()) return -1;
    const GpuMesh mesh = CreateGpuMesh(data);
    if (!freeMeshes_.empty()) {
        const int index = freeMeshes_.back();
        freeMeshes_.pop_back();
        meshes_[static_cast<std::size_t>(index)] = mesh;
        return index;
    }
    meshes_.push_back(mesh);
    pending_.resize(meshes_.size());
    return static_cast<int>(meshes_.size()) - 1;
}

void SceneRenderer::FreeMesh(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= meshes_.size()) return;
    GpuMesh& mesh = meshes_[static_cast<std::size_t>(index)];
    if (!mesh.vao) return;
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    mesh = GpuMesh{};
    pending_[static_cast<std::size_t>(index)].clear();
    freeMeshes_.push_back(index);
}

void SceneRenderer::Init(const ModelLibrary& library) {
    library_ = &library;
}

bool SceneRenderer::MakeWorld() {
    meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment, "Front-end");
    plainProgram_ = LinkProgram(kMeshVertex, kMeshPlainFragment, "Front-end");
    skyProgram_ = LinkProgram(kSkyVertex, kSkyFragment, "Front-end");
    flatProgram_ = LinkProgram(kFlatVertex, kFlatFragment, "Front-end");
    horizonProgram_ = LinkProgram(kHorizonVertex, kHorizonFragment, "Front-end");
    if (!meshProgram_ || !plainProgram_ || !skyProgram_ || !flatProgram_ || !horizonProgram_ || !library_) {
        Log::Error("The 3D view cannot be drawn on this OpenGL driver");
        world_ = WorldState::Failed;
        return false;
    }
    uTexture_ = glGetUniformLocation(meshProgram_, "uTexture");

    groundTexture_ = MakeGroundTexture();

    for (const MeshData& data : library_->Meshes()) meshes_.push_back(CreateGpuMesh(data));
    glBindVertexArray(0);
    pending_.resize(meshes_.size());

    // The sky: a strip from the horizon up, rebuilt each frame for the camera's pitch.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glGenVertexArrays(1, &horizonVao_);
    glBindVertexArray(horizonVao_);
    glGenBuffers(1, &horizonVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, horizonVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &maskVao_);
    glBindVertexArray(maskVao_);
    glGenBuffers(1, &maskVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    world_ = WorldState::Ready;
    return true;
}

void SceneRenderer::Begin(const ViewState& view, const PixelRect& viewport) {
    view_ = view;
    viewport_ = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    // A clear ignores the viewport: the scissor keeps it to this view's rect. It
    // stays on for the whole view, which costs nothing when the rect is the window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    const bool scoped = view.scopeMaskRadius > 0.0f;
    if (scoped || view.clear == ClearMode::Sky || view.clear == ClearMode::Colour) {
        // What no layer covers around the scope is black; elsewhere it shows the
        // horizon colour (the band between the ground's far edge and the horizon).
        const glm::vec3 clear = scoped                            ? glm::vec3(0.0f)
                                : view.clear == ClearMode::Colour ? view.clearColor
                                : view.fog.enabled                ? view.fog.color
                                                                  : view.skyHorizon;
        ClearTo(viewport, clear);
    } else if (view.clear == ClearMode::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The world keeps the depth range behind the first slice; the weapon in hand
    // takes that slice (BeginOverlay), so no second depth clear is needed.
    glDepthRange(kHandDepthSlice, 1.0);
    if (scoped) {
        // Through the scope only the square around the glass is drawn at all.
        const int r = static_cast<int>(std::ceil(view.scopeMaskRadius)) + 2;
        const int cx = viewport.x + viewport.width / 2, cy = viewport.y + viewport.height / 2;
        const int x0 = std::max(cx - r, viewport.x), y0 = std::max(cy - r, viewport.y);
        const int x1 = std::min(cx + r, viewport.x + viewport.width),
                  y1 = std::min(cy + r, viewport.y + viewport.height);
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }
    if (view.clear == ClearMode::Sky && EnsureWorld()) {
        if (view.sky.enabled) {
            DrawSkyDome();
            if (view.sky.horizonKind != 0) DrawHorizon();
        } else {
            DrawSky();
        }
    }
    if (scoped && EnsureWorld()) DrawScopeMask(viewport, view.scopeMaskRadius);
}

void SceneRenderer::ClearTo(const PixelRect& viewport, const glm::vec3& colour) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // A view over one that only cleared (the scope's black backdrop) finds its
    // pixels already right: a clear of less than the whole window is a full-screen
    // fill on a software rasteriser, and the scoped view would pay it twice.
    const bool inside = viewport.x >= clean_.rect.x && viewport.y >= clean_.rect.y &&
                        viewport.x + viewport.width <= clean_.rect.x + clean_.rect.width &&
                        viewport.y + viewport.height <= clean_.rect.y + clean_.rect.height;
    if (clean_.valid && inside && clean_.target == target && clean_.colour == colour) return;
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    clean_ = {true, viewport, colour, target};
}

void SceneRenderer::DrawScopeMask(const PixelRect& viewport, float radiusPixels) {
    clean_.valid = false;
    // Black at the nearest depth outside the scope's circle: nothing behind it is
    // shaded, so looking through the scope costs less than the open view.
    constexpr int kSegments = 96;
    const float w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
    const float far = 2.0f * std::sqrt(w * w + h * h);
    std::vector<float> strip;
    strip.reserve((kSegments + 1) * 4);
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float cx = std::cos(a), cy = std::sin(a);
        strip.insert(strip.end(), {cx * radiusPixels * 2.0f / w, cy * radiusPixels * 2.0f / h,
                                   cx * far * 2.0f / w, cy * far * 2.0f / h});
    }
    glUseProgram(flatProgram_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(maskVao_);
    glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, (kSegments + 1) * 2);
    glBindVertexArray(0);
    ++drawCallsThisFrame_;
}

void SceneRenderer::DrawSky() {
    // Only the part of the window above the horizon is drawn: a software
    // rasteriser pays for every pixel a layer covers, even one hidden by depth.
    const glm::mat4 inverse = glm::inverse(view_.projection * view_.view);
    auto directionY = [&](float ndcY) {
        const glm::vec4 farPoint = inverse * glm::vec4(0.0f, ndcY, 1.0f, 1.0f);
        const glm::vec4 nearPoint = inverse * glm::vec4(0.0f, ndcY, -1.0f, 1.0f);
        return glm::normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w).y;
    };
    // The strip starts a little below the horizon, so it also fills the gap between
    // the far edge of a ground plane and the horizon (about 2 degrees).
    constexpr float kBelowHorizon = -0.035f;
    float bottom = -1.0f;
    if (directionY(1.0f) < kBelowHorizon) return;  // looking down: no sky in view
    if (directionY(-1.0f) < kBelowHorizon) {
        float low = -1.0f, high = 1.0f;
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (low + high);
            (directionY(mid) < kBelowHorizon ? low : high) = mid;
        }
        bottom = low;
    }
    clean_.valid = false;
    const glm::vec3 horizon = view_.fog.enabled ? view_.fog.color : view_.skyHorizon;
    std::vector<float> strip;
    strip.reserve((kSkyBands + 1) * 10);
    for (int i = 0; i <= kSkyBands; ++i) {
        const float y = bottom + (1.0f - bottom) * static_cast<float>(i) / kSkyBands;
        const float up = std::max(directionY(y), 0.0f);
        const glm::vec3 color = glm::mix(horizon, view_.skyZenith, std::sqrt(up));
        strip.insert(strip.end(), {-1.0f, y, color.r, color.g, color.b, 1.0f, y, color.r, color.g, color.b});
    }
    // First and without depth: the software rasteriser then fills whole tiles by its
    // fast path for opaque shading, which costs less than testing the sky late against
    // a depth buffer, even though the models drawn later cover parts of it again.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kSkyVertices);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++drawCallsThisFrame_;
}

void SceneRenderer::DrawSkyDome() {
    // Worked out per vertex of a grid over the part of the window above the horizon and
    // shaded smoothly between: a software rasteriser then pays for the sky no more than
    // for the plain gradient, and the clouds come out as soft as they should.
    constexpr int kColumns = 30, kRows = 16;
    const glm::mat4 inverse = glm::inverse(view_.projection * view_.view);
    auto ray = [&](float ndcX, float ndcY) {
        const glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
        const glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
        return glm::normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
    };
    constexpr float kBelowHorizon = -0.035f;
    auto upAt = [&](float ndcY) { return std::max(ray(-1.0f, ndcY).y, ray(1.0f, ndcY).y); };
    if (upAt(1.0f) < kBelowHorizon) return;
    float bottom = -1.0f;
    if (upAt(-1.0f) < kBelowHorizon) {
        float low = -1.0f, high = 1.0f;
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (low + high);
            (upAt(mid) < kBelowHorizon ? low : high) = mid;
        }
        bottom = low;
    }
    const SkyLook& sky = view_.sky;
    const glm::vec3 haze = view_.fog.enabled ? view_.fog.color : view_.skyHorizon;
    const glm::vec3 sun =
        glm::length(sky.sunDirection) > 0.0f ? glm::normalize(sky.sunDirection) : glm::vec3(0, 1, 0);
    skyGrid_.resize(static_cast<std::size_t>((kColumns + 1) * (kRows + 1)) * 5);
    for (int r = 0; r <= kRows; ++r) {
        const float y = bottom + (1.0f - bottom) * static_cast<float>(r) / kRows;
        for (int c = 0; c <= kColumns; ++c) {
            const float x = -1.0f + 2.0f * static_cast<float>(c) / kColumns;
            const glm::vec3 colour = SkyColour(ray(x, y), view_.skyZenith, view_.skyHorizon, haze, sky, sun);
            float* v = &skyGrid_[static_cast<std::size_t>(r * (kColumns + 1) + c) * 5];
            v[0] = x;
            v[1] = y;
            v[2] = colour.r;
            v[3] = colour.g;
            v[4] = colour.b;
        }
    }
    skyTriangles_.clear();
    auto corner = [&](int r, int c) {
        const float* v = &skyGrid_[static_cast<std::size_t>(r * (kColumns + 1) + c) * 5];
        skyTriangles_.insert(skyTriangles_.end(), v, v + 5);
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            corner(r, c), corner(r, c + 1), corner(r + 1, c + 1);
            corner(r, c), corner(r + 1, c + 1), corner(r + 1, c);
        }
    // The sun's disc, about a degree across, where the view shows it.
    const glm::vec4 clip =
        view_.projection * view_.view * glm::vec4(view_.cameraPosition + sun * 100.0f, 1.0f);
    const glm::vec3 side =
        glm::normalize(glm::cross(sun, std::abs(sun.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec4 edge = view_.projection * view_.view *
                           glm::vec4(view_.cameraPosition + sun * 100.0f +
                                         side * (100.0f * 0.0095f * std::max(sky.sunSize, 0.1f)),
                                     1.0f);
    if (clip.w > 0.0f && edge.w > 0.0f && sun.y > -0.02f) {
        const glm::vec2 center = glm::vec2(clip) / clip.w;
        const float radiusX = glm::length(glm::vec2(edge) / edge.w - center);
        const float aspect =
            static_cast<float>(viewport_.width) / static_cast<float>(std::max(viewport_.height, 1));
        const glm::vec3 disc = sky.sunColor * 1.15f;
        constexpr int kSides = 20;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kSides,
                        a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
            const float points[3][2] = {
                {center.x, center.y},
                {center.x + std::cos(a0) * radiusX, center.y + std::sin(a0) * radiusX * aspect},
                {center.x + std::cos(a1) * radiusX, center.y + std::sin(a1) * radiusX * aspect}};
            for (const auto& p : points)
                skyTriangles_.insert(skyTriangles_.end(), {p[0], p[1], disc.r, disc.g, disc.b});
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyTriangles_.size() * sizeof(float)),
                 skyTriangles_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyTriangles_.size() / 5));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++drawCallsThisFrame_;
}

void SceneRenderer::DrawHorizon() {
    // A band round the eye at a fixed angular height, seen through the camera's turn
    // only, so it stays at the horizon however far the camera's far plane reaches.
    constexpr int kSegments = 180;
    constexpr float kRadius = 1000.0f;
    const SkyLook& sky = view_.sky;
    const glm::vec3 haze = view_.fog.enabled ? view_.fog.color : view_.skyHorizon;
    const glm::vec3 top = glm::mix(haze, sky.horizonColor, 0.6f);
    horizonScratch_.clear();
    horizonScratch_.reserve((kSegments + 1) * 12);
    const float below = glm::radians(-2.0f);
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float rise = glm::radians(sky.horizonDegrees) * HorizonProfile(sky.horizonKind, a, sky.seed);
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 high = dir * std::cos(rise) * kRadius + glm::vec3(0, std::sin(rise) * kRadius, 0);
        const glm::vec3 low = dir * std::cos(below) * kRadius + glm::vec3(0, std::sin(below) * kRadius, 0);
        horizonScratch_.insert(horizonScratch_.end(), {low.x, low.y, low.z, haze.r, haze.g, haze.b, high.x,
                                                       high.y, high.z, top.r, top.g, top.b});
    }
    glm::mat4 turn = view_.view;
    turn[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The same field of view, with a far plane beyond the band.
    glm::mat4 projection = view_.projection;
    const float a = projection[2][2], b = projection[3][2];
    if (std::abs(a + 1.0f) > 1e-6f && projection[2][3] != 0.0f) {
        const float nearPlane = b / (a - 1.0f);
        const float farPlane = kRadius * 4.0f;
        projection[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
        projection[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    }
    const glm::mat4 viewProj = projection * turn;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(horizonProgram_);
    glUniformMatrix4fv(glGetUniformLocation(horizonProgram_, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glBindVertexArray(horizonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, horizonVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(horizonScratch_.size() * sizeof(float)),
                 horizonScratch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, (kSegments + 1) * 2);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++drawCallsThisFrame_;
}

void SceneRenderer::Submit(int mesh, const MeshInstance& instance) {
    if (!EnsureWorld() || mesh < 0 || static_cast<std::size_t>(mesh) >= pending_.size()) {
        return;
    }
    std::vector<MeshInstance>& list = pending_[static_cast<std::size_t>(mesh)];
    if (list.empty()) {
        usedMeshes_.push_back(mesh);
    }
    list.push_back(instance);
}

void SceneRenderer::SetFrameUniforms() {
    const glm::mat4 viewProj = view_.projection * view_.view;
    const glm::vec3 lightDir =
        glm::length(view_.lightDirection) > 0.0f ? glm::normalize(view_.lightDirection) : glm::vec3(0, -1, 0);
    const FogState& fog = view_.fog;
    auto set = [&](GLuint program) {
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(glGetUniformLocation(program, "uLightDir"), 1, glm::value_ptr(lightDir));
        glUniform3fv(glGetUniformLocation(program, "uLightColor"), 1, glm::value_ptr(view_.lightColor));
        glUniform3fv(glGetUniformLocation(program, "uAmbient"), 1, glm::value_ptr(view_.ambient));
        glUniform3fv(glGetUniformLocation(program, "uCameraPos"), 1, glm::value_ptr(view_.cameraPosition));
        glUniform4f(glGetUniformLocation(program, "uFogColor"), fog.color.r, fog.color.g, fog.color.b,
                    static_cast<float>(fog.mode));
        glUniform4f(glGetUniformLocation(program, "uFogParams"), fog.start, fog.end, fog.density,
                    fog.enabled ? 1.0f : 0.0f);
    };
    set(plainProgram_);
    set(meshProgram_);
    glUniform1i(uTexture_, 0);
    programInUse_ = meshProgram_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, groundTexture_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The models are wound for a right-handed frame; the engine's left-handed world
    // mirrors them on the way to the screen.
    glFrontFace(GL_CW);
}

void SceneRenderer::Flush() {
    DrawPending();
}

void SceneRenderer::FlushOverlay(const ViewState& view,
                                 const std::vector<std::pair<int, MeshInstance>>& instances) {
    const ViewState world = view_;
    // The world's submissions wait aside while the overlay's are drawn.
    parkedMeshes_.clear();
    parkedMeshes_.swap(usedMeshes_);
    parked_.resize(pending_.size());
    for (int mesh : parkedMeshes_)
        parked_[static_cast<std::size_t>(mesh)].swap(pending_[static_cast<std::size_t>(mesh)]);
    view_ = view;
    glDepthRange(0.0, kHandDepthSlice);
    for (const auto& [mesh, instance] : instances) Submit(mesh, instance);
    DrawPending();
    glDepthRange(kHandDepthSlice, 1.0);
    view_ = world;
    usedMeshes_.swap(parkedMeshes_);
    for (int mesh : usedMeshes_)
        pending_[static_cast<std::size_t>(mesh)].swap(parked_[static_cast<std::size_t>(mesh)]);
}

void SceneRenderer::DrawPending() {
    std::size_t total = 0;
    for (int mesh : usedMeshes_) {
        total += pending_[static_cast<std::size_t>(mesh)].size();
    }
    if (total > 0) {
        SortNearFirst();
        uploadBuffer_.clear();
        uploadBuffer_.reserve(total);
        for (int mesh : usedMeshes_) {
            const auto& list = pending_[static_cast<std::size_t>(mesh)];
            uploadBuffer_.insert(uploadBuffer_.end(), list.begin(), list.end());
        }
        // Each pass of a frame keeps its own buffer, so one that shows what it showed
        // last frame (a still herd, the scenery, the weapon) is not uploaded again.
        if (passesThisFrame_ >= passes_.size()) {
            passes_.emplace_back();
            glGenBuffers(1, &passes_.back().vbo);
        }
        InstancePass& pass = passes_[passesThisFrame_++];
        instanceVbo_ = pass.vbo;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto bytes = static_cast<GLsizeiptr>(total * sizeof(MeshInstance));
        if (total > pass.capacity) {
            pass.capacity = std::max<std::size_t>(total * 2, 256);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.capacity * sizeof(MeshInstance)),
                         nullptr, GL_STREAM_DRAW);
            pass.uploaded.clear();
        }
        if (pass.uploaded.size() != total ||
            std::memcmp(pass.uploaded.data(), uploadBuffer_.data(), static_cast<std::size_t>(bytes)) != 0) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, uploadBuffer_.data());
            pass.uploaded.assign(uploadBuffer_.begin(), uploadBuffer_.end());
        }
        SetFrameUniforms();
        std::size_t first = 0;
        for (int mesh : usedMeshes_) {
            auto& list = pending_[static_cast<std::size_t>(mesh)];
            DrawGroup(meshes_[static_cast<std::size_t>(mesh)], first, list.size());
            first += list.size();
            list.clear();
        }
    }
    usedMeshes_.clear();
    glBindVertexArray(0);
}

void SceneRenderer::SortNearFirst() {
    // A software rasteriser tests depth before it shades: what is drawn near first
    // hides the rest of the frame from the shader. Each model's copies go nearest
    // first, and the models by their nearest copy; the large textured planes (ground,
    // water) still go last, so what the models already cover reads no texture.
    const glm::vec3 eye = view_.cameraPosition;
    auto distance = [&eye](const MeshInstance& instance) {
        const glm::vec3 d = glm::vec3(instance.model[3]) - eye;
        return glm::dot(d, d);
    };
    meshOrder_.clear();
    for (int mesh : usedMeshes_) {
        auto& list = pending_[static_cast<std::size_t>(mesh)];
        float nearest = std::numeric_limits<float>::max();
        if (list.size() > 1) {
            instanceOrder_.clear();
            for (std::size_t i = 0; i < list.size(); ++i) instanceOrder_.emplace_back(distance(list[i]), i);
            std::stable_sort(instanceOrder_.begin(), instanceOrder_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            sorted_.clear();
            for (const auto& entry : instanceOrder_) sorted_.push_back(list[entry.second]);
            list.swap(sorted_);
            nearest = instanceOrder_.front().first;
        } else if (!list.empty()) {
            nearest = distance(list.front());
        }
        const bool textured = meshes_[static_cast<std::size_t>(mesh)].textured;
        meshOrder_.push_back({textured, nearest, mesh});
    }
    std::stable_sort(meshOrder_.begin(), meshOrder_.end(), [](const MeshOrder& a, const MeshOrder& b) {
        if (a.textured != b.textured) return !a.textured;
        return a.nearest < b.nearest;
    });
    for (std::size_t i = 0; i < meshOrder_.size(); ++i) usedMeshes_[i] = meshOrder_[i].mesh;
}

void SceneRenderer::DrawGroup(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    clean_.valid = false;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            4 + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, uv)));
    const GLuint program = mesh.textured ? meshProgram_ : plainProgram_;
    if (program != programInUse_) {
        glUseProgram(program);
        programInUse_ = program;
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++drawCallsThisFrame_;
    instancesThisFrame_ += static_cast<int>(count);
}

void SceneRenderer::End() {
    glDepthRange(0.0, 1.0);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::EndFrame() {
    // The interface draws next, and a swap leaves the back buffer undefined.
    clean_.valid = false;
    drawCalls_ = drawCallsThisFrame_;
    instancesDrawn_ = instancesThisFrame_;
    drawCallsThisFrame_ = 0;
    instancesThisFrame_ = 0;
    passesThisFrame_ = 0;
}

}  // namespace ws::front
