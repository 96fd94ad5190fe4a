/*
 * Keeps an offscreen framebuffer with colour and depth renderbuffers, built on first use and
 * rebuilt when the requested size changes. A frame calls Bind, draws, then calls PresentToWindow
 * to stretch the colour onto framebuffer 0. The stored size describes the current buffers and
 * serves both as the rebuild test and as the source rectangle of the copy.
 */
#include "front/RenderTarget.h"

#include "engine/Log.h"

namespace ws::front {

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing the handles and size makes a second call harmless and forces the next Bind to rebuild. A
// refusal is remembered across it.
void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Bind(int width, int height) {
    if (refused_ || width <= 0 || height <= 0) return false;
    if (!framebuffer_ || width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Completeness can only be judged once both attachments are in place. A failure sets
        // refused_, so later calls return early instead of retrying and logging every frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error(
                "The 3D view cannot be drawn offscreen on this OpenGL driver; it is drawn at full size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            refused_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// The scissor test clips a blit too, so it has to be off for the picture to fill the window.
void RenderTarget::PresentToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Bilinear: a scaled-down view looks soft rather than blocky.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ws::front
