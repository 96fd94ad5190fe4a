/*
 * Runs the main menu by switching panels on and off and keeping its settings in the progress
 * store. Start fills in first-run defaults, then brings the widgets and the audio into line with
 * the store. After that the handlers, bound by name in the constructor, write changes back and
 * move between the main panels, shop, mode choice and level lists. Choosing a mode also sets a
 * scroll target, which LateUpdate glides towards until a delayed call ends the glide. Many of the
 * steps between panels request an interstitial as well.
 */
#include "game/menus/MainMenuUI.h"

#include <algorithm>
#include <array>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedInApps.h"
#include "game/ads/StoreLinks.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

namespace {
constexpr int kFreeGoldCode = 1;
constexpr int kTimedInterstitial = 1;
constexpr int kGateValue = 1;
// One target per five levels, from the first row to the last.
constexpr std::array<float, 12> kScrollTargets{0.0f,   0.085f, 0.177f, 0.266f, 0.357f, 0.449f,
                                               0.536f, 0.629f, 0.72f,  0.808f, 0.901f, 1.0f};
}  // namespace

Handle<MainMenuUI> MainMenuUI::instance;

// Levels share a target in fives: level 12 gives row (12 - 1) / 5 = 2, so 0.177. A number outside
// 1 to LastLevel() returns the previous target, so an unset key, read as 0, leaves the list's aim
// alone. The min holds rows past the table at its last entry, 1.0.
float MainMenuUI::ScrollTarget(int levelNumber, float previous) {
    if (levelNumber < 1 || levelNumber > LastLevel()) return previous;
    const auto row = static_cast<std::size_t>((levelNumber - 1) / 5);
    return kScrollTargets[std::min(row, kScrollTargets.size() - 1)];
}

// The strings are the names by which operations are invoked, as Start does with the weapon store's
// RefreshArmoury, so renaming a method must leave its string alone unless the callers change too.
// The two names given to GreyWhileNoneReady have to match bound ones.
MainMenuUI::MainMenuUI() {
    Bind("OnSound", &MainMenuUI::OnSound);
    Bind("OnMusic", &MainMenuUI::OnMusic);
    Bind("OnAutofire", &MainMenuUI::OnAutofire);
    Bind("OnMouseSens", &MainMenuUI::OnMouseSens);
    Bind("OnPlay", &MainMenuUI::OnPlay);
    Bind("OnShop", &MainMenuUI::OnShop);
    Bind("OnProceedWeaponSelection", &MainMenuUI::OnProceedWeaponSelection);
    Bind("_OnProceedWeaponSelection", &MainMenuUI::_OnProceedWeaponSelection);
    Bind("OnEXitGame", &MainMenuUI::OnEXitGame);
    Bind("OnYesQuit", &MainMenuUI::OnYesQuit);
    Bind("OnNoQuit", &MainMenuUI::OnNoQuit);
    Bind("OnSetting", &MainMenuUI::OnSetting);
    Bind("OnStore", &MainMenuUI::OnStore);
    Bind("OnBackStore", &MainMenuUI::OnBackStore);
    Bind("OnBackGunshop", &MainMenuUI::OnBackGunshop);
    Bind("OnBackModes", &MainMenuUI::OnBackModes);
    Bind("OnBackLevels", &MainMenuUI::OnBackLevels);
    Bind("crossSetting", &MainMenuUI::crossSetting);
    Bind("OnMode1", &MainMenuUI::OnMode1);
    Bind("OnMode2", &MainMenuUI::OnMode2);
    Bind("OnPriva", &MainMenuUI::OnPriva);
    Bind("MoreGame", &MainMenuUI::MoreGame);
    Bind("rateUs", &MainMenuUI::rateUs);
    Bind("WatchRewardAd", &MainMenuUI::WatchRewardAd);
    Bind("Get100Coins", &MainMenuUI::Get100Coins);
    Bind("PlayElephantSand", &MainMenuUI::PlayElephantSand);
    Bind("RewardSpinBack", &MainMenuUI::RewardSpinBack);
    Bind("Debugger", &MainMenuUI::Debugger);
    Bind("GiveGold", &MainMenuUI::GiveGold);
    Bind("_Get100Coins", &MainMenuUI::_Get100Coins);
    Bind("AdjustSound", &MainMenuUI::AdjustSound);
    Bind("DisableDoScrollValues", &MainMenuUI::DisableDoScrollValues);
    services::RewardedAdRequest::GreyWhileNoneReady(operations_, {"WatchRewardAd", "Get100Coins"});
}

// Set in Awake, ahead of this object's Start; a later menu that awakes takes the handle over.
void MainMenuUI::Awake() {
    instance = Handle<MainMenuUI>(this);
}

void MainMenuUI::Start() {
    CustomRateUsPanel->SetActive(false);
    CustomRateUsPanelThanks->SetActive(false);
    weaponStore->GetOperations().Invoke("RefreshArmoury");

    ProgressStore& store = Store();
    // Read before the flag is written, because the same answer decides the hints below: they show
    // on the first start of the menu and stay hidden on later ones.
    const bool hintsShown = store.GetInt(keys::TutorialMenu, 0) == 1;
    if (!hintsShown) store.SetInt(keys::TutorialMenu, 1);
    for (Handle<GameObject>& hint : TutorialsHandsAndPanels) hint->SetActive(!hintsShown);

    // First run only: -1 in Oncer marks the defaults as written. Without them the missing keys
    // would read as 0, giving silence, no autofire and zero sensitivity. This has to come before
    // AdjustSound and the slider and toggle reads below, and must not repeat, or it would
    // overwrite the player's choices.
    if (store.GetInt(keys::Oncer, 0) != -1) {
        store.SetInt(keys::Music, 1);
        store.SetInt(keys::Sound, 1);
        store.SetFloat(keys::MouseSensitivity, kSensitivityDefault);
        store.SetInt(keys::Oncer, -1);
        store.SetInt(keys::Autofire, 1);
    }
    AdjustSound();
    // Set without notifying, so that showing a stored value does not run the handler that stores
    // it.
    slider->SetValueWithoutNotify(store.GetFloat(keys::MouseSensitivity, 0.0f));
    Log::Info("Direct Gameplay");
    ShowMainPanels(true);
    Get100CoinsButton->interactable = true;
    store.SetInt(keys::DirectLevelSelection, 0);
    autoFireToggle->SetIsOnWithoutNotify(store.GetInt(keys::Autofire, 0) == 1);
    AdsManager::Instance->ShowSmallBanner();
}

void MainMenuUI::LateUpdate() {
    if (!doScrolsValue) return;
    // Each frame covers a share of the remaining distance, so the glide slows as it nears: with a
    // step of 0.1, 0.5 heading for 1.0 goes to 0.55, then 0.595. The clamp keeps a long frame from
    // overshooting. Both bars are driven while the flag is set, whichever list is showing.
    const float step = std::clamp(Time::DeltaTime() * kScrollGlideRate, 0.0f, 1.0f);
    Scrollbar& classic = *ClassicScroll;
    Scrollbar& time = *TimeScroll;
    classic.SetValue(classic.value + (ClassicScrollValue - classic.value) * step);
    time.SetValue(time.value + (TimeScrollValue - time.value) * step);
}

// The store is the source here: handlers save first and then call this, so toggles, music object
// and volume cannot disagree. Music is switched through its object, while sound sets the
// listener's volume.
void MainMenuUI::AdjustSound() {
    ProgressStore& store = Store();
    const bool music = store.GetInt(keys::Music, 0) == 1;
    musicToggle->SetIsOnWithoutNotify(music);
    backGroundMusic->SetActive(music);
    const bool sound = store.GetInt(keys::Sound, 0) == 1;
    soundToggle->SetIsOnWithoutNotify(sound);
    AudioListener::SetVolume(sound ? 1.0f : 0.0f);
}

void MainMenuUI::PlayClick() {
    cam->GetComponent<AudioSource>()->PlayOneShot(clickSound);
}

void MainMenuUI::ShowMainPanels(bool shown) {
    MainPanel1->SetActive(shown);
    MainPanel2->SetActive(shown);
}

// Used on the ways back and out of panels; the ways forward call showInterstitialAd with a
// placement instead.
void MainMenuUI::Timed() {
    AdsManager::Instance->showInterstitialAd_WithTimer(kTimedInterstitial);
}

void MainMenuUI::OnSound() {
    PlayClick();
    Store().SetInt(keys::Sound, soundToggle->IsOn() ? 1 : 0);
    AdjustSound();
}

void MainMenuUI::OnMusic() {
    PlayClick();
    Store().SetInt(keys::Music, musicToggle->IsOn() ? 1 : 0);
    AdjustSound();
}

void MainMenuUI::OnAutofire() {
    PlayClick();
    Store().SetInt(keys::Autofire, autoFireToggle->IsOn() ? 1 : 0);
}

void MainMenuUI::OnMouseSens() {
    Store().SetFloat(keys::MouseSensitivity, slider->Value());
}

void MainMenuUI::OnPlay() {
    PlayClick();
    ModesSelectionPanel->SetActive(true);
    ShowMainPanels(false);
}

// Changes the canvas mode, fog, camera projection and elephant plane along with the panels.
// OnBackGunshop undoes all of these, so a change to one needs its counterpart in the other.
void MainMenuUI::OnShop() {
    PlayClick();
    shopPanel->SetActive(true);
    ShowMainPanels(false);
    MainMenuElephantPlane->SetActive(false);
    canvas->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    RenderSettings().fogDensity = 0.0f;
    MainCamera->orthographic = true;
    AdsManager::Instance->showInterstitialAd(kGateValue, kShopPlacement);
}

// Leaves the shop's camera, fog and canvas mode in place; the underscored twin differs only in
// requesting an interstitial.
void MainMenuUI::OnProceedWeaponSelection() {
    ModesSelectionPanel->SetActive(true);
    shopPanel->SetActive(false);
}

void MainMenuUI::_OnProceedWeaponSelection() {
    ModesSelectionPanel->SetActive(true);
    shopPanel->SetActive(false);
    AdsManager::Instance->showInterstitialAd(kGateValue, kWeaponsChosenPlacement);
}

void MainMenuUI::OnBackModes() {
    shopPanel->SetActive(true);
    ModesSelectionPanel->SetActive(false);
    Timed();
}

// The target is a reference to the member LateUpdate reads, and its old value doubles as the
// fallback for ScrollTarget. The delayed call holds a handle and checks it, since the menu may be
// gone by the time it fires.
void MainMenuUI::Scroll(float& target, std::string_view levelKey) {
    target = std::clamp(ScrollTarget(Store().GetInt(levelKey, 0), target), 0.0f, 1.0f);
    doScrolsValue = true;
    Handle<MainMenuUI> self(this);
    Tweens()
        .DelayedCall(
            kScrollGlideSeconds,
            [self] {
                if (self) self->DisableDoScrollValues();
            },
            true)
        .BindTo(gameObject());
}

void MainMenuUI::OnMode1() {
    PlayClick();
    LevelPanel->SetActive(true);
    ClassicLevels->SetActive(true);
    ModesSelectionPanel->SetActive(false);
    TimeLevels->SetActive(false);
    // Records the chosen mode, 0 here and 1 in OnMode2, and each mode reads its own key for the
    // scroll position.
    Store().SetInt(_TimeMode_PP, 0);
    Scroll(ClassicScrollValue, keys::LevelScroll);
    AdsManager::Instance->showInterstitialAd(kGateValue, kModePlacement);
}

void MainMenuUI::OnMode2() {
    PlayClick();
    LevelPanel->SetActive(true);
    TimeLevels->SetActive(true);
    ModesSelectionPanel->SetActive(false);
    ClassicLevels->SetActive(false);
    Store().SetInt(_TimeMode_PP, 1);
    Scroll(TimeScrollValue, keys::TimelevelScroll);
    AdsManager::Instance->showInterstitialAd(kGateValue, kModePlacement);
}

void MainMenuUI::DisableDoScrollValues() {
    doScrolsValue = false;
}

void MainMenuUI::OnBackLevels() {
    ModesSelectionPanel->SetActive(true);
    LevelPanel->SetActive(false);
    Timed();
}

void MainMenuUI::OnBackGunshop() {
    ShowMainPanels(true);
    MainMenuElephantPlane->SetActive(true);
    shopPanel->SetActive(false);
    canvas->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    RenderSettings().fogDensity = kMenuFogDensity;
    MainCamera->orthographic = false;
    Timed();
}

// Settings and the store panel replace each other: opening either closes the other, and both ways
// out close the two together.
void MainMenuUI::OnSetting() {
    PlayClick();
    settingPanel->SetActive(true);
    buy_inapp->SetActive(false);
}

void MainMenuUI::OnStore() {
    buy_inapp->SetActive(true);
    settingPanel->SetActive(false);
}

void MainMenuUI::OnBackStore() {
    buy_inapp->SetActive(false);
    settingPanel->SetActive(false);
    Timed();
}

void MainMenuUI::crossSetting() {
    PlayClick();
    ShowMainPanels(true);
    settingPanel->SetActive(false);
    buy_inapp->SetActive(false);
    Timed();
}

void MainMenuUI::OnEXitGame() {
    PlayClick();
    quitPanel->SetActive(true);
    ShowMainPanels(false);
}

void MainMenuUI::OnNoQuit() {
    PlayClick();
    ShowMainPanels(true);
    MainMenuElephantPlane->SetActive(true);
    quitPanel->SetActive(false);
    Timed();
}

void MainMenuUI::OnYesQuit() {
    Application::Quit();
}

void MainMenuUI::RewardSpinBack() {
    Timed();
}

void MainMenuUI::OnPriva() {
    PlayClick();
    Application::OpenURL(std::string(links::PrivacyPage));
}

void MainMenuUI::MoreGame() {
    PlayClick();
    Application::OpenURL(std::string(links::DeveloperPage));
}

void MainMenuUI::rateUs() {
    PlayClick();
    Application::OpenURL(links::OwnDetailsPage(Application::Identifier()));
}

void MainMenuUI::WatchRewardAd() {
    AdsManager::Instance->ShowRewardedAd();
}

void MainMenuUI::Get100Coins() {
    // Set before the ad is requested, as the type is shared state on AdsManager and not an
    // argument of the call. No gold is added here; _Get100Coins does that.
    AdsManager::rewardType = kFreeGoldCode;
    AdsManager::Instance->ShowRewardedAd();
    Get100CoinsButton->interactable = true;
}

void MainMenuUI::GiveGold(int amount) {
    // A huge prize stops at the largest count rather than wrapping round.
    Store().AddInt(keys::Gold, amount);
}

void MainMenuUI::_Get100Coins() {
    GiveGold(kFreeGold);
    // The offers panel's popup reports it. Its CLAIM is the plain close button: the
    // watch-again button sits on the same spot and, left shown, would take the press.
    RewardedInApps::instance->ShowResult("2000 GOLD REWARD RECIEVED", true);
}

void MainMenuUI::PlayElephantSand() {
    // Switched off first because activating an object that is already active changes nothing, so a
    // second hit would not restart the effect.
    ElephantSand->SetActive(false);
    ElephantSand->SetActive(true);
    cam->GetComponent<AudioSource>()->PlayOneShot(SandImpactSound);
}

}  // namespace ws::game
