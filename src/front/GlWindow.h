#pragma once
// The SDL2 window with its OpenGL 3.3 core context and Dear ImGui set up on it.
#include <filesystem>
#include <string>
#include <vector>

#include "front/UiGlRenderer.h"

struct SDL_Window;
struct ImFont;
struct ImGuiIO;
union SDL_Event;

namespace ws::front {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // tests and benchmarks that only read pixels back
    std::string title = "Wild Scope";
};

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with the reason logged, when no window or context can be made.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    SDL_Window* Sdl() const { return window_; }
    int Width() const;  // drawable pixels
    int Height() const;
    // The window's size in the units of mouse events and the interface (the same
    // as the pixels except on a scaled, high-density display).
    int PointWidth() const;
    int PointHeight() const;
    void ToggleFullscreen();
    void SetVsync(bool on);

    // Gives an event to ImGui; true when ImGui wants it for itself.
    void FeedImGui(const SDL_Event& event);
    void BeginImGuiFrame();
    void RenderImGui();
    void Swap();

    // The back buffer as it is now (call before Swap), written as PNG.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // RGB rows, top row first.
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;

    // The interface font, rasterised at kFontPixels and scaled when drawn.
    ImFont* Font() const { return font_; }
    static constexpr float kFontPixels = 32.0f;

    const std::string& VideoDriver() const { return videoDriver_; }
    const std::string& Renderer() const { return renderer_; }
    const UiGlRenderer& UiRenderer() const { return ui_; }

  private:
    void LoadFont(ImGuiIO& io);

    SDL_Window* window_ = nullptr;
    ImFont* font_ = nullptr;
    UiGlRenderer ui_;
    void* context_ = nullptr;
    bool imguiReady_ = false;
    bool sdlOwned_ = false;
    std::string videoDriver_;
    std::string renderer_;
};

}  // namespace ws::front
