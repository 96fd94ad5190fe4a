#pragma once
// The desktop front-end of a running game: window, 3D view, interface, input,
// advertisements on screen and sound. The program makes one, opens it and runs
// it; each frame polls the window's events into the engine's input, steps the
// runtime (which calls back into the front-end to draw between LateUpdate and
// the end-of-frame waits), plays the frame's sounds and shows the picture.
//
//   ws::front::FrontEnd front(runtime);
//   if (!front.Open(windowOptions)) return 2;
//   front.Run(runOptions, {before, after});   // until the window closes or the game quits
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "front/AdOverlay.h"
#include "front/DesktopWindow.h"
#include "front/FrameStats.h"
#include "front/GamepadInput.h"
#include "front/GlWindow.h"
#include "front/MiniMapDrawer.h"
#include "front/ModelLibrary.h"
#include "front/RenderTarget.h"
#include "front/SceneRenderer.h"
#include "front/SoundDirector.h"
#include "front/UiDrawer.h"
#include "front/WorldDrawer.h"

union SDL_Event;

namespace ws {
class Runtime;
}

namespace ws::front {

struct RunOptions {
    // Renders this many frames (vsync off), prints the median and 99th-percentile
    // frame time and the peak memory, then stops.
    std::optional<int> benchFrames;
    // Frames of the first seconds are not counted: shader compilation, and a hunting
    // level's loading and "GET READY" panels (about five and a half seconds).
    double benchSkipSeconds = 6.0;
    // Writes the window's pixels at this many real seconds after start.
    std::optional<double> screenshotAt;
    std::filesystem::path screenshotFile;
    bool quitAfterScreenshot = true;
    // The share of real time each frame advances the game by (below 1: slow motion).
    double gameSpeed = 1.0;
};

struct FrameHooks {
    std::function<bool()> before;  // false stops the loop before the frame
    std::function<void()> after;
};

class FrontEnd {
  public:
    explicit FrontEnd(Runtime& runtime);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Opens the window and the sound output and hooks drawing into the runtime's
    // frame. With adsOnScreen the advertising simulator waits for the person in
    // front of the window to close each showing.
    bool Open(const WindowOptions& options, bool adsOnScreen = true);
    bool IsOpen() const { return window_.IsOpen(); }

    // One frame with the real time since the previous one (or the given delta).
    // False once the window was closed or the game asked to quit.
    bool Frame(std::optional<double> realDelta = std::nullopt);
    void SetGameSpeed(double speed) { gameSpeed_ = speed; }
    // Frames until the window closes, the game quits, a hook says stop, the
    // benchmark is done or the screenshot is written. Returns 0.
    int Run(const RunOptions& options, const FrameHooks& hooks = {});

    // Draws the current state again and writes it as PNG (the scenario's `screenshot`).
    bool Screenshot(const std::filesystem::path& file, std::string& error);
    // Draws the current state again and returns its RGB rows, top first.
    std::vector<unsigned char> Capture(int& width, int& height);

    GlWindow& Window() { return window_; }
    const UiDrawer& Ui() const { return ui_; }
    const WorldFrameInfo& LastWorld() const { return lastWorld_; }
    // Open only.
    const WorldDrawer& World() const { return *world_; }
    const AdOverlay& Ads() const { return ads_; }
    const MiniMapDrawer& MiniMap() const { return miniMap_; }
    const SoundDirector& Sound() const { return sound_; }
    const SceneRenderer& Renderer() const { return renderer_; }
    const FrameStats& Stats() const { return stats_; }
    bool MouseCaptured() const { return captured_; }
    const GamepadInput& Pad() const { return pad_; }
    GamepadInput& Pad() { return pad_; }
    // The interface drew something that takes clicks where the crosshair is (a
    // result, pause or loading panel): the pointer is the player's, not the look's.
    bool InterfaceWantsPointer() const;

  private:
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool down);
    void HandleMouseButton(const SDL_Event& event, bool down);
    void HandleMouseWheel(const SDL_Event& event);
    void FeedHeldAxes();
    void UpdateMouseCapture();
    bool LookIsLive() const;
    void DrawCursorHint(float width, float height);
    // A benchmark run's last frame of interface, to the file the benchmark script names.
    void SaveBenchInterface();
    // The free-cursor and pause actions belong to the window, whatever they are bound to.
    void PressWindowAction(const std::string& binding);
    void PressPauseButton();
    // The pad plays while the look is live and no panel wants the pointer; else it steers the focus.
    bool PadPlays() const;
    void DoPadAction(PadMenuAction action);
    void OnFocusLost();
    void PauseWithoutAdvertisement();
    void OnFocusGained();
    void Render(float poseDeltaTime);
    void UpdateSound();

    Runtime& runtime_;
    GlWindow window_;
    DesktopWindow desktopWindow_;
    std::unique_ptr<ModelLibrary> models_;
    SceneRenderer renderer_;
    RenderTarget viewTarget_;
    std::unique_ptr<WorldDrawer> world_;
    UiDrawer ui_;
    MiniMapDrawer miniMap_;
    AdOverlay ads_;
    SoundDirector sound_;
    FrameStats stats_;
    GamepadInput pad_;
    WorldFrameInfo lastWorld_;
    std::uint64_t lastCounter_ = 0;
    double gameSpeed_ = 1.0;
    bool quit_ = false;
    bool captured_ = false;
    // Tab frees the mouse for the interface while playing, a click on the view takes
    // it back; a held Alt frees it until let go.
    bool cursorFreed_ = false;
    bool altHeld_ = false;
    // Set while the events that gave the window focus are handled: that click aims, not shoots.
    bool focusClick_ = false;
    std::uint64_t capturedSince_ = 0;
    bool rendererReady_ = false;
    bool drewThisFrame_ = false;
    bool keyHeld_[8] = {};
    int uiVertices_ = 0;
};

}  // namespace ws::front
