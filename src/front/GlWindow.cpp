/*
 * Opens an SDL window with an OpenGL 3.3 core context, sets Dear ImGui up on both and carries the
 * interface through each frame. Open builds in layers (SDL, window, context, ImGui, interface
 * renderer) and Close takes them down in reverse, guided by members that record which layers
 * exist, so a half-finished Open can use it too. A frame runs FeedImGui for events,
 * BeginImGuiFrame, RenderImGui, then Swap, and pixels have to be read back before Swap. The GL
 * calls need this window's context to be current.
 */
#include "front/GlWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "front/DisplayLoss.h"
#include "front/Gl.h"

namespace ws::front {

GlWindow::~GlWindow() {
    Close();
}

bool GlWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // SDL counts subsystem starts, so this records that one is owed back; each failure below goes
    // through Close, which returns it.
    sdlOwned_ = true;
    videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver without a screen is fine when it was asked for by name; only an unasked fallback
    // earns the warning.
    const bool askedOffscreen =
        asked && (std::strcmp(asked, "offscreen") == 0 || std::strcmp(asked, "dummy") == 0);
    if ((videoDriver_ == "offscreen" || videoDriver_ == "dummy") && !askedOffscreen) {
        Log::Warning("NO WINDOW ON SCREEN: SDL fell back to its '" + videoDriver_ +
                     "' video driver (no display found). Set DISPLAY or WAYLAND_DISPLAY to see the game.");
    }

    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    // The smallest window the program may be asked for (--size); a drag makes it no smaller.
    SDL_SetWindowMinimumSize(window_, 320, 200);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SetVsync(options.vsync);
    // glGetString may return null, and a std::string cannot be built from null, hence the
    // fallbacks below.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer_ = renderer ? renderer : "unknown";
    Log::Info("Video driver: " + videoDriver_ + ", GL renderer: " + renderer_ +
              ", GL version: " + (version ? version : "unknown"));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The fonts go in before ui_.Init, which is handed the atlas that holds them.
    LoadFont(io);
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    if (!ui_.Init(*io.Fonts)) {
        // imguiReady_ is still false here, so Close would skip ImGui; its two parts are undone by
        // hand first.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        Close();
        return false;
    }
    io.BackendRendererName = "wildscope-ui-gl";
    // Lists over 64K vertices are drawn in parts, each from its own base vertex.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    imguiReady_ = true;
    return true;
}

// Sets font_ to the first listed file that loads, bold before regular, else to ImGui's built-in
// font. The ranges are inclusive pairs ended by a zero, and static because ImGui keeps the pointer
// and reads it when the atlas is built, after this method has returned.
void GlWindow::LoadFont(ImGuiIO& io) {
    // Latin, punctuation, currency, arrows and the star and check signs.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF,
                                     0x2190, 0x21FF, 0x2600, 0x26FF, 0x2713, 0x2717, 0};
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        // ImGui asserts when a font file cannot be opened, so a missing one is passed over first.
        if (std::filesystem::exists(path)) {
            ImFontConfig config;
            config.OversampleH = 2;
            font_ = io.Fonts->AddFontFromFileTTF(path, kFontPixels, &config, ranges);
            if (font_) return;
        }
    }
    Log::Warning("No TrueType font found; the interface uses the built-in bitmap font");
    font_ = io.Fonts->AddFontDefault();
}

void GlWindow::Close() {
    // The display is gone: every call below would only fail on it (and a failed request
    // ends the process). What the window held went with the connection.
    if (DisplayLoss::Lost()) {
        // Clearing these makes IsOpen false and lets the methods that check them skip the dead
        // window.
        imguiReady_ = false;
        context_ = nullptr;
        window_ = nullptr;
        sdlOwned_ = false;
        return;
    }
    // The renderer goes while its GL context still exists, the context before its window, and SDL
    // last. Each member is reset on the way, so a second Close, such as the destructor's after an
    // explicit one, does nothing.
    if (imguiReady_) {
        ui_.Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imguiReady_ = false;
    }
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlOwned_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlOwned_ = false;
    }
}

// Gives 0 without a window. On a display scaled to 200%, a window 1280 points wide has 2560 here
// while PointWidth stays 1280.
int GlWindow::Width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::Height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int GlWindow::PointWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int GlWindow::PointHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void GlWindow::ToggleFullscreen() {
    if (!window_) return;
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this holds in either
    // mode. Asking SDL each time leaves no copy of the state to go stale.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::SetVsync(bool on) {
    // The swap interval belongs to the current context, so Open calls this after
    // SDL_GL_MakeCurrent. A refusal is logged only when turning vsync on.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        Log::Info(std::string("Vsync is not available: ") + SDL_GetError());
    }
}

void GlWindow::FeedImGui(const SDL_Event& event) {
    if (imguiReady_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void GlWindow::BeginImGuiFrame() {
    // The SDL half goes first: it fills in the display size and time step that NewFrame works
    // from.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GlWindow::RenderImGui() {
    // Render ends the frame and builds the draw lists, which last only until the next NewFrame, so
    // they are drawn right away.
    ImGui::Render();
    if (const ImDrawData* data = ImGui::GetDrawData()) ui_.Render(*data);
}

void GlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::vector<unsigned char> GlWindow::ReadPixels(int& width, int& height) const {
    width = Width();
    height = Height();
    if (width <= 0 || height <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(stride * static_cast<std::size_t>(height));
    // GL pads rows to 4 bytes by default: a 333-pixel row of 999 bytes would take 1000, skewing
    // the picture and running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows run bottom-up, image rows top-down.
    std::vector<unsigned char> topDown(bottomUp.size());
    // With 720 rows, image row 0 comes from GL row 719 and image row 719 from GL row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * stride],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    }
    return topDown;
}

bool GlWindow::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    const std::vector<unsigned char> pixels = ReadPixels(w, h);
    // An empty result means the window has no area, so no write is tried. Rows are packed tightly,
    // so the stride is width times 3: 3840 bytes for 1280 pixels.
    const bool ok =
        !pixels.empty() && stbi_write_png(file.string().c_str(), w, h, 3, pixels.data(), w * 3) != 0;
    if (!ok) {
        Log::Error("Cannot write the screenshot " + file.string());
    } else {
        Log::Info("Screenshot written: " + file.string());
    }
    return ok;
}

}  // namespace ws::front
