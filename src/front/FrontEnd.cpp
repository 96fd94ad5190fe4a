#include "front/FrontEnd.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "front/DisplayLoss.h"
#include "front/FortuneWheelDrawer.h"
#include "front/KeyNames.h"
#include "front/Sprites.h"
#include "front/StoreNotice.h"
#include "services/ads/AdServiceSimulator.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::front {
namespace {

// Held keys that drive the movement axes.
enum HeldKey { kLeft, kRight, kUp, kDown, kArrowLeft, kArrowRight, kArrowUp, kArrowDown };

// Look axes in the usual engine units: a tenth of a unit per pixel of mouse travel.
constexpr float kLookUnitsPerPixel = 0.1f;
// How long the "hold Alt" hint stays after the look takes the mouse.
constexpr double kCursorHintSeconds = 6.0;
// Benchmarks leave out the first frames, while the shaders are being compiled.
constexpr int kBenchWarmupFrames = 10;
// Beyond these the 3D view is either a smear or a waste of fill.
constexpr float kMinRenderScale = 0.1f;
constexpr float kMaxRenderScale = 2.0f;

bool ContainsNoCase(const std::string& text, std::string_view word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// A level's pause that shows the pause panel and asks for no advertisement.
constexpr std::string_view kQuietPause = "OnPauseOut";

bool IsBoundTo(const Button& button, std::string_view operation) {
    return std::any_of(button.onClick.bindings.begin(), button.onClick.bindings.end(),
                       [&](const CallBinding& binding) { return binding.operation == operation; });
}

}  // namespace

FrontEnd::FrontEnd(Runtime& runtime) : runtime_(runtime) {}

FrontEnd::~FrontEnd() {
    runtime_.SetDrawHook({});
    if (window_.IsOpen()) SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool FrontEnd::Open(const WindowOptions& options, bool adsOnScreen) {
    if (!window_.Open(options)) return false;
    desktopWindow_.Opened(window_.Sdl(), runtime_.Application().desktop, options.vsync);
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Cheap (a few ms), and kept off a thread: SDL's start forks, which a thread
    // busy allocating would leave locked in the child.
    models_ = std::make_unique<ModelLibrary>();
    renderer_.Init(*models_);
    rendererReady_ = true;
    world_ = std::make_unique<WorldDrawer>(*models_);
    sound_.Open();
    pad_.Open();
    if (adsOnScreen) services::AdServiceSimulator::Instance().SetViewer(services::AdViewer::OnScreen);
    ui_.SetObjectHook([this](ImDrawList& list, GameObject& object, const ScreenRect& rect) {
        miniMap_.DrawIn(runtime_, list, object, rect);
        if (const auto* wheel = object.GetComponent<services::FortuneWheel>())
            FortuneWheelDrawer::Draw(list, window_.Font(), *wheel, rect);
    });
    runtime_.SetDrawHook([this] {
        Render(static_cast<float>(runtime_.Clock().deltaTime));
        drewThisFrame_ = true;
    });
    DisplayLoss::Watch(window_.Sdl());
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool FrontEnd::Frame(std::optional<double> realDelta) {
    if (!window_.IsOpen()) return false;
    PollEvents();
    if (quit_ || DisplayLoss::Lost()) return false;
    desktopWindow_.Apply(window_.Sdl(), runtime_.Application().desktop);
    FeedHeldAxes();
    UpdateMouseCapture();
    if (PadPlays()) ui_.HideFocus();  // no ring on the HUD while the pad aims
    runtime_.RenderSettings().screenSize =
        Vec2(static_cast<float>(window_.Width()), static_cast<float>(window_.Height()));

    const std::uint64_t now = SDL_GetPerformanceCounter();
    double delta =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (realDelta) delta = *realDelta;
    delta *= gameSpeed_;
    delta = std::clamp(delta, 0.0, 0.25);
    pad_.SetLookSensitivity(runtime_.Application().desktop.padLookSensitivity);
    DoPadAction(pad_.Update(runtime_.Input(), delta, PadPlays()));

    drewThisFrame_ = false;
    // The look code locks the cursor again in every frame it runs; a scene
    // without one (a menu) leaves it unlocked.
    runtime_.Input().cursorLocked = false;
    runtime_.Step(delta);
    if (!drewThisFrame_) Render(0.0f);
    UpdateSound();
    window_.Swap();
    return !runtime_.Application().quitRequested;
}

int FrontEnd::Run(const RunOptions& options, const FrameHooks& hooks) {
    const bool bench = options.benchFrames && *options.benchFrames > 0;
    if (bench) window_.SetVsync(false);
    stats_.Clear();
    gameSpeed_ = options.gameSpeed;
    int frames = 0;
    bool shotTaken = false;
    const std::uint64_t runStart = SDL_GetPerformanceCounter();
    while (true) {
        if (hooks.before && !hooks.before()) break;
        const std::uint64_t start = SDL_GetPerformanceCounter();
        const bool goOn = Frame();
        if (hooks.after) hooks.after();
        if (!goOn) break;
        ++frames;
        if (bench) {
            const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            const double sinceStart = static_cast<double>(SDL_GetPerformanceCounter() - runStart) /
                                      static_cast<double>(SDL_GetPerformanceFrequency());
            if (frames > kBenchWarmupFrames && sinceStart >= options.benchSkipSeconds) stats_.Add(seconds);
            if (static_cast<int>(stats_.Count()) >= *options.benchFrames) {
                char memory[64];
                std::snprintf(memory, sizeof(memory), "peak memory %.0f MB", PeakMemoryMegabytes());
                std::cout << "bench " << window_.Width() << "x" << window_.Height() << " " << stats_.Summary()
                          << " (after " << options.benchSkipSeconds << " s), "
                          << renderer_.DrawCallsLastFrame() << " draw calls, "
                          << renderer_.InstancesLastFrame() << " instances, " << uiVertices_
                          << " interface vertices, " << memory << std::endl;
                SaveBenchInterface();
                break;
            }
        }
        if (options.screenshotAt && !shotTaken && runtime_.Clock().realtime >= *options.screenshotAt) {
            std::string error;
            if (!Screenshot(options.screenshotFile, error)) Log::Error(error);
            shotTaken = true;
            if (options.quitAfterScreenshot) break;
        }
        const int chosen = runtime_.Application().desktop.frameRateOverride;
        const int target = chosen != 0 ? chosen : runtime_.Application().targetFrameRate;
        if (!bench && target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            const double wanted = 1.0 / target;
            if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
        }
    }
    return 0;
}

bool FrontEnd::Screenshot(const std::filesystem::path& file, std::string& error) {
    if (!window_.IsOpen()) {
        error = "no window to take a screenshot of";
        return false;
    }
    Render(0.0f);
    if (!window_.SaveScreenshot(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::vector<unsigned char> FrontEnd::Capture(int& width, int& height) {
    Render(0.0f);
    return window_.ReadPixels(width, height);
}

void FrontEnd::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        window_.FeedImGui(event);
        HandleEvent(event);
    }
    // The click that brought the window back arrives with the focus, in the same batch.
    focusClick_ = false;
}

void FrontEnd::HandleEvent(const SDL_Event& event) {
    InputState& input = runtime_.Input();
    const float height = static_cast<float>(window_.PointHeight());
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_.Sdl())) break;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                OnFocusLost();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focusClick_ = true;
                OnFocusGained();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            }
            break;
        case SDL_KEYDOWN:
            HandleKey(event, true);
            break;
        case SDL_KEYUP:
            HandleKey(event, false);
            break;
        case SDL_MOUSEMOTION:
            ui_.HideFocus();  // the mouse is back in charge of the interface
            if (captured_) {
                input.FeedAxis("Mouse X", static_cast<float>(event.motion.xrel) * kLookUnitsPerPixel);
                input.FeedAxis("Mouse Y", -static_cast<float>(event.motion.yrel) * kLookUnitsPerPixel);
            } else {
                const Vec2 point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                input.SetPointer(Vec2(point.x, height - point.y));
                ui_.PointerMove(runtime_, point);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, false);
            break;
        case SDL_MOUSEWHEEL:
            HandleMouseWheel(event);
            break;
        default:
            DoPadAction(pad_.HandleEvent(event, input, PadPlays()));
            break;
    }
}

// The wheel scrolls lists, and steps the scope while the mouse looks around; under an
// advertisement it does nothing.
void FrontEnd::HandleMouseWheel(const SDL_Event& event) {
    if (ads_.Covering()) return;
    const float notches =
        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
    runtime_.Input().FeedAxis("Mouse ScrollWheel", notches);
}

void FrontEnd::HandleKey(const SDL_Event& event, bool down) {
    const SDL_Keycode key = event.key.keysym.sym;
    auto hold = [&](HeldKey which) { keyHeld_[which] = down; };
    switch (key) {
        case SDLK_a:
            hold(kLeft);
            break;
        case SDLK_d:
            hold(kRight);
            break;
        case SDLK_w:
            hold(kUp);
            break;
        case SDLK_s:
            hold(kDown);
            break;
        case SDLK_LEFT:
            hold(kArrowLeft);
            break;
        case SDLK_RIGHT:
            hold(kArrowRight);
            break;
        case SDLK_UP:
            hold(kArrowUp);
            break;
        case SDLK_DOWN:
            hold(kArrowDown);
            break;
        default:
            break;
    }
    if (key == SDLK_LALT || key == SDLK_RALT) altHeld_ = down;
    if (event.key.repeat) return;
    const std::string name = KeyName(key);
    InputState& input = runtime_.Input();
    // A key pressed for a rebinding is the settings' alone.
    if (down && !input.Capturing()) {
        if (key == SDLK_F11) {
            window_.ToggleFullscreen();
            return;
        }
        if (!name.empty()) PressWindowAction(name);
    }
    if (name.empty()) return;
    if (down) {
        runtime_.Input().FeedKeyDown(name);
    } else {
        runtime_.Input().FeedKeyUp(name);
    }
}

void FrontEnd::HandleMouseButton(const SDL_Event& event, bool down) {
    const Vec2 point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                       : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
    if (ads_.Covering()) {
        if (down && button == 0) ads_.Click(services::AdServiceSimulator::Instance(), point);
        return;
    }
    if (down && runtime_.Input().Capturing()) {
        runtime_.Input().FeedMouseButton(button, down);  // taken for the rebinding, clicks nothing
        return;
    }
    if (down) PressWindowAction("Mouse" + std::to_string(button));
    if (captured_) {
        runtime_.Input().FeedMouseButton(button, down);
        return;
    }
    if (button == 0 && !down) ui_.PointerUp(runtime_, point);
    if (ui_.BlocksPointer(point)) {
        if (button == 0 && down) ui_.PointerDown(runtime_, point);
        return;  // the interface takes the click, the weapon does not fire and the scope stays
    }
    // A click on the view while the player freed the mouse takes it back for looking;
    // it aims, it does not shoot. With Alt held the view ignores clicks.
    if (LookIsLive() && (cursorFreed_ || altHeld_ || focusClick_)) {
        if (down && !altHeld_) cursorFreed_ = false;
        return;
    }
    runtime_.Input().FeedMouseButton(button, down);
}

void FrontEnd::FeedHeldAxes() {
    InputState& input = runtime_.Input();
    const float horizontal = static_cast<float>((keyHeld_[kRight] || keyHeld_[kArrowRight]) -
                                                (keyHeld_[kLeft] || keyHeld_[kArrowLeft]));
    const float vertical =
        static_cast<float>((keyHeld_[kUp] || keyHeld_[kArrowUp]) - (keyHeld_[kDown] || keyHeld_[kArrowDown]));
    if (horizontal != 0.0f) input.FeedAxis("Horizontal", horizontal);
    if (vertical != 0.0f) input.FeedAxis("Vertical", vertical);
}

void FrontEnd::UpdateMouseCapture() {
    // Looking takes the mouse while a level plays: the look code locks the cursor,
    // time runs, no advertisement covers the window and the player has not freed it.
    // A panel that wants clicks (a result, pause or loading screen) frees it too.
    const bool focused = (SDL_GetWindowFlags(window_.Sdl()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    const bool want = LookIsLive() && focused && !cursorFreed_ && !altHeld_ && !InterfaceWantsPointer();
    if (want == captured_) return;
    captured_ = want;
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    if (want) {
        capturedSince_ = SDL_GetPerformanceCounter();
        ui_.PointerGone();  // nothing stays lit under a pointer that is now the crosshair
        return;
    }
    // Let go of buttons held while looking, so nothing keeps firing.
    for (int b = 0; b < 3; ++b) runtime_.Input().FeedMouseButton(b, false);
    // The pointer shows where it is, so the button under it lights before it moves.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const Vec2 point(static_cast<float>(x), static_cast<float>(y));
    runtime_.Input().SetPointer(Vec2(point.x, static_cast<float>(window_.PointHeight()) - point.y));
    ui_.PointerMove(runtime_, point);
}

bool FrontEnd::LookIsLive() const {
    return runtime_.Input().cursorLocked && runtime_.Clock().timeScale > 0.0 && !ads_.Covering();
}

bool FrontEnd::InterfaceWantsPointer() const {
    const Vec2 centre(static_cast<float>(window_.PointWidth()) * 0.5f,
                      static_cast<float>(window_.PointHeight()) * 0.5f);
    return ui_.BlocksPointer(centre);
}

void FrontEnd::PressWindowAction(const std::string& binding) {
    const InputBindings& bindings = runtime_.Input().Bindings();
    if (binding == bindings.Of(InputAction::FreeCursor)) cursorFreed_ = !cursorFreed_;
    if (binding == bindings.Of(InputAction::Pause) && !ads_.Covering()) PressPauseButton();
}

void FrontEnd::OnFocusLost() {
    runtime_.Store().Flush();  // progress is on disk when the player switches away
    altHeld_ = false;          // its key-up went to the other window
    // A level left playing in the background pauses, and the game goes quiet until the
    // player is back; the mouse is the desktop's again.
    if (LookIsLive() && !InterfaceWantsPointer()) PauseWithoutAdvertisement();
    sound_.Silence(true);
    UpdateMouseCapture();
}

void FrontEnd::OnFocusGained() {
    sound_.Silence(false);  // a paused level stays paused until the player resumes it
}

bool FrontEnd::PadPlays() const {
    return LookIsLive() && !InterfaceWantsPointer();
}

void FrontEnd::DoPadAction(PadMenuAction action) {
    if (action == PadMenuAction::None) return;
    if (ads_.Covering()) {
        // Over an advertisement A and B are its close button (once it may be closed).
        if (action == PadMenuAction::Press || action == PadMenuAction::Back)
            ads_.Click(services::AdServiceSimulator::Instance(), ads_.CloseButton().Center());
        return;
    }
    switch (action) {
        case PadMenuAction::Up:
            ui_.MoveFocus(Vec2(0.0f, -1.0f));
            break;
        case PadMenuAction::Down:
            ui_.MoveFocus(Vec2(0.0f, 1.0f));
            break;
        case PadMenuAction::Left:
            if (!ui_.NudgeFocus(runtime_, -1.0f)) ui_.MoveFocus(Vec2(-1.0f, 0.0f));
            break;
        case PadMenuAction::Right:
            if (!ui_.NudgeFocus(runtime_, 1.0f)) ui_.MoveFocus(Vec2(1.0f, 0.0f));
            break;
        case PadMenuAction::Press:
            // A is also the Return key, which skips a cut-scene that has no button to press.
            ui_.PressFocus(runtime_);
            runtime_.Input().FeedKeyDown("Return");
            runtime_.Input().FeedKeyUp("Return");
            break;
        case PadMenuAction::Back:
            // B and Start are the Esc key: the pause or back button, and the key the menus read.
            PressPauseButton();
            runtime_.Input().FeedKeyDown("Escape");
            runtime_.Input().FeedKeyUp("Escape");
            break;
        case PadMenuAction::None:
            break;
    }
}

void FrontEnd::PauseWithoutAdvertisement() {
    // Switching away is no choice of the player's, so it earns no advertisement: where the
    // pause button's controller pauses quietly too, that way is taken; else the button is.
    for (Button* button : runtime_.FindComponents<Button>()) {
        if (!button->CanBePressed()) continue;
        for (const CallBinding& binding : button->onClick.bindings) {
            Object* controller = binding.target.TryGet();
            if (binding.operation != "OnPause" || !controller ||
                !controller->GetOperations().Has(kQuietPause))
                continue;
            Handle<Object> target(controller);
            runtime_.Posts().Post([target] {
                if (Object* live = target.TryGet())
                    Runtime::Guard("focus lost", [live] { live->GetOperations().Invoke(kQuietPause); });
            });
            return;
        }
    }
    PressPauseButton();
}

void FrontEnd::PressPauseButton() {
    // Esc goes back and forth: a shown resume button first, else the button bound to
    // "OnPause", else one named after pausing.
    Button* chosen = nullptr;
    int rank = 0;
    for (Button* button : runtime_.FindComponents<Button>()) {
        if (!button->CanBePressed()) continue;
        const int buttonRank = IsBoundTo(*button, "OnResume")                       ? 3
                               : IsBoundTo(*button, "OnPause")                      ? 2
                               : ContainsNoCase(button->gameObject().name, "pause") ? 1
                                                                                    : 0;
        if (buttonRank > rank) {
            chosen = button;
            rank = buttonRank;
        }
    }
    if (!chosen) return;
    Handle<Button> target(chosen);
    runtime_.Posts().Post([target] {
        if (Button* b = target.TryGet()) b->Press();
    });
}

void FrontEnd::Render(float poseDeltaTime) {
    const int width = window_.Width(), height = window_.Height();
    if (rendererReady_) {
        // The quality setting scales the 3D view only; the interface stays sharp.
        const float scale = std::clamp(runtime_.Application().renderScale, kMinRenderScale, kMaxRenderScale);
        const int viewWidth = std::max(static_cast<int>(std::lround(static_cast<float>(width) * scale)), 1);
        const int viewHeight = std::max(static_cast<int>(std::lround(static_cast<float>(height) * scale)), 1);
        if ((viewWidth != width || viewHeight != height) && viewTarget_.Bind(viewWidth, viewHeight)) {
            lastWorld_ = world_->Draw(runtime_, renderer_, viewWidth, viewHeight, poseDeltaTime);
            viewTarget_.PresentToWindow(width, height);
        } else {
            lastWorld_ = world_->Draw(runtime_, renderer_, width, height, poseDeltaTime);
        }
    }
    window_.BeginImGuiFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // The interface is laid out in window points, where the mouse events land.
    const float w = static_cast<float>(window_.PointWidth()), h = static_cast<float>(window_.PointHeight());
    if (lastWorld_.scoped) {
        // The scoped camera's viewport in points, y down.
        const ViewportRect& r = lastWorld_.scopeViewport;
        const float x0 = std::clamp(r.x, 0.0f, 1.0f) * w, x1 = std::clamp(r.x + r.width, 0.0f, 1.0f) * w;
        const float y0 = (1.0f - std::clamp(r.y + r.height, 0.0f, 1.0f)) * h,
                    y1 = (1.0f - std::clamp(r.y, 0.0f, 1.0f)) * h;
        // The 3D view drew the black surround; without it (no GL renderer) ImGui draws it all.
        if (rendererReady_ && !renderer_.Failed()) {
            Sprites::ScopeReticle(list, x0, y0, x1 - x0, y1 - y0, lastWorld_.scopeFieldOfView,
                                  lastWorld_.scopeReticle);
        } else {
            Sprites::ScopeMask(list, x0, y0, x1 - x0, y1 - y0, IM_COL32(0, 0, 0, 255),
                               lastWorld_.scopeFieldOfView, lastWorld_.scopeReticle);
        }
    }
    // The radar and markers belong to the view; the game's panels (loading, pause, win) cover them.
    miniMap_.Draw(runtime_, list, window_.Font(), w, h, lastWorld_);
    ui_.Draw(runtime_, list, window_.Font(), w, h);
    DrawCursorHint(w, h);
    services::AdServiceSimulator& ads = services::AdServiceSimulator::Instance();
    ads_.Draw(list, window_.Font(), w, h, ads.CurrentShowing(), ads.CurrentBanner());
    // Over the advertisements: a banner at the top would hide what the player must know.
    DrawStoreNotice(list, window_.Font(), w, h, StoreNoticeText(runtime_));
    DrawLinkNotice(list, window_.Font(), w, h, runtime_.Application());
    window_.RenderImGui();
    if (const ImDrawData* data = ImGui::GetDrawData()) uiVertices_ = data->TotalVtxCount;
}

void FrontEnd::SaveBenchInterface() {
    // scripts/bench.sh names a file here so the bare-GL limit replays the interface
    // of the very frame measured; a run without it writes nothing.
    const char* file = std::getenv("WS_BENCH_UI_RECORD");
    if (!file || !*file) return;
    const ImDrawData* data = ImGui::GetDrawData();
    std::string error = "no interface frame to save";
    if (!data || !window_.UiRenderer().SaveFrame(*data, file, error)) Log::Error(error);
}

void FrontEnd::DrawCursorHint(float width, float height) {
    // Only while a level plays: how to reach the buttons, or how to get back to aiming.
    // Never on the scope's glass: it comes back when the scope comes down.
    if (!LookIsLive() || InterfaceWantsPointer() || lastWorld_.scoped) return;
    const std::string freeKey = BindingLabel(runtime_.Input().Bindings().Of(InputAction::FreeCursor));
    std::string text;
    if (captured_) {
        const double since = static_cast<double>(SDL_GetPerformanceCounter() - capturedSince_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (since < kCursorHintSeconds) text = "Hold Alt or press " + freeKey + " for the cursor";
    } else if (cursorFreed_ || altHeld_) {
        text = altHeld_ ? "Let go of Alt to aim" : "Click the view to aim  -  " + freeKey;
    }
    if (text.empty()) return;
    const char* hint = text.c_str();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    ImFont* font = window_.Font() ? window_.Font() : ImGui::GetFont();
    const float size = std::max(14.0f, height * 0.024f);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, hint);
    const ImVec2 at((width - extent.x) * 0.5f, height * 0.78f);
    list.AddRectFilled(ImVec2(at.x - 10.0f, at.y - 4.0f),
                       ImVec2(at.x + extent.x + 10.0f, at.y + extent.y + 4.0f), IM_COL32(0, 0, 0, 110), 6.0f);
    list.AddText(font, size, at, IM_COL32(240, 240, 230, 220), hint);
}

void FrontEnd::UpdateSound() {
    Vec3 position(0.0f), right(1.0f, 0.0f, 0.0f);
    if (Camera* camera = Camera::Main()) {
        position = camera->transform().Position();
        right = camera->transform().Right();
    }
    sound_.Update(runtime_, position, right);
}

}  // namespace ws::front
