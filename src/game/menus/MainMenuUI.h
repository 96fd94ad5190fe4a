#pragma once
// The main menu: first-run settings, the sound, music, auto-fire and sensitivity
// settings, the way between the menu's panels, the choice of classic or time mode
// with the glide of the level lists, the free-gold advertisement and the links.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/progress/ProgressKeys.h"

namespace ws {
class Button;
class Camera;
class GameObject;
class Scrollbar;
class Slider;
class Toggle;
}  // namespace ws

namespace ws::game {

class MainMenuUI : public Component {
  public:
    static constexpr int kFreeGold = 2000;
    static constexpr float kSensitivityDefault = 0.4f;
    static constexpr float kMenuFogDensity = 0.02f;
    static constexpr float kScrollGlideRate = 5.0f;
    static constexpr float kScrollGlideSeconds = 1.0f;
    // Placements of the gated interstitials; the gate never shows one for them.
    static constexpr int kShopPlacement = 1;
    static constexpr int kWeaponsChosenPlacement = 2;
    static constexpr int kModePlacement = 3;

    static constexpr std::string_view _TimeMode_PP = keys::TimeMode;
    static constexpr bool once = true;
    static Handle<MainMenuUI> instance;

    // The scroll target for a level number, or the previous target outside the levels.
    static float ScrollTarget(int levelNumber, float previous);

    MainMenuUI();
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnSound();
    void OnMusic();
    void OnAutofire();
    void OnMouseSens();
    void OnPlay();
    void OnShop();
    void OnProceedWeaponSelection();
    void _OnProceedWeaponSelection();
    void OnEXitGame();
    void OnYesQuit();
    void OnNoQuit();
    void OnSetting();
    void OnStore();
    void OnBackStore();
    void OnBackGunshop();
    void OnBackModes();
    void OnBackLevels();
    void crossSetting();
    void OnMode1();
    void OnMode2();
    void OnPriva();
    void MoreGame();
    void rateUs();
    void WatchRewardAd();
    void Get100Coins();
    void PlayElephantSand();
    void RewardSpinBack();
    void Debugger() {}

    // "gold" grows by the amount.
    void GiveGold(int amount);
    // Grant of the free-gold advertisement (it pays 2000, whatever the name says).
    void _Get100Coins();
    void AdjustSound();
    void DisableDoScrollValues();

    // scene data
    Handle<GameObject> MainPanel1;
    Handle<GameObject> MainPanel2;
    Handle<GameObject> settingPanel;
    Handle<GameObject> buy_inapp;
    Handle<GameObject> shopPanel;
    Handle<GameObject> LevelPanel;
    Handle<GameObject> ModesSelectionPanel;
    Handle<GameObject> quitPanel;
    Handle<GameObject> cam;
    Handle<GameObject> backGroundMusic;
    Handle<GameObject> ClassicLevels;
    Handle<GameObject> TimeLevels;
    Handle<GameObject> MainMenuElephantPlane;
    Handle<GameObject> UnlockEveryThingCanvas;
    Handle<GameObject> ElephantSand;
    Handle<GameObject> CustomRateUsPanel;
    Handle<GameObject> CustomRateUsPanelThanks;
    std::string clickSound = "click";
    std::string SandImpactSound = "sand_impact";
    Handle<Toggle> soundToggle;
    Handle<Toggle> musicToggle;
    Handle<Toggle> autoFireToggle;
    std::vector<Handle<GameObject>> TutorialsHandsAndPanels;
    Handle<GameObject> canvas;
    Handle<Button> Get100CoinsButton;
    Handle<Slider> slider;
    // The armoury in this scene; refreshed through its named operation.
    Handle<Component> weaponStore;
    Handle<Scrollbar> ClassicScroll;
    Handle<Scrollbar> TimeScroll;
    Handle<Camera> MainCamera;

    float ClassicScrollValue = 0.0f;
    float TimeScrollValue = 0.0f;
    bool doScrolsValue = false;

  private:
    void PlayClick();
    void ShowMainPanels(bool shown);
    void Scroll(float& target, std::string_view levelKey);
    void Timed();
};

}  // namespace ws::game
