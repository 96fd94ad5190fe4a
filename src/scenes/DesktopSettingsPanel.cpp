/*
 * Builds the settings overlay and wires its controls to one DesktopSettingsMenu.
 * AddDesktopSettings makes a canvas that carries the menu, a button in the caller's panel that
 * opens it, and an overlay with two pages, which the page builders fill, one of them through the
 * row helpers. Controls get the menu and the name of an operation as a string, which the compiler
 * cannot check; the controls and texts the menu needs later are stored in it. Boxes are left,
 * bottom, right, top, with y growing upwards.
 */
#include "scenes/DesktopSettingsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/InputActions.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/DesktopSettings.h"
#include "game/menus/DesktopSettingsMenu.h"

namespace ws::scenes {

namespace {

// Over every panel of a scene; the advertisements' banner is the front-end's and stays on top,
// so nothing of this panel sits in the top tenth of the window, where a banner may stand.
constexpr int kCanvasOrder = 40;
constexpr Color kPanelColor{0.04f, 0.06f, 0.04f, 1.0f};
constexpr Color kHintColor{0.75f, 0.75f, 0.68f, 1.0f};
constexpr Color kConflictColor{1.0f, 0.35f, 0.3f, 1.0f};
constexpr int kRowFont = 19;

// Holds only references, so it must not outlive the runtime or the menu.
struct Builder {
    Runtime& runtime;
    game::DesktopSettingsMenu& menu;
};

// Rows of a page: `row` 0 at the top; two columns, each a label, a control and a value.
struct Row {
    float x0, y0, y1;
};
// Rows step down by 0.1 and are 0.08 high, which leaves a gap of 0.02. Row 3 runs from y 0.36 to
// 0.44; row 6, the lowest in use, ends at 0.06.
Row RowAt(int column, int row) {
    const float y1 = 0.74f - static_cast<float>(row) * 0.1f;
    return {column == 0 ? 0.04f : 0.52f, y1 - 0.08f, y1};
}

Text& Label(Builder& b, GameObject& parent, const std::string& name, const ui::Box& box,
            const std::string& text, int fontSize = kRowFont) {
    Text& label = ui::MakeText(b.runtime, parent, name, box, text, fontSize);
    label.alignment = TextAnchor::MiddleLeft;
    return label;
}

// The label takes 0.17 of the width and the control starts at 0.18, here and in the other row
// helpers, so the controls of a column line up.
void ToggleRow(Builder& b, GameObject& page, Row r, const std::string& name, const std::string& text,
               const std::string& operation, Handle<Toggle>& into) {
    Label(b, page, name + "Label", {r.x0, r.y0, r.x0 + 0.17f, r.y1}, text);
    into = &ui::MakeToggle(b.runtime, page, name, {r.x0 + 0.18f, r.y0, r.x0 + 0.36f, r.y1}, "ON", b.menu,
                           operation);
}

// Both arrows call the same operation and differ only in the number sent with it, -1 or 1. The
// text between them starts empty and reaches the menu through `into`.
void ChoiceRow(Builder& b, GameObject& page, Row r, const std::string& name, const std::string& text,
               const std::string& operation, Handle<Text>& into) {
    Label(b, page, name + "Label", {r.x0, r.y0, r.x0 + 0.17f, r.y1}, text);
    ui::MakeButton(b.runtime, page, name + "Prev", {r.x0 + 0.18f, r.y0, r.x0 + 0.22f, r.y1}, "<", b.menu,
                   operation, -1);
    into =
        &ui::MakeText(b.runtime, page, name + "Text", {r.x0 + 0.22f, r.y0, r.x0 + 0.40f, r.y1}, "", kRowFont);
    ui::MakeButton(b.runtime, page, name + "Next", {r.x0 + 0.40f, r.y0, r.x0 + 0.44f, r.y1}, ">", b.menu,
                   operation, 1);
}

// Each call appends one value text to sliderTexts, so a text's index there follows the order of
// the calls, not the place of the row on the page.
void SliderRow(Builder& b, GameObject& page, Row r, const std::string& name, const std::string& text,
               float min, float max, const std::string& operation, Handle<Slider>& into) {
    Label(b, page, name + "Label", {r.x0, r.y0, r.x0 + 0.17f, r.y1}, text);
    // Set in by 0.015 at the top and bottom, so the slider is 0.05 high in a row of 0.08.
    into = &ui::MakeSlider(b.runtime, page, name, {r.x0 + 0.18f, r.y0 + 0.015f, r.x0 + 0.36f, r.y1 - 0.015f},
                           min, max, b.menu, operation);
    b.menu.sliderTexts.emplace_back(&ui::MakeText(b.runtime, page, name + "Value",
                                                  {r.x0 + 0.36f, r.y0, r.x0 + 0.44f, r.y1}, "", kRowFont));
}

void BuildDisplayPage(Builder& b, GameObject& page) {
    using game::DesktopSettings;
    game::DesktopSettingsMenu& m = b.menu;
    ToggleRow(b, page, RowAt(0, 0), "FullscreenToggle", "FULL SCREEN", "OnFullscreen", m.fullscreenToggle);
    ChoiceRow(b, page, RowAt(0, 1), "Resolution", "RESOLUTION", "OnResolution", m.resolutionText);
    ToggleRow(b, page, RowAt(0, 2), "VsyncToggle", "VSYNC", "OnVsync", m.vsyncToggle);
    ChoiceRow(b, page, RowAt(0, 3), "Quality", "QUALITY", "OnQuality", m.qualityText);
    // The sliders' order is that of the values the menu shows beside them.
    SliderRow(b, page, RowAt(0, 4), "RenderScaleSlider", "RENDER SCALE", DesktopSettings::kMinRenderScale,
              DesktopSettings::kMaxRenderScale, "OnRenderScale", m.renderScaleSlider);
    SliderRow(b, page, RowAt(0, 5), "FieldOfViewSlider", "FIELD OF VIEW", DesktopSettings::kMinFieldOfView,
              DesktopSettings::kMaxFieldOfView, "OnFieldOfView", m.fieldOfViewSlider);
    ToggleRow(b, page, RowAt(1, 0), "InvertLookToggle", "INVERT LOOK", "OnInvertLook", m.invertLookToggle);
    SliderRow(b, page, RowAt(1, 1), "LookSensitivitySlider", "LOOK SPEED", 0.0f, 1.0f, "OnLookSensitivity",
              m.lookSlider);
    SliderRow(b, page, RowAt(1, 2), "ScopedSensitivitySlider", "SCOPED LOOK",
              DesktopSettings::kMinScopedSensitivity, DesktopSettings::kMaxScopedSensitivity,
              "OnScopedSensitivity", m.scopedSlider);
    SliderRow(b, page, RowAt(1, 3), "MasterVolumeSlider", "MASTER VOLUME", 0.0f, 1.0f, "OnMasterVolume",
              m.masterSlider);
    SliderRow(b, page, RowAt(1, 4), "MusicVolumeSlider", "MUSIC VOLUME", 0.0f, 1.0f, "OnMusicVolume",
              m.musicSlider);
    SliderRow(b, page, RowAt(1, 5), "EffectsVolumeSlider", "EFFECTS VOLUME", 0.0f, 1.0f, "OnEffectsVolume",
              m.effectsSlider);
    // This row stands in the left column but is built last, so its value text has index 7. Built
    // right after FIELD OF VIEW instead, it would push the texts of the five sliders that follow
    // there one place on.
    SliderRow(b, page, RowAt(0, 6), "PadLookSensitivitySlider", "PAD LOOK SPEED",
              DesktopSettings::kMinPadLookSensitivity, DesktopSettings::kMaxPadLookSensitivity,
              "OnPadLookSensitivity", m.padLookSlider);
}

void BuildKeysPage(Builder& b, GameObject& page) {
    constexpr int kRowsPerColumn = 11;
    constexpr float kTop = 0.76f, kStep = 0.056f, kHeight = 0.048f;
    for (const InputActionInfo& info : InputActions()) {
        const int index = static_cast<int>(info.action);
        // The action's number sets its place: 13 gives column 1, row 2, with y from 0.6 to 0.648.
        // Two columns hold 22 actions; number 22 would give column 2, which gets the same x as
        // column 1, and would cover the first key there.
        const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
        const float x0 = column == 0 ? 0.04f : 0.52f;
        const float y1 = kTop - static_cast<float>(row) * kStep, y0 = y1 - kHeight;
        const std::string name(info.name);
        // actionTexts and keyTexts each grow by one per action, so the same index in both belongs
        // to the same action.
        b.menu.actionTexts.emplace_back(
            &Label(b, page, "Action" + name, {x0, y0, x0 + 0.23f, y1}, std::string(info.label)));
        // The click sends the action's number to OnRebind. The button's own caption is empty; the
        // text that stands for the key is a child filling the button, which the menu reaches
        // through keyTexts.
        Button& key = ui::MakeButton(b.runtime, page, "Key" + name, {x0 + 0.24f, y0, x0 + 0.42f, y1}, "",
                                     b.menu, "OnRebind", index);
        Text& keyText =
            ui::MakeText(b.runtime, key.gameObject(), "Key" + name + "Text", ui::kFull, "", kRowFont);
        b.menu.keyTexts.emplace_back(&keyText);
    }
    // A full column of 11 keys ends at y 0.152, so this line, with its top at 0.14, just fits
    // below.
    Text& conflicts = Label(b, page, "ConflictText", {0.04f, 0.08f, 0.74f, 0.14f}, "", 17);
    conflicts.color = kConflictColor;
    b.menu.conflictText = &conflicts;
    Label(b, page, "RebindHint", {0.04f, 0.02f, 0.74f, 0.08f},
          "Click a key, then press the new key, mouse button or wheel (Esc gives up)", 17)
        .color = kHintColor;
    ui::MakeButton(b.runtime, page, "ResetKeysButton", {0.76f, 0.04f, 0.96f, 0.12f}, "RESET KEYS", b.menu,
                   "OnResetKeys");
}

}  // namespace

void AddDesktopSettings(Runtime& runtime, GameObject& panel, const ui::Box& buttonBox) {
    GameObject& canvas = ui::MakeCanvas(runtime, "DesktopSettingsCanvas", kCanvasOrder);
    // The menu sits on the canvas and not on the overlay, so hiding the overlay does not switch
    // off the object that must open it again.
    auto& menu = canvas.AddComponent<game::DesktopSettingsMenu>();
    ui::MakeButton(runtime, panel, "DesktopSettingsButton", buttonBox, "MORE SETTINGS", menu,
                   "OnDesktopSettings");

    GameObject& overlay = ui::MakePanel(runtime, canvas, "DesktopSettingsPanel", ui::kFull, kPanelColor);
    overlay.AddComponent<ModalPanel>();
    menu.panel = &overlay;
    Builder b{runtime, menu};
    menu.backButton = &ui::MakeButton(runtime, overlay, "DesktopSettingsBack", {0.02f, 0.8f, 0.12f, 0.88f},
                                      "BACK", menu, "OnCloseDesktopSettings");
    Label(b, overlay, "DesktopSettingsTitle", {0.14f, 0.8f, 0.46f, 0.88f}, "DESKTOP SETTINGS", 30);
    Button& displayTab = ui::MakeButton(runtime, overlay, "DisplayPageButton", {0.52f, 0.805f, 0.74f, 0.875f},
                                        "DISPLAY & SOUND", menu, "OnDisplayPage");
    Button& keysTab = ui::MakeButton(runtime, overlay, "KeysPageButton", {0.76f, 0.805f, 0.92f, 0.875f},
                                     "KEYS", menu, "OnKeysPage");
    menu.displayTab = displayTab.gameObject().GetComponent<Image>();
    menu.keysTab = keysTab.gameObject().GetComponent<Image>();

    GameObject& display = ui::MakeNode(runtime, overlay, "DisplayPage", ui::kFull);
    GameObject& keys = ui::MakeNode(runtime, overlay, "KeysPage", ui::kFull);
    menu.displayPage = &display;
    menu.keysPage = &keys;
    BuildDisplayPage(b, display);
    BuildKeysPage(b, keys);
    // Both pages fill the same area, so only one may be on, and the display page is the one seen
    // first. The overlay goes off as well, which keeps the panel closed until it is asked for.
    keys.SetActive(false);
    overlay.SetActive(false);
}

}  // namespace ws::scenes
