/*
 * Draws ImGui's finished draw data with OpenGL and can write the same frame to a replay file. Init
 * creates the program, vertex layout and font texture; until it succeeds Render draws nothing and
 * SaveFrame reports an error. Render sets the state, packs the lists into one vertex and one index
 * buffer and then issues the commands, moving its base offsets on after each list. SaveFrame walks
 * the lists in the same order and uses the same clipping and texture choice, so its commands match
 * the drawn ones. Init, Shutdown and Render call GL, and so need a current context.
 */
#include "front/UiGlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "front/GlProgram.h"

namespace ws::front {
namespace {

// The locations 0, 1 and 2 are the attribute numbers Init sets up; change them together.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The colour goes out with its alpha not multiplied in, which is what the blend function in
// SetState expects.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// Undoes the cast Init makes for the font texture. Textures from elsewhere must likewise carry
// their GL name in the id.
GLuint TextureName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id));
}

// A command's clip rect in framebuffer pixels, kept to the framebuffer, as a GL
// scissor box (origin bottom left). False when nothing of it is on screen.
bool ScissorBox(const ImDrawCmd& cmd, const ImDrawData& data, int fbWidth, int fbHeight, int box[4]) {
    const ImVec2 offset = data.DisplayPos, scale = data.FramebufferScale;
    // ClipRect holds two corners, not a size: x and y are the upper left, z and w the lower right.
    const float x0 = std::max((cmd.ClipRect.x - offset.x) * scale.x, 0.0f);
    const float y0 = std::max((cmd.ClipRect.y - offset.y) * scale.y, 0.0f);
    const float x1 = std::min((cmd.ClipRect.z - offset.x) * scale.x, static_cast<float>(fbWidth));
    const float y1 = std::min((cmd.ClipRect.w - offset.y) * scale.y, static_cast<float>(fbHeight));
    // Also catches a rect wholly outside the framebuffer, which the clamping turns inside out.
    if (x1 <= x0 || y1 <= y0) return false;
    box[0] = static_cast<int>(x0);
    // GL counts from the bottom: in a 720-pixel framebuffer a box ending at y1 = 200 starts at
    // 520. The casts drop fractions.
    box[1] = static_cast<int>(static_cast<float>(fbHeight) - y1);
    box[2] = static_cast<int>(x1 - x0);
    box[3] = static_cast<int>(y1 - y0);
    return true;
}

// The replay file's layout, all fields 4 bytes in the machine's order unless said:
//   "WSUIFRM1", framebuffer width, height, vertex count, index count (2-byte
//   indices), command count, texture count; per texture its width and height;
//   per vertex x, y (framebuffer pixels, y down), u, v, RGBA8 colour; the
//   indices, each list's own; per command the scissor box x, y, w, h, its first
//   index, index count, base vertex and texture number.
template <typename T>
void Put(std::vector<char>& out, T value) {
    // The argument's type decides how many bytes are written, so callers cast to the width the
    // layout names.
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

UiGlRenderer::~UiGlRenderer() {
    Shutdown();
}

bool UiGlRenderer::Init(ImFontAtlas& fonts) {
    // Makes a second Init possible: the old objects are freed before new ones replace their names.
    Shutdown();
    program_ = LinkProgram(kVertexShader, kFragmentShader, "Interface");
    if (!program_) return false;
    uProjection_ = glGetUniformLocation(program_, "uProjection");
    uTexture_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Bound first because the vertex array records the attribute pointers and the index buffer set
    // below; Render then needs to bind only this.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // kept by the vertex array
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so colour bytes from 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    // Unbound so that index buffers bound later by other code do not end up in this vertex array.
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The pixels belong to the atlas and go with ClearTexData below, so the upload has to come
    // before that call.
    fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack settings are global to the context and may have been left otherwise; a row length of
    // 0 means rows as wide as the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Kept for SaveFrame, which can then give the atlas size without asking GL.
    atlasWidth_ = width;
    atlasHeight_ = height;
    // From here on, the text commands ImGui records carry this texture's id.
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
    // The atlas's pixels live on the GPU now; ImGui keeps only the glyph tables.
    fonts.ClearTexData();
    return true;
}

void UiGlRenderer::Shutdown() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    // Zeroed names make a repeated call harmless and let Render and SaveFrame see that there is no
    // program.
    fontTexture_ = ibo_ = vbo_ = vao_ = program_ = 0;
    // The next Init creates buffers without storage, so the remembered sizes must not outlive the
    // old ones.
    vertexCapacity_ = indexCapacity_ = 0;
    drawCalls_ = 0;
}

void UiGlRenderer::SetState(int framebufferWidth, int framebufferHeight, const ImDrawData& data) {
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: half-transparent over half-transparent
    // leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Without a depth test the order of the commands alone decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    // Interface points to clip space, y down.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Listed column by column, as GL reads it. For a display from 0 to 1280, x = 320 maps to 320 *
    // 2 / 1280 - 1 = -0.5; the top edge maps to 1 and the bottom to -1.
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiGlRenderer::Reserve(std::size_t vertexBytes, std::size_t indexBytes) {
    // Grown by half again, so a busier screen settles after a few frames. The
    // storage is handed back every frame: the rasteriser may still read the last
    // frame's, and a fresh one lets the upload go ahead without waiting for it.
    bool grew = false;
    // A frame needing 100000 bytes reserves 150000, so a later one of 120000 fits without growing.
    // Small frames start at 64 KB.
    if (vertexBytes > vertexCapacity_) {
        vertexCapacity_ = std::max(vertexBytes + vertexBytes / 2, std::size_t{64} * 1024);
        grew = true;
    }
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = std::max(indexBytes + indexBytes / 2, std::size_t{32} * 1024);
        grew = true;
    }
    // Counts once for a call, even when both buffers grew.
    if (grew) ++growths_;
    // Works on whatever is bound, so the caller must have bound vbo_ and the vertex array that
    // holds ibo_. The contents are undefined until Render fills them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
}

void UiGlRenderer::Render(const ImDrawData& data) {
    drawCalls_ = 0;
    // Returns before any GL call, so a frame with nothing to draw leaves the state as it was; the
    // draw count is already zero.
    if (!program_ || data.CmdListsCount <= 0 || data.TotalVtxCount <= 0 || data.TotalIdxCount <= 0) return;
    const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A window shrunk to nothing would make the projection divide by zero.
    if (fbWidth <= 0 || fbHeight <= 0) return;

    // Must precede the upload: it binds the vertex array, and with it the index buffer that
    // Reserve and the copies write to.
    SetState(fbWidth, fbHeight, data);
    // Every list goes into one upload; each command then draws from its list's part.
    const std::size_t vertexBytes = static_cast<std::size_t>(data.TotalVtxCount) * sizeof(ImDrawVert);
    const std::size_t indexBytes = static_cast<std::size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx);
    // The array buffer binding is not part of the vertex array, so it has to be made here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Reserve(vertexBytes, indexBytes);
    // Byte positions for the copies; the drawing loop below keeps its own bases in vertices and
    // indices.
    std::size_t vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const std::size_t vb = static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        const std::size_t ib = static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
        if (vb) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt), vb, list.VtxBuffer.Data);
        if (ib)
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt), ib, list.IdxBuffer.Data);
        vertexAt += vb;
        indexAt += ib;
    }

    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    GLuint boundTexture = 0;
    bool textureBound = false;
    // No real box has negative numbers, so the first command always sets the scissor.
    int scissor[4] = {-1, -1, -1, -1};
    // Indices in each list start again at 0: after a first list of 100 vertices, the second draws
    // with a base of 100.
    int baseVertex = 0;
    std::size_t baseIndex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // This value is a marker, not a function to call. The state is set again, and the
                // two remembered bindings are spoiled so the next command sets them anew.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                    SetState(fbWidth, fbHeight, data);
                    textureBound = false;
                    scissor[2] = -1;
                } else {
                    // The remembered texture and scissor are kept across this call, so a callback
                    // that changes them needs a reset command after it.
                    cmd.UserCallback(&list, &cmd);
                }
                continue;
            }
            if (cmd.ElemCount == 0) continue;
            int box[4];
            if (!ScissorBox(cmd, data, fbWidth, fbHeight, box)) continue;
            if (!std::equal(box, box + 4, scissor)) {
                glScissor(box[0], box[1], box[2], box[3]);
                std::copy(box, box + 4, scissor);
            }
            // A command without a texture of its own draws with the atlas, whose
            // white texel makes plain shapes.
            const GLuint texture = cmd.TextureId ? TextureName(cmd.TextureId) : fontTexture_;
            if (!textureBound || texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
                textureBound = true;
            }
            const std::size_t firstIndex = baseIndex + cmd.IdxOffset;
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                                     reinterpret_cast<const void*>(firstIndex * sizeof(ImDrawIdx)),
                                     baseVertex + static_cast<int>(cmd.VtxOffset));
            ++drawCalls_;
        }
        // Advanced by the whole list, so skipped commands do not shift what later lists draw.
        baseVertex += list.VtxBuffer.Size;
        baseIndex += static_cast<std::size_t>(list.IdxBuffer.Size);
    }
    glBindVertexArray(0);
    // Scissor and blending are left off, not put back to what the caller had.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

bool UiGlRenderer::SaveFrame(const ImDrawData& data, const std::filesystem::path& file,
                             std::string& error) const {
    static_assert(sizeof(ImDrawIdx) == 2, "the replay file holds 2-byte indices");
    const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (!program_ || fbWidth <= 0 || fbHeight <= 0) {
        error = "no interface frame to save";
        return false;
    }
    std::vector<GLuint> textures;
    std::vector<char> vertices, indices, commands, sizes;
    std::uint32_t vertexCount = 0, indexCount = 0, commandCount = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawVert& v : list.VtxBuffer) {
            // Saved in framebuffer pixels, so a replay needs neither the display offset nor the
            // scale.
            Put(vertices, (v.pos.x - data.DisplayPos.x) * data.FramebufferScale.x);
            Put(vertices, (v.pos.y - data.DisplayPos.y) * data.FramebufferScale.y);
            Put(vertices, v.uv.x);
            Put(vertices, v.uv.y);
            Put(vertices, static_cast<std::uint32_t>(v.col));
        }
        for (const ImDrawIdx i : list.IdxBuffer) Put(indices, i);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            int box[4];
            // Callbacks are left out, as a function cannot be stored; the other tests are those
            // Render uses to skip a command.
            if (cmd.UserCallback || cmd.ElemCount == 0 || !ScissorBox(cmd, data, fbWidth, fbHeight, box))
                continue;
            const GLuint texture = cmd.TextureId ? TextureName(cmd.TextureId) : fontTexture_;
            // Textures are numbered by first use, and a repeated one reuses its number. Only its
            // size is saved, not its pixels.
            auto at = std::find(textures.begin(), textures.end(), texture);
            if (at == textures.end()) {
                GLint width = atlasWidth_, height = atlasHeight_;
                if (texture != fontTexture_) {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
                    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
                    glBindTexture(GL_TEXTURE_2D, 0);
                }
                // A texture without storage reports 0, which is raised to 1.
                Put(sizes, static_cast<std::uint32_t>(std::max(width, 1)));
                Put(sizes, static_cast<std::uint32_t>(std::max(height, 1)));
                // Inserting may move the storage, so the returned iterator is the one to count
                // from below.
                at = textures.insert(textures.end(), texture);
            }
            for (const int b : box) Put(commands, static_cast<std::int32_t>(b));
            // Both counts cover only the lists before this one, since they grow at the end of the
            // loop; they play the part of Render's two bases.
            Put(commands, indexCount + cmd.IdxOffset);
            Put(commands, cmd.ElemCount);
            Put(commands, vertexCount + cmd.VtxOffset);
            Put(commands, static_cast<std::uint32_t>(at - textures.begin()));
            ++commandCount;
        }
        vertexCount += static_cast<std::uint32_t>(list.VtxBuffer.Size);
        indexCount += static_cast<std::uint32_t>(list.IdxBuffer.Size);
    }
    std::vector<char> out;
    out.insert(out.end(), {'W', 'S', 'U', 'I', 'F', 'R', 'M', '1'});
    // The counts are known only now, so the parts were gathered apart. The header comes to 8 + 6 *
    // 4 = 32 bytes.
    for (const std::uint32_t field :
         {static_cast<std::uint32_t>(fbWidth), static_cast<std::uint32_t>(fbHeight), vertexCount, indexCount,
          commandCount, static_cast<std::uint32_t>(textures.size())})
        Put(out, field);
    // This order is part of the format: a reader finds each part by the counts in the header.
    for (const auto* part : {&sizes, &vertices, &indices, &commands})
        out.insert(out.end(), part->begin(), part->end());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closed before the test because closing writes out what is still buffered and may fail. A
    // file that could not be opened ends up in the same branch.
    stream.close();
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace ws::front
