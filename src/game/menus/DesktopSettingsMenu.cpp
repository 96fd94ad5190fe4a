/*
 * Runs the settings panel: its display page, its keys page and the rebinding of a key. A control's
 * handler changes one field of values_ and calls Changed, which stores the whole set, applies it
 * to the running game and redraws the controls. Rebinding spans several frames: OnRebind notes the
 * action and starts a capture, Update polls for the captured input, and FinishRebind binds and
 * stores it. While rebinding_ is set, Update does nothing else. Handles to texts, sliders and
 * pages may be empty, and those elements are then skipped.
 */
#include "game/menus/DesktopSettingsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/MenuBackKey.h"

namespace ws::game {

namespace {

// Names and keys as the rows show them: red where an action shares its key.
constexpr Color kActionColor{0.92f, 0.9f, 0.82f, 1.0f};
constexpr Color kConflictColor{1.0f, 0.35f, 0.3f, 1.0f};
constexpr std::string_view kWaiting = "PRESS A KEY";
constexpr Color kTabColor{0.16f, 0.2f, 0.16f, 0.9f};
constexpr Color kShownTabColor{0.36f, 0.42f, 0.2f, 0.95f};

// Rounds to the nearest whole per cent, so 0.756 shows as 76%. A plain cast would cut it to 75%.
std::string Percent(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

std::string Times(float scale) {
    char text[16];
    // The scales shown here go up to 5, so the text is as short as "5.00x"; snprintf would cut a
    // longer one to fit the buffer.
    std::snprintf(text, sizeof(text), "%.2fx", static_cast<double>(scale));
    return text;
}

void SetText(const Handle<Text>& handle, const std::string& value) {
    // Writes only when the text differs, so the frequent redraws leave unchanged texts alone.
    if (Text* text = handle.TryGet(); text && text->text != value) text->text = value;
}

void SetSlider(const Handle<Slider>& handle, float value) {
    // Set silently, because a notification would run the slider's handler, which calls Changed and
    // comes back here.
    if (Slider* slider = handle.TryGet()) slider->SetValueWithoutNotify(value);
}

// The fallback stands in when the slider is absent, so a handler still has a usable number.
float SliderValue(const Handle<Slider>& handle, float fallback) {
    const Slider* slider = handle.TryGet();
    return slider ? slider->Value() : fallback;
}

}  // namespace

DesktopSettingsMenu::DesktopSettingsMenu() {
    Bind("OnDesktopSettings", &DesktopSettingsMenu::OnDesktopSettings);
    Bind("OnCloseDesktopSettings", &DesktopSettingsMenu::OnCloseDesktopSettings);
    Bind("OnDisplayPage", &DesktopSettingsMenu::OnDisplayPage);
    Bind("OnKeysPage", &DesktopSettingsMenu::OnKeysPage);
    Bind("OnFullscreen", &DesktopSettingsMenu::OnFullscreen);
    Bind("OnResolution", &DesktopSettingsMenu::OnResolution);
    Bind("OnVsync", &DesktopSettingsMenu::OnVsync);
    Bind("OnQuality", &DesktopSettingsMenu::OnQuality);
    Bind("OnRenderScale", &DesktopSettingsMenu::OnRenderScale);
    Bind("OnFieldOfView", &DesktopSettingsMenu::OnFieldOfView);
    Bind("OnInvertLook", &DesktopSettingsMenu::OnInvertLook);
    Bind("OnLookSensitivity", &DesktopSettingsMenu::OnLookSensitivity);
    Bind("OnScopedSensitivity", &DesktopSettingsMenu::OnScopedSensitivity);
    Bind("OnPadLookSensitivity", &DesktopSettingsMenu::OnPadLookSensitivity);
    Bind("OnMasterVolume", &DesktopSettingsMenu::OnMasterVolume);
    Bind("OnMusicVolume", &DesktopSettingsMenu::OnMusicVolume);
    Bind("OnEffectsVolume", &DesktopSettingsMenu::OnEffectsVolume);
    Bind("OnRebind", &DesktopSettingsMenu::OnRebind);
    Bind("OnResetKeys", &DesktopSettingsMenu::OnResetKeys);
}

void DesktopSettingsMenu::Awake() {
    // Every scene with the panel starts from what is stored, even one opened directly;
    // the window was set when the program started.
    DesktopSettings::ApplyStored(gameObject().GetRuntime(), false);
    // values_ is a working copy. It has to be filled before a handler runs, since Changed writes
    // back the whole set and not just the field that was touched.
    values_ = DesktopSettings::Read(gameObject().GetRuntime().Store());
}

void DesktopSettingsMenu::Start() {
    // In a menu, Esc goes back panel by panel: this one is the topmost.
    for (MenuBackKey* back : gameObject().GetRuntime().FindComponents<MenuBackKey>(true)) {
        // Put in front of the entries already there, so that this panel comes before the ones
        // beneath it.
        back->entries.insert(back->entries.begin(), MenuBackKey::Entry{panel, backButton});
        // With a MenuBackKey in the scene, Esc is left to it; otherwise Update would handle the
        // same key press as well.
        escapeIsMine_ = false;
    }
    ShowValues();
    ShowKeys();
}

void DesktopSettingsMenu::Update() {
    InputState& input = gameObject().GetRuntime().Input();
    if (rebinding_) {
        // The captured input is taken once and ends the rebinding. If nothing has arrived and the
        // capture is gone, it is started again, so the row does not wait for a key that nobody
        // listens for.
        if (std::optional<std::string> taken = input.TakeCaptured()) {
            FinishRebind(*taken);
        } else if (!input.Capturing()) {
            input.BeginCapture();  // another control took the capture back
        }
        // Returning here, even in the frame that finished the rebinding, keeps an Esc meant to
        // cancel it from closing the panel too.
        return;
    }
    const GameObject* shown = panel.TryGet();
    // The panel must really be visible; an Esc pressed while it is hidden belongs to something
    // else.
    if (escapeIsMine_ && shown && shown->activeInHierarchy() && input.GetKeyDown("Escape"))
        OnCloseDesktopSettings();
}

void DesktopSettingsMenu::OnDestroy() {
    // A scene left mid-rebinding must not take the next scene's first key.
    if (rebinding_) gameObject().GetRuntime().Input().CancelCapture();
}

void DesktopSettingsMenu::OnDesktopSettings() {
    // Read again on each opening, since the store may have changed after Awake and a stale copy
    // would be written back by the next change.
    values_ = DesktopSettings::Read(gameObject().GetRuntime().Store());
    ShowValues();
    ShowKeys();
    OnDisplayPage();
    // Shown last, when the values, the keys and the first page are already in place.
    if (GameObject* shown = panel.TryGet()) shown->SetActive(true);
}

void DesktopSettingsMenu::OnCloseDesktopSettings() {
    // Closing in the middle of a rebinding drops it: the old key stays, the capture ends, and
    // ShowKeys removes the waiting text from the row.
    if (rebinding_) {
        rebinding_.reset();
        gameObject().GetRuntime().Input().CancelCapture();
        ShowKeys();
    }
    if (GameObject* shown = panel.TryGet()) shown->SetActive(false);
}

void DesktopSettingsMenu::OnDisplayPage() {
    ShowPage(false);
}

void DesktopSettingsMenu::OnKeysPage() {
    ShowPage(true);
}

// Exactly one page is meant to be visible, so both pages and both tab colours are set from the one
// flag on each call.
void DesktopSettingsMenu::ShowPage(bool keys) {
    if (GameObject* page = displayPage.TryGet()) page->SetActive(!keys);
    if (GameObject* page = keysPage.TryGet()) page->SetActive(keys);
    if (Image* tab = displayTab.TryGet()) tab->color = keys ? kTabColor : kShownTabColor;
    if (Image* tab = keysTab.TryGet()) tab->color = keys ? kShownTabColor : kTabColor;
}

void DesktopSettingsMenu::OnFullscreen() {
    values_.fullscreen = fullscreenToggle->IsOn();
    Changed();
}

// Moves to the next or previous size and wraps at the ends. Only the sign of the step counts, and
// 0 moves forward.
void DesktopSettingsMenu::OnResolution(int step) {
    const std::vector<DisplayMode> choices = ResolutionChoices();
    const auto count = static_cast<int>(choices.size());
    // The search finds an entry because ResolutionChoices adds the current size when the display
    // does not list it.
    auto current = std::find_if(choices.begin(), choices.end(), [&](const DisplayMode& m) {
        return m.width == values_.width && m.height == values_.height;
    });
    const int at = static_cast<int>(current - choices.begin());
    // In C++ the remainder of a negative number is negative, hence the added count. With 4
    // choices, stepping back from 0 gives -1, then 3, the last entry.
    const int next = ((at + (step < 0 ? -1 : 1)) % count + count) % count;
    values_.width = choices[static_cast<std::size_t>(next)].width;
    values_.height = choices[static_cast<std::size_t>(next)].height;
    Changed();
}

void DesktopSettingsMenu::OnVsync() {
    values_.vsync = vsyncToggle->IsOn();
    Changed();
}

void DesktopSettingsMenu::OnQuality(int step) {
    // Auto, then the levels from low to high, round again.
    constexpr int kChoices = DesktopSettings::kQualityLevelCount + 1;
    // Shifts the quality from -1..2 to 0..3 so that Auto can take part in the wrap-around.
    const int at = values_.quality + 1;
    // Stepping back from Auto gives -1, then 3, which is stored as quality 2, HIGH; stepping
    // forward from HIGH gives 4, then 0, which is Auto again.
    const int next = ((at + (step < 0 ? -1 : 1)) % kChoices + kChoices) % kChoices;
    values_.quality = next - 1;
    // A level brings its own render scale, which must be copied because Apply reads the scale from
    // the values. Auto has none and keeps the present one.
    if (values_.quality != DesktopSettings::kQualityAuto)
        values_.renderScale = DesktopSettings::Level(values_.quality).renderScale;
    Changed();
}

void DesktopSettingsMenu::OnRenderScale() {
    // Only the scale changes here, so a chosen quality level keeps its name even when the slider
    // moves away from that level's scale.
    values_.renderScale = std::clamp(SliderValue(renderScaleSlider, 1.0f), DesktopSettings::kMinRenderScale,
                                     DesktopSettings::kMaxRenderScale);
    Changed();
}

void DesktopSettingsMenu::OnFieldOfView() {
    // Rounded to whole degrees and held to 50 to 100, so the result is never 0: once this handler
    // has run, the rigs no longer use their own angle.
    values_.fieldOfView = std::clamp(std::round(SliderValue(fieldOfViewSlider, 60.0f)),
                                     DesktopSettings::kMinFieldOfView, DesktopSettings::kMaxFieldOfView);
    Changed();
}

void DesktopSettingsMenu::OnInvertLook() {
    values_.invertLook = invertLookToggle->IsOn();
    Changed();
}

void DesktopSettingsMenu::OnLookSensitivity() {
    // The limits match the ones Read accepts; a wider range here would be stored and then refused
    // at the next start.
    values_.lookSensitivity = std::clamp(SliderValue(lookSlider, 0.4f), 0.0f, 1.0f);
    Changed();
}

void DesktopSettingsMenu::OnScopedSensitivity() {
    values_.scopedSensitivity =
        std::clamp(SliderValue(scopedSlider, 1.0f), DesktopSettings::kMinScopedSensitivity,
                   DesktopSettings::kMaxScopedSensitivity);
    Changed();
}

void DesktopSettingsMenu::OnPadLookSensitivity() {
    values_.padLookSensitivity =
        std::clamp(SliderValue(padLookSlider, 1.0f), DesktopSettings::kMinPadLookSensitivity,
                   DesktopSettings::kMaxPadLookSensitivity);
    Changed();
}

void DesktopSettingsMenu::OnMasterVolume() {
    values_.masterVolume = std::clamp(SliderValue(masterSlider, 1.0f), 0.0f, 1.0f);
    Changed();
}

void DesktopSettingsMenu::OnMusicVolume() {
    values_.musicVolume = std::clamp(SliderValue(musicSlider, 1.0f), 0.0f, 1.0f);
    Changed();
}

void DesktopSettingsMenu::OnEffectsVolume() {
    values_.effectsVolume = std::clamp(SliderValue(effectsSlider, 1.0f), 0.0f, 1.0f);
    Changed();
}

void DesktopSettingsMenu::OnRebind(int action) {
    // The action arrives as a plain number, so it is checked before the cast to the enum.
    if (action < 0 || action >= static_cast<int>(kInputActionCount)) return;
    // Choosing another row while one is waiting simply moves the rebinding to the new action.
    rebinding_ = static_cast<InputAction>(action);
    gameObject().GetRuntime().Input().BeginCapture();
    ShowKeys();
}

void DesktopSettingsMenu::OnResetKeys() {
    Runtime& runtime = gameObject().GetRuntime();
    // A rebinding in progress is ended first, so that the next key press cannot overwrite one of
    // the fresh defaults.
    rebinding_.reset();
    runtime.Input().CancelCapture();
    DesktopSettings::ResetBindings(runtime.Store(), runtime.Input().Bindings());
    ShowKeys();
}

// Needs rebinding_ to be set. The action is copied out before the reset, which has to come before
// ShowKeys or the row would still show the waiting text.
void DesktopSettingsMenu::FinishRebind(const std::string& binding) {
    const InputAction action = *rebinding_;
    rebinding_.reset();
    Runtime& runtime = gameObject().GetRuntime();
    // Esc gives up; only the pause key may be Esc again.
    if (binding != "Escape" || action == InputAction::Pause) {
        // Bound in the running game for immediate use and stored for the next LoadBindings.
        runtime.Input().Bindings().Bind(action, binding);
        DesktopSettings::StoreBinding(runtime.Store(), action, binding);
    }
    ShowKeys();
}

// The common end of the value handlers. The redraw comes last so that the controls show the value
// after clamping and rounding, along with fields changed on the side, such as the scale that comes
// with a quality level.
void DesktopSettingsMenu::Changed() {
    Runtime& runtime = gameObject().GetRuntime();
    DesktopSettings::Write(runtime.Store(), values_);
    DesktopSettings::Apply(runtime, values_);
    ShowValues();
}

// Builds the list that OnResolution steps through: the default entry, the display's modes in their
// given order, and the current size if it is missing. It is rebuilt on each call, so it follows
// changes to the display's modes.
std::vector<DisplayMode> DesktopSettingsMenu::ResolutionChoices() const {
    std::vector<DisplayMode> choices{DisplayMode{}};
    for (const DisplayMode& mode : gameObject().GetRuntime().Application().desktop.displayModes)
        choices.push_back({mode.width, mode.height, 0});
    const bool listed = std::any_of(choices.begin(), choices.end(), [&](const DisplayMode& m) {
        return m.width == values_.width && m.height == values_.height;
    });
    // A stored size such as 1000 x 700 may be absent from the display's modes; added at the end,
    // it gives the stepping a place to start from.
    if (!listed) choices.push_back({values_.width, values_.height, 0});
    return choices;
}

void DesktopSettingsMenu::ShowValues() {
    if (Toggle* toggle = fullscreenToggle.TryGet()) toggle->SetIsOnWithoutNotify(values_.fullscreen);
    if (Toggle* toggle = vsyncToggle.TryGet()) toggle->SetIsOnWithoutNotify(values_.vsync);
    if (Toggle* toggle = invertLookToggle.TryGet()) toggle->SetIsOnWithoutNotify(values_.invertLook);
    SetText(resolutionText, values_.width == 0
                                ? std::string("WINDOW SIZE")
                                : std::to_string(values_.width) + " x " + std::to_string(values_.height));
    SetText(qualityText, DesktopSettings::QualityName(values_.quality));
    // 60 only gives the slider a position while no angle is chosen; values_ keeps its 0 and the
    // text reads "AS RIG".
    const float fieldOfView = values_.fieldOfView > 0.0f ? values_.fieldOfView : 60.0f;
    SetSlider(renderScaleSlider, values_.renderScale);
    SetSlider(fieldOfViewSlider, fieldOfView);
    SetSlider(lookSlider, values_.lookSensitivity);
    SetSlider(scopedSlider, values_.scopedSensitivity);
    SetSlider(masterSlider, values_.masterVolume);
    SetSlider(musicSlider, values_.musicVolume);
    SetSlider(effectsSlider, values_.effectsVolume);
    SetSlider(padLookSlider, values_.padLookSensitivity);
    // The order here must match the order of sliderTexts, since the two are paired by index alone.
    const std::string shown[] = {
        Percent(values_.renderScale),
        values_.fieldOfView > 0.0f ? std::to_string(static_cast<int>(fieldOfView)) : std::string("AS RIG"),
        Percent(values_.lookSensitivity),
        Times(values_.scopedSensitivity),
        Percent(values_.masterVolume),
        Percent(values_.musicVolume),
        Percent(values_.effectsVolume),
        Times(values_.padLookSensitivity),
    };
    // Stops at the shorter of the two lists, so a panel with fewer texts still works.
    for (std::size_t i = 0; i < sliderTexts.size() && i < std::size(shown); ++i)
        SetText(sliderTexts[i], shown[i]);
}

void DesktopSettingsMenu::ShowKeys() {
    const InputBindings& bindings = gameObject().GetRuntime().Input().Bindings();
    std::string conflicts;
    for (const InputActionInfo& info : InputActions()) {
        const auto i = static_cast<std::size_t>(info.action);
        // The skip further down relies on the lowest action standing first in this list. If
        // actions 2 and 5 share a key, 2 sees 5 and writes the entry, while 5 sees 2 in front and
        // is passed over.
        const std::vector<InputAction> others = bindings.ConflictsOf(info.action);
        // An empty rebinding_ compares unequal to any action, so no row waits unless a rebinding
        // is under way.
        const bool waiting = rebinding_ == info.action;
        if (i < keyTexts.size())
            SetText(keyTexts[i], waiting ? std::string(kWaiting) : BindingLabel(bindings.Of(info.action)));
        // Rows are found by the action's number, and one without a name text is left uncoloured.
        if (Text* name = i < actionTexts.size() ? actionTexts[i].TryGet() : nullptr)
            name->color = others.empty() ? kActionColor : kConflictColor;
        // Each shared key once, at its first action.
        if (others.empty() || others.front() < info.action) continue;
        if (!conflicts.empty()) conflicts += "   ";
        conflicts += BindingLabel(bindings.Of(info.action)) + ": " + std::string(info.label);
        for (InputAction other : others) conflicts += " + " + std::string(InfoOf(other).label);
    }
    // Written even without conflicts, so that an old warning disappears once the keys differ
    // again.
    SetText(conflictText, conflicts.empty() ? std::string() : "SHARED KEYS  " + conflicts);
}

}  // namespace ws::game
