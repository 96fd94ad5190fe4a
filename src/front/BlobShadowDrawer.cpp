/*
 * Darkens the ground beneath models that have a BlobShadow. Draw first sifts the components on the
 * CPU and collects one Patch for each that survives; then it uploads them together, draws them as
 * instanced quads in one call and returns their number. Ready builds the program and vertex layout
 * on first need. The GL calls need a current context, the destructor's included, and the ground
 * must already be drawn, since the patches multiply what is there.
 */
#include "front/BlobShadowDrawer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "front/Frustum.h"
#include "front/GlProgram.h"
#include "front/MaterialEffects.h"
#include "front/SceneShaders.h"

namespace ws::front {

BlobShadowDrawer::~BlobShadowDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool BlobShadowDrawer::Ready() {
    if (program_) return true;
    // A failed link is remembered so that it is not tried, and logged, again on each frame.
    if (failed_) return false;
    program_ = LinkProgram(kBlobShadowVertex, kBlobShadowFragment, "Front-end");
    if (!program_) {
        failed_ = true;  // said once in the log; the world is drawn without the patches
        return false;
    }
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uCameraPos_ = glGetUniformLocation(program_, "uCameraPos");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFogParams_ = glGetUniformLocation(program_, "uFogParams");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Patch));
    // Each corner is an attribute of its own, three floats wide: corner 2 starts 24 bytes into
    // corners. Divisor 1 advances them per patch, so the four vertices of a quad see the same
    // values and the shader has to tell them apart.
    for (GLuint corner = 0; corner < 4; ++corner) {
        glEnableVertexAttribArray(corner);
        glVertexAttribPointer(corner, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Patch, corners) + corner * 3 * sizeof(float)));
        glVertexAttribDivisor(corner, 1);
    }
    glEnableVertexAttribArray(4);
    // Reads four floats from normal on: the fourth is the strength, which must stay directly
    // behind normal in Patch.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Patch, normal)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
    return true;
}

int BlobShadowDrawer::Draw(Runtime& runtime, const Camera& camera, const ViewState& view,
                           const Frustum& frustum, float drawDistance) {
    patches_.clear();
    if (camera.orthographic || camera.cullingMask == 0) return 0;
    const PhysicsWorld& physics = runtime.Physics();
    BlobFootprint footprint;
    for (const BlobShadow* shadow : runtime.FindComponents<BlobShadow>()) {
        const GameObject& object = shadow->gameObject();
        // The patch goes with its model: none where the model is off or not drawn.
        const MeshRenderer* model = object.GetComponent<MeshRenderer>();
        if (!model || !model->IsActiveAndEnabled() || !model->castShadows) continue;
        // The layer serves as a shift count and an array index, so it is held to 0..31.
        const int layer = std::clamp(object.layer, 0, 31);
        if (((camera.cullingMask >> layer) & 1u) == 0) continue;
        const Vec3 position = object.transform.Position();
        const float distance = glm::distance(position, view.cameraPosition);
        const float layerDistance = camera.layerCullDistances[static_cast<std::size_t>(layer)];
        if (layerDistance > 0.0f && distance > layerDistance) continue;
        // The patch's reach at most, before the ground is asked where it lies.
        const float reach = shadow->radius * object.transform.LossyScaleMax() *
                                std::max(shadow->elongation, shadow->lyingSpread) * 1.5f +
                            glm::length(shadow->offset);
        if (distance - reach > drawDistance || !frustum.SphereVisible(position, reach)) continue;
        // Footprint is given the physics world, so it waits until the cheap tests have passed; the
        // centre and extent it finds are then tested against the frustum again.
        if (!shadow->Footprint(physics, footprint)) continue;
        if (!frustum.SphereVisible(footprint.center, footprint.extent)) continue;
        // The sink counts 1.1 times: at 0.5 the strength is multiplied by 0.45, and from about
        // 0.91 on the patch is gone and skipped.
        float strength = footprint.strength;
        // A dissolving corpse takes its patch into the ground with it.
        if (model->material)
            strength *= 1.0f - std::min(MaterialEffects::DissolveSink(*model->material) * 1.1f, 1.0f);
        if (strength <= 0.0f) continue;
        Patch& patch = patches_.emplace_back();
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t axis = 0; axis < 3; ++axis)
                patch.corners[i][axis] = footprint.corners[i][static_cast<glm::length_t>(axis)];
        patch.normal[0] = footprint.normal.x;
        patch.normal[1] = footprint.normal.y;
        patch.normal[2] = footprint.normal.z;
        patch.strength = strength;
    }
    if (patches_.empty() || !Ready()) return 0;

    glUseProgram(program_);
    const glm::mat4 viewProj = view.projection * view.view;
    // Normalizing a zero vector would give NaN, so a missing light counts as shining straight
    // down.
    const glm::vec3 lightDir =
        glm::length(view.lightDirection) > 0.0f ? glm::normalize(view.lightDirection) : glm::vec3(0, -1, 0);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLightDir_, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(view.ambient));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(view.cameraPosition));
    glUniform4f(uFogColor_, view.fog.color.r, view.fog.color.g, view.fog.color.b,
                static_cast<float>(view.fog.mode));
    glUniform4f(uFogParams_, view.fog.start, view.fog.end, view.fog.density, view.fog.enabled ? 1.0f : 0.0f);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(patches_.size() * sizeof(Patch));
    // Grows to twice the need, at least 128: 10 patches reserve 128, 100 reserve 200. The buffer's
    // name stays the same, so the attribute pointers recorded in vao_ remain valid.
    if (patches_.size() > capacity_) {
        capacity_ = std::max<std::size_t>(patches_.size() * 2, 128);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Patch)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, patches_.data());

    // Over the ground: tested against what is drawn, never hiding what comes after,
    // and pulled a little towards the eye so that a slope does not swallow it.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colour on screen is multiplied by the fragment's: 1 leaves it, 0.6 turns 0.5 into 0.3,
    // and overlapping patches darken in turn.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(patches_.size()));
    // Depth writes and culling are switched back on for later passes; the blend function stays on
    // multiply, so a pass that blends has to set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return static_cast<int>(patches_.size());
}

}  // namespace ws::front
