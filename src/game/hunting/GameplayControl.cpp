#include "game/hunting/GameplayControl.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardIndex.h"
#include "game/hunting/TimeModeManager.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/GunFire.h"
#include "kit/FPSMain.h"
#include "kit/KitRules.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "kit/WaveManager.h"
#include "kit/Weapon.h"
#include "services/ads/RewardedAdRequest.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/TargetMarkers.h"
#include "services/vehicle/CarExit.h"
#include "services/vehicle/VehicleController.h"

namespace ws::game {

Handle<GameplayControl> GameplayControl::instance;
std::string GameplayControl::_TimeMode_PP = std::string(keys::TimeMode);
ClassWide<bool> GameplayControl::loadingGameplay{true};

namespace {

constexpr int kLowMemoryMegabytes = 4097;
constexpr double kWinPanelDelay = 3.5;
constexpr double kClearAdsDelay = 3.0;
constexpr double kClearControlsDelay = 4.0;
constexpr double kLosePanelDelay = 5.0;
constexpr double kFallbackLoadDelay = 7.0;
// The longest a final shot holds back the results, in real seconds: the bullet's
// pace is per frame, so a far shot at a low frame rate takes its time, and a blow
// that kills nothing leaves the world slowed for hours.
constexpr double kFinalShotTimeout = 30.0;
constexpr float kHerdArrivalSeconds = 8.0f;
constexpr float kHerdLeaveSeconds = 8.0f;
constexpr float kGroundStopSeconds = 3.0f;
constexpr float kFarPlaneHidden = 1.0f;
constexpr float kFarPlaneShown = 500.0f;
constexpr float kHitMarkerSeconds = 0.25f;
constexpr float kKillNoticeSeconds = 1.8f;
constexpr float kDamageEdgeSeconds = 0.7f;
constexpr Color kHitColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kKillColor{1.0f, 0.25f, 0.2f, 1.0f};

struct HerdTarget {
    int level;
    int kills;
};
constexpr std::array<HerdTarget, 13> kHerdTargets{{{1, 5},
                                                   {5, 10},
                                                   {10, 15},
                                                   {15, 25},
                                                   {20, 26},
                                                   {25, 27},
                                                   {30, 28},
                                                   {35, 28},
                                                   {40, 32},
                                                   {45, 34},
                                                   {50, 36},
                                                   {55, 38},
                                                   {60, 40}}};
constexpr int kHerdDefaultTarget = 28;

ProgressStore& KeyStore() {
    return Runtime::Current().Store();
}

template <class T>
const T& At(const std::vector<T>& table, int levelNumber) {
    return table.at(static_cast<std::size_t>(levelNumber - 1));
}

std::string WaveNpcNames(const kit::WaveManager& manager) {
    std::string names;
    for (const kit::NpcWave& wave : manager.Waves())
        for (const std::string& type : wave.NpcTypes()) names += type + " ";
    return names;
}

// The level's entry object stays where the level put it; the player's body is what
// walks, so the markers' distances are measured from the body once it is awake.
void MeasureMarkersFromPlayer(services::TargetMarkers& markers) {
    kit::PlayerController* player = kit::PlayerController::instance.TryGet();
    markers.SetLocalPlayer(player ? &player->gameObject() : nullptr);
}

// A missing ad manager costs the advertisement, never the player's way on.
void AskAds(const char* what, const std::function<void(AdsManager&)>& call) {
    Runtime::Guard(what, [&] { call(*AdsManager::Instance); });
}

}  // namespace

GameplayControl::GameplayControl() {
    BindOperations();
}

void GameplayControl::Attach(const HuntingSceneObjects& objects) {
    levels_ = objects.levels;
    hud_ = objects.hud;
    panels_ = objects.panels;
    world_ = objects.world;
    vehicle_ = objects.vehicle;
}

void GameplayControl::BindOperations() {
    Bind("SetTargetText", &GameplayControl::SetTargetText);
    Bind("HideLargeBAnner", &GameplayControl::HideLargeBAnner);
    Bind("DisableLoading", &GameplayControl::DisableLoading);
    Bind("LevelClear", &GameplayControl::LevelClear);
    Bind("EnableWinPanel", &GameplayControl::EnableWinPanel);
    Bind("UnlockNextLevel", &GameplayControl::UnlockNextLevel);
    Bind("Level1Clear", &GameplayControl::Level1Clear);
    Bind("ShowLevelClearAds", &GameplayControl::ShowLevelClearAds);
    Bind("winPanelControlsActivate", &GameplayControl::winPanelControlsActivate);
    Bind("OnWinNext", &GameplayControl::OnWinNext);
    Bind("TAPTOCONTINUE_NEXT", &GameplayControl::TAPTOCONTINUE_NEXT);
    Bind("WinNextDefinition", &GameplayControl::WinNextDefinition);
    Bind("Get2XCoins", &GameplayControl::Get2XCoins);
    Bind("_Get2XCoins", &GameplayControl::_Get2XCoins);
    Bind("_Get2XCoinsPanel", &GameplayControl::_Get2XCoinsPanel);
    Bind("LevelFailed", &GameplayControl::LevelFailed);
    Bind("SkipLevel", &GameplayControl::SkipLevel);
    Bind("_SkipLevel", &GameplayControl::_SkipLevel);
    services::RewardedAdRequest::GreyWhileNoneReady(operations_, {"Get2XCoins", "SkipLevel"});
    Bind("GiveGold", &GameplayControl::GiveGold);
    Bind("OnPause", &GameplayControl::OnPause);
    Bind("OnPauseOut", &GameplayControl::OnPauseOut);
    Bind("OnResume", &GameplayControl::OnResume);
    Bind("OnMainMenu", &GameplayControl::OnMainMenu);
    Bind("OnRestart", &GameplayControl::OnRestart);
    Bind("OnSound", &GameplayControl::OnSound);
    Bind("OnMusic", &GameplayControl::OnMusic);
    Bind("OnAutoFire", &GameplayControl::OnAutoFire);
    Bind("AdjustSound", &GameplayControl::AdjustSound);
    Bind("OnMouseSensitivity", &GameplayControl::OnMouseSensitivity);
    Bind("SwitchControls", &GameplayControl::SwitchControls);
    Bind("OnRateUS_Button", &GameplayControl::OnRateUS_Button);
    Bind("OnMoreGames", &GameplayControl::OnMoreGames);
    Bind("removeAd", &GameplayControl::removeAd);
    Bind("PrintData", &GameplayControl::PrintData);
    Bind("SetFrameRateAndQuality", &GameplayControl::SetFrameRateAndQuality);
}

bool GameplayControl::IsHerdLevel(int level) {
    const content::HuntingCatalogue& catalogue = content::HuntingCatalogue::Current();
    return level >= 1 && level <= catalogue.Count() && catalogue.Row(level).herd;
}

int GameplayControl::HerdKillTarget(int level) {
    const auto found = std::find_if(kHerdTargets.begin(), kHerdTargets.end(),
                                    [level](const HerdTarget& entry) { return entry.level == level; });
    return found != kHerdTargets.end() ? found->kills : kHerdDefaultTarget;
}

// ---------------------------------------------------------------------------
// Level start

void GameplayControl::Awake() {
    instance = this;
    Controls = 1;
    if (isDebugLevel)
        KeyStore().SetInt(keys::LevelCount, std::clamp(debugLevelNumber, kFirstLevel, LastLevel()));
}

void GameplayControl::Start() {
    ProgressStore& store = KeyStore();
    SetFrameRateAndQuality();
    if (store.GetInt(keys::Autofire, 0) == 1) panels_.autoFireToggle->SetIsOnWithoutNotify(true);

    Time::SetTimeScale(1.0f);
    hud_.gameplayCanvas->SetActive(true);
    onceTimeStart = true;
    Controls = 1;

    levelNumber = std::clamp(isTesting ? testIndex : CurrentLevel(store), kFirstLevel, LastLevel());
    hud_.levelNoText->text = "Level No : " + std::to_string(levelNumber);
    hud_.targetMission->text = "Kill : " + At(levels_.AnimalNames, levelNumber);

    if (levelNumber >= static_cast<int>(levels_.levelSpawn.size()))
        for (const auto& button : panels_.NextButtons) button->SetActive(false);

    store.SetInt(keys::EnemyKilled, 0);
    store.SetInt(keys::PlayerKill, 0);
    store.SetInt(keys::TotalEnemies, -1);

    AdjustSound();
    // The slider shows what the look turns by, also before the player ever moved it.
    panels_.mouseSlider->SetValueWithoutNotify(kit::Rules(gameObject().GetRuntime())
                                                   .LookSensitivity()
                                                   .value_or(kit::MouseLook::kDefaultSensitivity));
    hud_.Joystick->SetActive(true);

    RenderSettingsState& render = RenderSettings();
    render.fogEndDistance = 120.0f;
    render.fogColor = Whitecolor;

    // A time-mode countdown waits for DisableLoading: the level is not playable under the start panel.
    hud_.TimeModeManager->decreaseTimer = false;

    panels_.StartLoadingPanel->SetActive(true);
    Handle<GameplayControl> self(this);
    // The value is never read: the tween is the scaled 3-second timer.
    Tweens()
        .Value(0.0f, 10.0f, 3.0f, [](float) {})
        .OnComplete([self] {
            if (self) self->HideLargeBAnner();
        })
        .BindTo(gameObject());
    Tweens()
        .DelayedCall(
            3.5f,
            [self] {
                if (self) self->DisableLoading();
            },
            true)
        .BindTo(gameObject());

    AdsManager::Instance->ShowSmallBanner();
}

void GameplayControl::Update() {
    if (onceTimeStart) FirstFrameSetup();
    CheckCounters();
    FadeFeedback();
}

// ---------------------------------------------------------------------------
// Feedback

void GameplayControl::ShowHitMarker() {
    Image* marker = hud_.HitMarker.TryGet();
    if (!marker) return;
    marker->color = kHitColor;
    marker->gameObject().SetActive(true);
    hitMarkerLeft = kHitMarkerSeconds;
}

void GameplayControl::ShowKillNotice(int kills) {
    // The killing shot's marker turns red; it came a moment before the kill.
    if (Image* marker = hud_.HitMarker.TryGet(); marker && hitMarkerLeft > 0.0f) {
        marker->color = kKillColor;
        hitMarkerLeft = kHitMarkerSeconds * 1.6f;
    }
    Text* notice = hud_.KillNotice.TryGet();
    if (!notice) return;
    notice->text = totalEnemies > 0 ? "KILL  " + std::to_string(kills) + " / " + std::to_string(totalEnemies)
                                    : "KILL  " + std::to_string(kills);
    notice->color.a = 1.0f;
    notice->gameObject().SetActive(true);
    killNoticeLeft = kKillNoticeSeconds;
}

std::string GameplayControl::KilledByText(const std::string& species) {
    if (species.empty()) return "Killed";
    const bool vowel = std::string_view("aeiouAEIOU").find(species.front()) != std::string_view::npos;
    return std::string("Killed by ") + (vowel ? "an " : "a ") + species;
}

void GameplayControl::ShowPlayerHurt(const std::string& species, bool killed) {
    if (Image* edge = hud_.DamageEdge.TryGet()) {
        edge->gameObject().SetActive(true);
        edge->color.a = 1.0f;
        damageEdgeLeft = kDamageEdgeSeconds;
    }
    if (AudioSource* sound = hud_.HurtSound.TryGet(); sound && !hurtClip.empty())
        sound->PlayOneShot(hurtClip);
    if (!killed) return;
    deathCause = KilledByText(species);
    if (Text* cause = panels_.DeathCauseText.TryGet()) cause->text = deathCause;
    if (Text* cause = panels_.LoseCauseText.TryGet()) cause->text = deathCause;
    if (GameObject* notice = panels_.DeathNotice.TryGet()) notice->SetActive(true);
}

void GameplayControl::ShowMagazine(int magazineSize, bool reloading) {
    if (Text* magazine = hud_.MagazineText.TryGet()) magazine->text = "/ " + std::to_string(magazineSize);
    if (Text* reload = hud_.ReloadingText.TryGet()) reload->text = reloading ? "RELOADING" : "";
}

void GameplayControl::FadeFeedback() {
    const float dt = Time::DeltaTime();
    if (hitMarkerLeft > 0.0f) {
        hitMarkerLeft -= dt;
        if (hitMarkerLeft <= 0.0f)
            if (Image* marker = hud_.HitMarker.TryGet()) marker->gameObject().SetActive(false);
    }
    if (killNoticeLeft > 0.0f) {
        killNoticeLeft -= dt;
        if (Text* notice = hud_.KillNotice.TryGet()) {
            // Holds, then fades over its last half second.
            notice->color.a = std::clamp(killNoticeLeft / 0.5f, 0.0f, 1.0f);
            if (killNoticeLeft <= 0.0f) notice->gameObject().SetActive(false);
        }
    }
    if (damageEdgeLeft > 0.0f) {
        damageEdgeLeft -= dt;
        if (Image* edge = hud_.DamageEdge.TryGet()) {
            edge->color.a = std::clamp(damageEdgeLeft / kDamageEdgeSeconds, 0.0f, 1.0f);
            if (damageEdgeLeft <= 0.0f) edge->gameObject().SetActive(false);
        }
    }
}

void GameplayControl::FirstFrameSetup() {
    onceTimeStart = false;
    RenderSettingsState& render = RenderSettings();
    render.fogColor = Color{1, 1, 1, 1};
    render.fogEndDistance = 150.0f;

    ProgressStore& store = KeyStore();
    if (!IsHerdLevel(levelNumber)) {
        store.SetInt(keys::TotalEnemies, At(levels_.LevelWaveManagers, levelNumber)->SpawnerCount());
        At(levels_.playerMain, levelNumber)->SetActive(true);
        MeasureMarkersFromPlayer(*hud_.targetMarkers);
        Log::Info("CASE B");
        StartSequence(ArmAtEndOfFrame());
        StartSequence(WaitForCamera());
        return;
    }

    const bool inTable = std::any_of(kHerdTargets.begin(), kHerdTargets.end(),
                                     [this](const HerdTarget& entry) { return entry.level == levelNumber; });
    store.SetInt(keys::TotalEnemies, HerdKillTarget(levelNumber));
    if (!inTable) Log::Info("CASE default");

    levels_.playerMain.at(0)->SetActive(true);
    MeasureMarkersFromPlayer(*hud_.targetMarkers);
    world_.Environment->SetActive(false);
    SetMinimapShown(false);
    herdArrival = Tweens().LocalMove(world_.Level1Animals->transform, Vec3(0.0f), kHerdArrivalSeconds);
    herdArrival.BindTo(*world_.Level1Animals);
    if (Light* light = world_.DirectionLight->GetComponent<Light>()) light->shadows = LightShadows::Hard;
    hud_.Joystick->SetActive(false);
    render.fogEndDistance = 60.0f;
    render.fogColor = BrownColor;
    Log::Info("CASE A Level Number: " + std::to_string(levelNumber));
    StartSequence(ArmAtEndOfFrame());
    StartSequence(WaitForCamera());
}

Sequence GameplayControl::ArmAtEndOfFrame() {
    co_await EndOfFrame();
    At(levels_.levelSpawn, levelNumber)->SetActive(true);
    totalEnemies = KeyStore().GetInt(keys::TotalEnemies, 0);
    winOnce = true;
    allowUpdate = true;
    if (levelNumber != 1) SetMinimapShown(true);
}

Sequence GameplayControl::WaitForCamera() {
    co_await Wait(3.0);
    GameObject* tagged = Runtime::Current().FindWithTag("MainCamera");
    // Level 1's cut-scene can outlast the wait; the camera wanted is the player's, which
    // only appears when the cut-scene hands over.
    while (!tagged) {
        co_await NextFrame();
        tagged = Runtime::Current().FindWithTag("MainCamera");
    }
    mainCamera = tagged->GetComponent<Camera>();
}

void GameplayControl::CheckCounters() {
    ProgressStore& store = KeyStore();
    playerKill = store.GetInt(keys::PlayerKill, 0);
    if (playerKill == 1 && failOnce) {
        store.SetInt(keys::Fail, 2);
        failOnce = false;
        SetMinimapShown(false);
        LevelFailed();
    }
    enemiesKilled = store.GetInt(keys::EnemyKilled, 0);
    SetTargetText();
    // Equality, not "at least": the level is cleared by the frame that reads the target.
    if (totalEnemies == enemiesKilled && winOnce && allowUpdate) {
        LevelClear();
        store.SetInt(keys::Fail, 3);
        winOnce = false;
        SetMinimapShown(false);
    }
}

void GameplayControl::SetTargetText() {
    if (totalEnemies <= 0) return;
    const float target = static_cast<float>(enemiesKilled) / static_cast<float>(totalEnemies);
    const float step = std::min(1.0f, std::max(0.0f, Time::DeltaTime() * 10.0f));
    hud_.TargetFillBar->fillAmount += (target - hud_.TargetFillBar->fillAmount) * step;
    if (levelNumber == 1)
        hud_.numberEnemies->text = "Kill " + std::to_string(totalEnemies - enemiesKilled) + " Animals ";
    else
        hud_.numberEnemies->text =
            "Target: " + std::to_string(enemiesKilled) + " / " + std::to_string(totalEnemies);
}

void GameplayControl::HideLargeBAnner() {}

void GameplayControl::DisableLoading() {
    panels_.StartLoadingPanel->SetActive(false);
    // The level is playable from here on, so the limit counts from here, and only once.
    if (KeyStore().GetInt(_TimeMode_PP, 0) == 1 && !hud_.TimeModeManager->decreaseTimer)
        hud_.TimeModeManager->StartTimer();
}

// ---------------------------------------------------------------------------
// Clear

void GameplayControl::LevelClear() {
    StartSequence(ClearSequence());
}

Sequence GameplayControl::ClearSequence() {
    if (kit::PlayerController* player = kit::PlayerController::instance.TryGet();
        player && player->IsScoped())
        player->SetScoped(false);
    hud_.HudSystem->SetActive(false);
    Time::SetTimeScale(1.0f);
    panels_.CongrtulationsPanel->SetActive(true);
    StartSequence(BannerOffDuringFinalShot());

    Handle<GameplayControl> self(this);
    Tweens()
        .DelayedCall(
            static_cast<float>(kWinPanelDelay),
            [self] {
                if (self)
                    self->AfterFinalShot(&GameplayControl::EnableWinPanel, kWinPanelDelay - kClearAdsDelay);
            },
            true)
        .BindTo(gameObject());

    SetMinimapShown(false);
    world_.GallopSound->SetActive(false);
    hud_.gameplayPanel->SetActive(false);
    HideVehicleCanvas();

    if (IsHerdLevel(levelNumber)) {
        Level1Clear();
    } else {
        Log::Info("Level1Clear CALLED: " + std::to_string(levelNumber));
        // The final shot flies into the last animal: its body stays until the shot is over.
        if (KeyStore().GetInt(keys::Oneshot, 0) == 1)
            spawnsKeptForFinalShot = true;
        else
            Runtime::Current().Destroy(*world_.LevelSpawnParent);
    }

    Tweens()
        .DelayedCall(
            static_cast<float>(kClearAdsDelay),
            [self] {
                if (self) self->AfterFinalShot(&GameplayControl::HideAnimalsAfterClear, 0.0);
            },
            true)
        .BindTo(gameObject());

    ProgressStore& store = KeyStore();
    const int multiplier = CurrentLevel(store) / 10;
    goldMultiplier = multiplier;
    goldAssign = GoldForMultiplier(multiplier);
    store.AddInt(keys::Gold, goldAssign);
    store.SetInt(keys::Chapter, multiplier % 3 + 1);

    panels_.scoreText->text = std::to_string(goldAssign);
    panels_.totalGoldText->text = std::to_string(store.GetInt(keys::Gold, 0));

    panels_.FirstTimeNextTutorial->SetActive(false);
    store.SetInt(keys::TutorialHunting, 0);

    co_await Wait(kClearControlsDelay);
    hud_.playerControls->SetActive(false);
    Time::SetTimeScale(1.0f);
}

void GameplayControl::HideAnimalsAfterClear() {
    if (spawnsKeptForFinalShot) {
        spawnsKeptForFinalShot = false;
        if (GameObject* spawns = world_.LevelSpawnParent.TryGet()) Runtime::Current().Destroy(*spawns);
    }
    ShowLevelClearAds();
}

bool GameplayControl::FinalShotOnScreen() const {
    for (const GunFire* bullet : gameObject().GetRuntime().FindComponents<GunFire>(true))
        if (bullet->InFlight() && !bullet->gameObject().IsDestroyRequested()) return true;
    return false;
}

// The final shot flies at a fixed step a frame while the world stands still, so a far
// one outlasts the clear's real-time delays: hiding the animals under it, or putting
// the results over it, would end the flight in an empty field or behind a panel.
void GameplayControl::AfterFinalShot(void (GameplayControl::*reveal)(), double beat) {
    if (!FinalShotOnScreen()) {
        (this->*reveal)();
        return;
    }
    StartSequence(RevealAfterFinalShot(reveal, beat));
}

Sequence GameplayControl::RevealAfterFinalShot(void (GameplayControl::*reveal)(), double beat) {
    const double deadline = Time::RealtimePrecise() + kFinalShotTimeout;
    while (FinalShotOnScreen() && Time::RealtimePrecise() < deadline) co_await NextFrame();
    if (beat > 0.0) co_await WaitRealtime(beat);
    (this->*reveal)();
}

Sequence GameplayControl::BannerOffDuringFinalShot() {
    // The bullet is made in the frame the count reaches the target: this one or the next.
    constexpr int kFramesToWaitForTheShot = 3;
    const double deadline = Time::RealtimePrecise() + kFinalShotTimeout;
    bool flew = false;
    for (int frame = 0; Time::RealtimePrecise() < deadline; ++frame) {
        if (FinalShotOnScreen()) {
            flew = true;
            panels_.CongrtulationsPanel->SetActive(false);
        } else if (flew || frame >= kFramesToWaitForTheShot) {
            co_return;
        }
        co_await NextFrame();
    }
}

void GameplayControl::Level1Clear() {
    Log::Info("Level1Clear CALLED");
    // A herd cleared before it was in place leaves from where it is.
    herdArrival.Kill();
    world_.Level1LeftRightMove->SetEnabled(false);
    MoveTexture& ground = *world_.Level1MoveTexture;
    Handle<MoveTexture> groundHandle(&ground);
    const float startSpeed = ground.scrollSpeedY;
    Tween stopGround = Tweens().Value(startSpeed, 0.0f, kGroundStopSeconds, [groundHandle](float speed) {
        if (MoveTexture* live = groundHandle.TryGet()) live->scrollSpeedY = speed;
    });
    TweenSequence leave = Tweens().NewSequence();
    leave
        .Append(
            Tweens().LocalMove(world_.Level1Animals->transform, Vec3(0.0f, 0.0f, 100.0f), kHerdLeaveSeconds))
        .Join(stopGround);
    leave.AsTween().BindTo(*world_.Level1Animals);
    SetMarkerOverlayEnabled(false);
}

void GameplayControl::ShowLevelClearAds() {
    Log::Info("ShowLevelClearAds");
    Time::SetTimeScale(1.0f);
    panels_.CongrtulationsPanel->SetActive(false);
    if (levelNumber > 2) {
        const int level = levelNumber;
        AskAds("GameplayControl.ShowLevelClearAds",
               [level](AdsManager& ads) { ads.showInterstitialAd(2, level); });
    }
    world_.All_Animals->SetActive(false);
}

void GameplayControl::EnableWinPanel() {
    panels_.winPanel->SetActive(true);
    UnlockNextLevel();
}

void GameplayControl::UnlockNextLevel() {
    ProgressStore& store = KeyStore();
    const int mode = store.GetInt(keys::TimeMode, 1);
    const int level = CurrentLevel(store);
    if (mode == 0)
        store.SetInt(keys::Level(level), 1);
    else if (mode == 1)
        store.SetInt(keys::TimeLevel(level), 1);
}

void GameplayControl::winPanelControlsActivate() {
    for (const auto& button : panels_.winPanelControls) button->interactable = true;
}

void GameplayControl::WinNextDefinition() {
    ProgressStore& store = KeyStore();
    panels_.TapToContinue_Next->SetActive(false);
    store.SetInt(keys::DirectLevelSelection, 1);
    store.SetInt(keys::InGame, 1);
    panels_.loadingPanel->SetActive(true);
    loadingGameplay = false;
    store.SetInt(keys::LevelCount, CurrentLevel(store) + 1);
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(0.0f);
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
    world_.bgMusic->SetActive(false);
    // The loading canvas carries the in-level loading screen, which now loads the next scene.
    panels_.OtherCanvas->SetActive(true);
    hud_.GameplayCanvas->SetEnabled(false);
}

void GameplayControl::OnWinNext() {
    panels_.winPanel->SetActive(false);
    StartSequence(LoadSceneAfterRealtime(3, kFallbackLoadDelay));
    WinNextDefinition();
}

void GameplayControl::TAPTOCONTINUE_NEXT() {
    WinNextDefinition();
}

Sequence GameplayControl::LoadSceneAfterRealtime(int sceneIndex, double seconds) {
    Time::SetTimeScale(1.0f);
    panels_.loadingPanel->SetActive(true);
    co_await WaitRealtime(seconds);
    Runtime::Current().LoadScene(sceneIndex);
}

void GameplayControl::Get2XCoins() {
    AdsManager::rewardType = 3;
    AdsManager::Instance->ShowRewardedAd();
}

void GameplayControl::_Get2XCoins() {
    ProgressStore& store = KeyStore();
    panels_.Get2xRewardButton->interactable = false;
    store.AddInt(keys::Gold, goldAssign);
    panels_.DoubleRewardRecievedPanel->SetActive(true);
    panels_.totalGoldText->text = std::to_string(store.GetInt(keys::Gold, 0));
}

void GameplayControl::_Get2XCoinsPanel() {
    ProgressStore& store = KeyStore();
    goldAssign = SaturatingAdd(goldAssign, 200LL * RewardIndex::CurrentRewardValue());
    store.AddInt(keys::Gold, goldAssign);
    panels_.DoubleRewardRecievedPanel->SetActive(true);
    panels_.totalGoldText->text = std::to_string(store.GetInt(keys::Gold, 0));
    // A paid bonus goes with its panel: left up, every further advertisement would pay
    // the grown reward again.
    if (RewardIndex* panel = RewardIndex::instance.TryGet()) panel->disableThis();
}

void GameplayControl::GiveGold(int amount) {
    KeyStore().AddInt(keys::Gold, amount);
}

// ---------------------------------------------------------------------------
// Fail and skip

void GameplayControl::LevelFailed() {
    if (deathCause.empty())
        if (Text* cause = panels_.LoseCauseText.TryGet()) cause->text = "Out of time";
    hud_.HudSystem->SetActive(false);
    world_.GallopSound->SetActive(false);
    HideVehicleCanvas();
    SetMinimapShown(false);
    hud_.gameplayPanel->SetActive(false);
    hud_.switchControls->SetActive(false);
    SetMarkerOverlayEnabled(false);
    // Level 1's opening cut-scene has no player rig yet: the level fails all the same.
    if (kit::PlayerController* player = kit::PlayerController::instance.TryGet())
        player->gameObject().SetActive(false);
    StartSequence(FailSequence());
}

Sequence GameplayControl::FailSequence() {
    co_await Wait(kLosePanelDelay);
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
    panels_.losePanel->SetActive(true);
    if (GameObject* notice = panels_.DeathNotice.TryGet()) notice->SetActive(false);
    world_.All_Animals->SetActive(false);
    const int level = levelNumber;
    AskAds("GameplayControl.LevelFailed", [level](AdsManager& ads) { ads.showInterstitialAd(2, level); });
    Time::SetTimeScale(0.0f);
}

void GameplayControl::SkipLevel() {
    AdsManager::rewardType = 2;
    AdsManager::Instance->ShowRewardedAd();
}

void GameplayControl::_SkipLevel() {
    ProgressStore& store = KeyStore();
    panels_.SkipLevelButton->interactable = false;
    panels_.losePanel->SetActive(false);
    panels_.loadingPanel->SetActive(true);
    store.SetInt(keys::TutorialHunting, 0);
    world_.All_Animals->SetActive(false);
    store.SetInt(keys::Chapter, goldMultiplier % 3 + 1);
    panels_.losePanel->SetActive(false);
    world_.bgMusic->SetActive(false);
    hud_.GameplayCanvas->SetEnabled(false);
    const int level = CurrentLevel(store);
    store.SetInt(keys::Level(level), 1);
    store.SetInt(keys::LevelCount, level + 1);
    StartSequence(SkipSequence());
}

Sequence GameplayControl::SkipSequence() {
    panels_.loadingPanel->SetActive(true);
    co_await WaitRealtime(kFallbackLoadDelay);
    panels_.winPanel->SetActive(false);
    // Skipping the last level leaves no level to play: the menu takes over.
    const bool pastLastLevel =
        KeyStore().GetInt(keys::LevelCount, kFirstLevel) > static_cast<int>(levels_.levelSpawn.size());
    Runtime::Current().LoadScene(pastLastLevel ? 1 : 3);
}

// ---------------------------------------------------------------------------
// Pause, leaving, settings

void GameplayControl::OnPause() {
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
    SetMinimapShown(false);
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    panels_.pausePanel->SetActive(true);
    SetMarkerOverlayEnabled(false);
    AdsManager::Instance->showInterstitialAd_WithTimer(2);
}

void GameplayControl::OnPauseOut() {
    SetMinimapShown(false);
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    panels_.pausePanel->SetActive(true);
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
}

void GameplayControl::OnResume() {
    if (levelNumber != 1) SetMinimapShown(true);
    Time::SetTimeScale(1.0f);
    panels_.pausePanel->SetActive(false);
    AdjustSound();
    AdsManager::Instance->ShowSmallBanner();
    SetMarkerOverlayEnabled(true);
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneShown;
}

void GameplayControl::OnMainMenu() {
    StartSequence(LeaveScene(1));
}

void GameplayControl::OnRestart() {
    StartSequence(LeaveScene(3));
    kit::PlayerController& player = *kit::PlayerController::instance;
    player.weaponObject->SetActive(false);
    player.gameObject().SetActive(false);
}

Sequence GameplayControl::LeaveScene(int sceneIndex) {
    Time::SetTimeScale(1.0f);
    panels_.loadingPanel->SetActive(true);
    co_await WaitRealtime(1.0);
    AskAds("GameplayControl.LeaveScene", [](AdsManager& ads) { ads.showInterstitialAd(4, 0); });
    co_await WaitRealtime(6.0);
    Runtime::Current().LoadScene(sceneIndex);
}

void GameplayControl::AdjustSound() {
    ProgressStore& store = KeyStore();
    const int sound = store.GetInt(keys::Sound, 0);
    if (sound == 1) {
        AudioListener::SetVolume(1.0f);
        panels_.soundToggle->SetIsOnWithoutNotify(true);
    } else if (sound == 0) {
        AudioListener::SetVolume(0.0f);
        panels_.soundToggle->SetIsOnWithoutNotify(false);
    }
    const int music = store.GetInt(keys::Music, 0);
    if (music == 1) {
        world_.bgMusic->SetActive(true);
        panels_.musicToggle->SetIsOnWithoutNotify(true);
    } else if (music == 0) {
        world_.bgMusic->SetActive(false);
        panels_.musicToggle->SetIsOnWithoutNotify(false);
    }
}

void GameplayControl::OnSound() {
    KeyStore().SetInt(keys::Sound, panels_.soundToggle->IsOn() ? 1 : 0);
    AdjustSound();
}

void GameplayControl::OnMusic() {
    KeyStore().SetInt(keys::Music, panels_.musicToggle->IsOn() ? 1 : 0);
    AdjustSound();
}

void GameplayControl::OnAutoFire() {
    KeyStore().SetInt(keys::Autofire, panels_.autoFireToggle->IsOn() ? 1 : 0);
}

void GameplayControl::OnMouseSensitivity() {
    KeyStore().SetFloat(keys::MouseSensitivity, panels_.mouseSlider->Value());
}

void GameplayControl::SwitchControls() {
    Log::Info("SwitchControls Called");
    // No rig to move yet (level 1's cut-scene is still on): switching now would leave half
    // of the controls in the car.
    if (!kit::FPSMain::instance) return;
    Text* label = hud_.SwitchControlsButton->gameObject().GetComponentInChildren<Text>(true);
    if (Controls == 1) {
        // No scope and no crosshair from the driver's seat: the rifle stays in the car.
        if (kit::PlayerController* player = kit::PlayerController::instance.TryGet();
            player && player->IsScoped())
            player->SetScoped(false);
        hud_.gameplayPanel->SetActive(false);
        vehicle_.vehicleParent->SetActive(true);
        // The drivable car takes the parked one's place. The parked one goes with its
        // zone, so the zone sees the player neither leave nor stay: the exit button
        // stays up for as long as the player drives.
        if (GameObject* parked = vehicle_.parkedCar.TryGet()) {
            vehicle_.Car->transform.SetPosition(parked->transform.Position());
            vehicle_.Car->transform.SetRotation(parked->transform.Rotation());
            parked->SetActive(false);
        }
        hud_.SwitchControlsButton->gameObject().SetActive(true);
        vehicle_.playerMinimapMarker->SetActive(false);
        hud_.FPS_Essentials_Controls->SetActive(false);
        Controls = 2;
        kit::FPSMain& rig = *kit::FPSMain::instance;
        rig.gameObject().SetParent(&*vehicle_.Car, true);
        rig.ALL_FPSObject->SetActive(false);
        hud_.minimapComponent->SetFollowTarget(vehicle_.vehicleCamera.TryGet());
        hud_.targetMarkers->SetLocalPlayer(vehicle_.Car.TryGet());
        hud_.SwitchControlsButton->sprite = ExitCar;
        if (label) label->text = "EXIT CAR";
        vehicle_.vehicleController->SetEnabled(true);
        vehicle_.carRigidbody->isKinematic = false;
        Log::Info("CONTROLS ==  1");
    } else if (Controls == 2) {
        vehicle_.carRigidbody->isKinematic = true;
        vehicle_.vehicleParent->SetActive(false);
        // Parked where it was left, its zone round the driver's door.
        if (GameObject* parked = vehicle_.parkedCar.TryGet()) {
            parked->transform.SetPosition(vehicle_.Car->transform.Position());
            parked->transform.SetRotation(vehicle_.Car->transform.Rotation());
            parked->SetActive(true);
        }
        vehicle_.playerMinimapMarker->SetActive(true);
        hud_.FPS_Essentials_Controls->SetActive(true);
        kit::FPSMain& rig = *kit::FPSMain::instance;
        rig.gameObject().SetParent(nullptr, true);
        rig.ALL_FPSObject->SetActive(true);
        rig.transform().SetRotation(EulerDegrees(Vec3(0.0f)));
        // Out through the driver's door (or the nearest free spot), facing where the car faces.
        if (kit::PlayerController* player = kit::PlayerController::instance.TryGet()) {
            const Transform& car = vehicle_.Car->transform;
            player->transform().SetPosition(
                services::CarExit::Spot(car, rig.gameObject(), player->transform().Position().y));
            const float heading = services::VehicleController::Heading(car);
            player->transform().SetRotation(EulerDegrees(Vec3(0.0f, heading, 0.0f)));
            // The look turns the body every frame: it must face the same way.
            if (kit::MouseLook* look = player->look.TryGet()) look->SetAngles(heading, look->Pitch());
            MeasureMarkersFromPlayer(*hud_.targetMarkers);
        }
        // A level that ended while driving keeps its crosshair away.
        hud_.gameplayPanel->SetActive(hud_.HudSystem->activeSelf());
        Controls = 1;
        // Before the camera wait has found the camera the map follows nothing rather than
        // leaving the car's controls half switched.
        Camera* camera = mainCamera.TryGet();
        hud_.minimapComponent->SetFollowTarget(camera ? &camera->gameObject() : nullptr);
        hud_.SwitchControlsButton->sprite = EnterCar;
        if (label) label->text = "CAR";
        vehicle_.vehicleController->SetEnabled(false);
        Log::Info("CONTROLS ==  2");
    }
}

void GameplayControl::OnRateUS_Button() {
    Application::OpenURL(storeDetailsAddress + Application::Identifier());
}

void GameplayControl::OnMoreGames() {
    Application::OpenURL(developerPageAddress);
}

void GameplayControl::removeAd() {
    KeyStore().SetInt(keys::AdsUnlock, 1);
    // The banner on screen goes at once; nothing shows another.
    AskAds("GameplayControl.removeAd", [](AdsManager& ads) { ads.HideSmallBanner(); });
}

void GameplayControl::PrintData() {
    counter = 0;
    Log::SetEnabled(true);
    std::string message;
    for (const auto& manager : levels_.LevelWaveManagers) {
        ++counter;
        message += std::to_string(counter) + " : " + WaveNpcNames(*manager) + "\n";
    }
    Log::Info(message);
}

void GameplayControl::SetFrameRateAndQuality() {
    Application::SetTargetFrameRate(Application::SystemMemorySize() < kLowMemoryMegabytes ? 30 : 60);
}

// ---------------------------------------------------------------------------
// Overlays

void GameplayControl::SetMinimapShown(bool shown) {
    hud_.minimap->SetActive(shown);
}

void GameplayControl::SetMarkerOverlayEnabled(bool enabled) {
    hud_.targetMarkers->SetEnabled(enabled);
}

void GameplayControl::HideVehicleCanvas() {
    if (GameObject* canvas = vehicle_.vehicleCanvas.TryGet()) canvas->SetActive(false);
}

}  // namespace ws::game
