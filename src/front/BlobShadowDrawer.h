#pragma once
// Draws the soft patches of the objects with a BlobShadow (see engine/BlobShadow.h)
// over the view's opaque world, in one instanced call: each a quad only as big as
// its patch, on the ground, blended over what is there with the depth tested and
// not written. A patch shows only where its object's model would be drawn by the
// camera (its model on, the camera's culling mask and the layer's distance, the far
// plane, the fog's end and the view's frustum).
#include <vector>

#include "front/Gl.h"
#include "front/SceneRenderer.h"

namespace ws {
class Runtime;
class Camera;
}  // namespace ws

namespace ws::front {

struct Frustum;

class BlobShadowDrawer {
  public:
    BlobShadowDrawer() = default;
    ~BlobShadowDrawer();
    BlobShadowDrawer(const BlobShadowDrawer&) = delete;
    BlobShadowDrawer& operator=(const BlobShadowDrawer&) = delete;

    // Inside a view begun on the renderer, after its opaque models: draws the
    // patches that camera shows nearer than `drawDistance`. Returns how many.
    int Draw(Runtime& runtime, const Camera& camera, const ViewState& view, const Frustum& frustum,
             float drawDistance);

    int PatchesLastDraw() const { return static_cast<int>(patches_.size()); }

  private:
    struct Patch {
        float corners[4][3];
        float normal[3];
        float strength;
    };

    // Made at the first draw, where the GL context is current; false when the shader fails.
    bool Ready();

    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::size_t capacity_ = 0;
    bool failed_ = false;
    GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCameraPos_ = -1,
          uFogColor_ = -1, uFogParams_ = -1;
    std::vector<Patch> patches_;
};

}  // namespace ws::front
