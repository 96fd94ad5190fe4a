#pragma once
// An offscreen picture with its own depth buffer, for drawing the 3D view at a
// resolution other than the window's and scaling it up (or down) onto the window.
#include "front/Gl.h"

namespace ws::front {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target width x height (kept while the size stays) and draws into it.
    // False (and the window stays bound) when the driver refuses the target.
    bool Bind(int width, int height);
    // Stretches the picture over the whole window, which is bound afterwards.
    void PresentToWindow(int windowWidth, int windowHeight) const;
    void Release();

  private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool refused_ = false;  // asked once; the window is drawn into from then on
};

}  // namespace ws::front
