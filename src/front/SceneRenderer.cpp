#include "front/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/Log.h"
#include "front/SceneShaders.h"

namespace ws::front {
namespace {

constexpr int kSkyBands = 32;
constexpr double kHandDepthSlice = 0.01;
constexpr int kSkyVertices = (kSkyBands + 1) * 2;

GLuint CompileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error(std::string("Front-end shader failed to compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* vertex, const char* fragment) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        Log::Error(std::string("Front-end shader failed to link: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A soft grey noise; the ground and water colours come from the vertices and the
// material, the texture only adds grain that shows when it scrolls.
GLuint MakeGroundTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> pixels(kSize * kSize * 4);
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
            unsigned char* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
            p[0] = static_cast<unsigned char>(std::clamp(v * 1.02f, 0.0f, 1.0f) * 255.0f);
            p[1] = static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
            p[2] = static_cast<unsigned char>(std::clamp(v * 0.94f, 0.0f, 1.0f) * 255.0f);
            p[3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Point sampling: a software rasteriser spends most of a textured pixel on
    // filtering, and the soft noise at 3 cm a texel hides the difference.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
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
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (flatProgram_) glDeleteProgram(flatProgram_);
    if (maskVao_) glDeleteVertexArrays(1, &maskVao_);
    if (maskVbo_) glDeleteBuffers(1, &maskVbo_);
}

bool SceneRenderer::Init(const ModelLibrary& library) {
    meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment);
    skyProgram_ = LinkProgram(kSkyVertex, kSkyFragment);
    flatProgram_ = LinkProgram(kFlatVertex, kFlatFragment);
    if (!meshProgram_ || !skyProgram_ || !flatProgram_) {
        return false;
    }
    uViewProj_ = glGetUniformLocation(meshProgram_, "uViewProj");
    uLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uCameraPos_ = glGetUniformLocation(meshProgram_, "uCameraPos");
    uTextured_ = glGetUniformLocation(meshProgram_, "uTextured");
    uFogColor_ = glGetUniformLocation(meshProgram_, "uFogColor");
    uFogParams_ = glGetUniformLocation(meshProgram_, "uFogParams");
    uTexture_ = glGetUniformLocation(meshProgram_, "uTexture");

    groundTexture_ = MakeGroundTexture();

    for (const MeshData& data : library.Meshes()) {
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
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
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
        meshes_.push_back(mesh);
    }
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
    glGenVertexArrays(1, &maskVao_);
    glBindVertexArray(maskVao_);
    glGenBuffers(1, &maskVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, maskVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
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
    if (view.clear == ClearMode::Sky) DrawSky();
    if (scoped) DrawScopeMask(viewport, view.scopeMaskRadius);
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

void SceneRenderer::Submit(int mesh, const MeshInstance& instance) {
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= pending_.size()) {
        return;
    }
    std::vector<MeshInstance>& list = pending_[static_cast<std::size_t>(mesh)];
    if (list.empty()) {
        usedMeshes_.push_back(mesh);
    }
    list.push_back(instance);
}

void SceneRenderer::SetFrameUniforms() {
    glUseProgram(meshProgram_);
    const glm::mat4 viewProj = view_.projection * view_.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 lightDir =
        glm::length(view_.lightDirection) > 0.0f ? glm::normalize(view_.lightDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(uLightDir_, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(view_.lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(view_.ambient));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(view_.cameraPosition));
    const FogState& fog = view_.fog;
    glUniform4f(uFogColor_, fog.color.r, fog.color.g, fog.color.b, static_cast<float>(fog.mode));
    glUniform4f(uFogParams_, fog.start, fog.end, fog.density, fog.enabled ? 1.0f : 0.0f);
    glUniform1i(uTexture_, 0);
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
        // The large textured planes (ground, water) go last: what the models in front
        // already cover then fails the depth test before any texture is read.
        std::stable_partition(usedMeshes_.begin(), usedMeshes_.end(),
                              [this](int mesh) { return !meshes_[static_cast<std::size_t>(mesh)].textured; });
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
    glUniform1i(uTextured_, mesh.textured ? 1 : 0);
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
