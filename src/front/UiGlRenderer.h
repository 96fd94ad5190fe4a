#pragma once
// Draws Dear ImGui's draw data: one program, one vertex array and one pair of
// streamed buffers made once, the font atlas uploaded once. The interface pass
// sets the few GL states it needs and, when done, turns blending and the scissor
// off again, which is what the 3D view of the next frame and the screenshots
// expect; nothing else is saved or restored. A frame with nothing to draw costs
// no GL call at all.
#include <cstddef>
#include <filesystem>
#include <string>

#include "front/Gl.h"

struct ImDrawData;
struct ImFontAtlas;

namespace ws::front {

class UiGlRenderer {
  public:
    UiGlRenderer() = default;
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Needs a current GL context. Builds and uploads the atlas's texture and
    // gives the atlas its id. False, with the reason logged, when the program fails.
    bool Init(ImFontAtlas& fonts);
    // Frees the GL objects; the context must still be current.
    void Shutdown();
    bool IsReady() const { return program_ != 0; }

    // Draws into the framebuffer bound now, sized by the draw data's display.
    void Render(const ImDrawData& data);

    // What the last Render did, for the frame statistics and the tests.
    int DrawCallsLastFrame() const { return drawCalls_; }
    // Times the streamed buffers had to grow since Init.
    int BufferGrowths() const { return growths_; }

    // Writes `data` as Render would draw it -- vertices in framebuffer pixels,
    // each command's scissor box, index range and texture size -- to a small
    // binary file the bare-GL benchmark replays, so its limit draws the same
    // interface. For benchmark runs only; false, with the reason, when the file
    // cannot be written.
    bool SaveFrame(const ImDrawData& data, const std::filesystem::path& file, std::string& error) const;

  private:
    void SetState(int framebufferWidth, int framebufferHeight, const ImDrawData& data);
    // Sizes the two buffers for this much and hands the old storage back to GL.
    void Reserve(std::size_t vertexBytes, std::size_t indexBytes);

    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint fontTexture_ = 0;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    GLint uProjection_ = -1;
    GLint uTexture_ = -1;
    std::size_t vertexCapacity_ = 0;  // bytes
    std::size_t indexCapacity_ = 0;
    int drawCalls_ = 0;
    int growths_ = 0;
};

}  // namespace ws::front
