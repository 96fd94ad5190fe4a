#pragma once
// The desktop settings panel: its two pages (display and sound, keys), the widgets'
// handlers and the rebinding. Every change is stored and applied at once. A key's
// button waits for the next key, mouse button or wheel notch (Esc gives up, except
// for the pause key, which Esc may be); actions that share a key are named in red.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/DesktopState.h"
#include "engine/Handle.h"
#include "engine/InputActions.h"
#include "game/menus/DesktopSettings.h"

namespace ws {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace ws

namespace ws::game {

class DesktopSettingsMenu : public Component {
  public:
    DesktopSettingsMenu();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnDesktopSettings();
    void OnCloseDesktopSettings();
    void OnDisplayPage();
    void OnKeysPage();
    void OnFullscreen();
    void OnResolution(int step);
    void OnVsync();
    void OnQuality(int step);
    void OnRenderScale();
    void OnFieldOfView();
    void OnInvertLook();
    void OnLookSensitivity();
    void OnScopedSensitivity();
    void OnPadLookSensitivity();
    void OnMasterVolume();
    void OnMusicVolume();
    void OnEffectsVolume();
    void OnRebind(int action);
    void OnResetKeys();

    Handle<GameObject> panel, displayPage, keysPage;
    // The page buttons; the shown page's is lit.
    Handle<Image> displayTab, keysTab;
    Handle<Toggle> fullscreenToggle, vsyncToggle, invertLookToggle;
    Handle<Text> resolutionText, qualityText;
    Handle<Slider> renderScaleSlider, fieldOfViewSlider, lookSlider, scopedSlider, masterSlider, musicSlider,
        effectsSlider, padLookSlider;
    // The value beside each slider, in the order of the sliders above.
    std::vector<Handle<Text>> sliderTexts;
    // One per action, in the order of InputActions(): its name and its key's button label.
    std::vector<Handle<Text>> actionTexts, keyTexts;
    Handle<Text> conflictText;
    Handle<Button> backButton;

  private:
    void Changed();
    void ShowValues();
    void ShowKeys();
    void ShowPage(bool keys);
    void FinishRebind(const std::string& binding);
    std::vector<DisplayMode> ResolutionChoices() const;

    DesktopSettings::Values values_;
    std::optional<InputAction> rebinding_;
    bool escapeIsMine_ = true;
};

}  // namespace ws::game
