// GameplayControl: the level's start, its first-frame set-up, the counters it watches
// every frame and the overlays it shows and hides. The results, the pause panel, the
// walk/drive switch and the player's feedback have files of their own.
#include "game/hunting/GameplayControl.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/GameplayControlParts.h"
#include "game/hunting/TimeModeManager.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "kit/KitRules.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "kit/WaveManager.h"
#include "services/ads/RewardedAdRequest.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::game {

Handle<GameplayControl> GameplayControl::instance;
std::string GameplayControl::_TimeMode_PP = std::string(keys::TimeMode);
ClassWide<bool> GameplayControl::loadingGameplay{true};

namespace gameplay {

ProgressStore& KeyStore() {
    return Runtime::Current().Store();
}

// The level's entry object stays where the level put it; the player's body is what
// walks, so the markers' distances are measured from the body once it is awake.
void MeasureMarkersFromPlayer(services::TargetMarkers& markers) {
    // Without a player controller the markers are given null, so FirstFrameSetup calls this only
    // after it has activated the player.
    kit::PlayerController* player = kit::PlayerController::instance.TryGet();
    markers.SetLocalPlayer(player ? &player->gameObject() : nullptr);
}

void AskAds(const char* what, const std::function<void(AdsManager&)>& call) {
    Runtime::Guard(what, [&] { call(*AdsManager::Instance); });
}

}  // namespace gameplay

using namespace gameplay;

namespace {

// Longer than the 3.5 seconds the start panel stays up, so at normal speed the herd is still
// moving into place when the panel goes.
constexpr float kHerdArrivalSeconds = 8.0f;

// A herd level's kill target is its row's (the hunting catalogue); a herd level without one gets this.
constexpr int kHerdDefaultTarget = 28;

template <class T>
const T& At(const std::vector<T>& table, int levelNumber) {
    // Levels count from 1 and the tables from 0, so level 1 reads entry 0. A table too short for
    // the level throws std::out_of_range.
    return table.at(static_cast<std::size_t>(levelNumber - 1));
}

}  // namespace

GameplayControl::GameplayControl() {
    BindOperations();
}

// Must run before Start, which uses the HUD and panel objects without checking for them.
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
    // These strings must match the names the two methods are bound under above.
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
    // The range is tested first because Row clamps; without it level 0 would answer for level 1,
    // and a level past the end for the last one.
    return level >= 1 && level <= catalogue.Count() && catalogue.Row(level).herd;
}

int GameplayControl::HerdKillTarget(int level) {
    // A wave level or a level outside the catalogue also gets the default, so the answer means
    // something only where IsHerdLevel is true.
    return content::HerdKillTargetOf(level).value_or(kHerdDefaultTarget);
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
    // Start prepares what all levels share: the level number, the counters, the HUD and the start
    // panel. What depends on the kind of level waits for FirstFrameSetup, which the first Update
    // runs because onceTimeStart is set here. DisableLoading, called by a timer below, then opens
    // the level.
    ProgressStore& store = KeyStore();
    SetFrameRateAndQuality();
    // Set without notifying, so showing the stored choice does not count as the player changing
    // it.
    if (store.GetInt(keys::Autofire, 0) == 1) panels_.autoFireToggle->SetIsOnWithoutNotify(true);

    // Set before the timers below are made, since the scaled one would stand still at a time scale
    // of 0.
    Time::SetTimeScale(1.0f);
    hud_.gameplayCanvas->SetActive(true);
    onceTimeStart = true;
    Controls = 1;

    // Clamped whichever source is used, so the table lookups that follow get a level that exists
    // in the catalogue.
    levelNumber = std::clamp(isTesting ? testIndex : CurrentLevel(store), kFirstLevel, LastLevel());
    hud_.levelNoText->text = "Level No : " + std::to_string(levelNumber);
    hud_.targetMission->text = "Kill : " + At(levels_.AnimalNames, levelNumber);

    // The last level has no next one: with 30 spawn entries, level 30 hides the buttons and level
    // 29 keeps them.
    if (levelNumber >= static_cast<int>(levels_.levelSpawn.size()))
        for (const auto& button : panels_.NextButtons) button->SetActive(false);

    // Kills and the player's death are passed through the store, so values left from an earlier
    // level must go: a PlayerKill still at 1 would read as a death in this one.
    store.SetInt(keys::EnemyKilled, 0);
    store.SetInt(keys::PlayerKill, 0);
    // No real total is known yet. FirstFrameSetup stores it, and ArmAtEndOfFrame then copies it
    // into totalEnemies.
    store.SetInt(keys::TotalEnemies, -1);

    AdjustSound();
    // The slider shows what the look turns by, also before the player ever moved it.
    panels_.mouseSlider->SetValueWithoutNotify(kit::Rules(gameObject().GetRuntime())
                                                   .LookSensitivity()
                                                   .value_or(kit::MouseLook::kDefaultSensitivity));
    hud_.Joystick->SetActive(true);

    // This fog holds only until the first Update, when FirstFrameSetup sets the end distance to
    // 150, and to 60 with BrownColor on herd levels.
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
            // The callback keeps a handle and tests it, because a raw pointer could outlive the
            // object if the level is left before the timer ends.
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
    // Comes before CheckCounters so that the level's total is stored and its player is active
    // before the counters are first read.
    if (onceTimeStart) FirstFrameSetup();
    CheckCounters();
    FadeFeedback();
}

void GameplayControl::FirstFrameSetup() {
    // Cleared before the work, so the set-up is not run again next frame even if a step below
    // throws.
    onceTimeStart = false;
    RenderSettingsState& render = RenderSettings();
    render.fogColor = Color{1, 1, 1, 1};
    render.fogEndDistance = 150.0f;

    ProgressStore& store = KeyStore();
    if (!IsHerdLevel(levelNumber)) {
        // A wave level's total comes from its own wave manager, not from the catalogue. It must be
        // stored before ArmAtEndOfFrame reads it back.
        store.SetInt(keys::TotalEnemies, At(levels_.LevelWaveManagers, levelNumber)->SpawnerCount());
        At(levels_.playerMain, levelNumber)->SetActive(true);
        MeasureMarkersFromPlayer(*hud_.targetMarkers);
        Log::Info("CASE B");
        StartSequence(ArmAtEndOfFrame());
        StartSequence(WaitForCamera());
        return;
    }

    // False for a herd row without a killTarget; the total is then the default of 28, and the log
    // line tells the two cases apart.
    const bool inTable = content::HerdKillTargetOf(levelNumber).has_value();
    store.SetInt(keys::TotalEnemies, HerdKillTarget(levelNumber));
    if (!inTable) Log::Info("CASE default");

    // Herd levels share the first player entry whatever their number, while wave levels each use
    // the entry at their own number.
    levels_.playerMain.at(0)->SetActive(true);
    MeasureMarkersFromPlayer(*hud_.targetMarkers);
    world_.Environment->SetActive(false);
    // Hidden for the set-up; ArmAtEndOfFrame shows it again, except on level 1.
    SetMinimapShown(false);
    // Slides the herd's parent object from where the scene placed it to its local origin, carrying
    // the animals along.
    herdArrival = Tweens().LocalMove(world_.Level1Animals->transform, Vec3(0.0f), kHerdArrivalSeconds);
    herdArrival.BindTo(*world_.Level1Animals);
    if (Light* light = world_.DirectionLight->GetComponent<Light>()) light->shadows = LightShadows::Hard;
    hud_.Joystick->SetActive(false);
    // Has to follow the general fog settings at the top of this method, which would otherwise
    // overwrite it.
    render.fogEndDistance = 60.0f;
    render.fogColor = BrownColor;
    Log::Info("CASE A Level Number: " + std::to_string(levelNumber));
    StartSequence(ArmAtEndOfFrame());
    StartSequence(WaitForCamera());
}

Sequence GameplayControl::ArmAtEndOfFrame() {
    // Waits until the frame's updates are done, so the player is active and the total stored
    // before the level's spawn object is switched on.
    co_await EndOfFrame();
    At(levels_.levelSpawn, levelNumber)->SetActive(true);
    // Read before the two flags are set, because CheckCounters compares it with the kills as soon
    // as they allow: a total still at 0 with no kills would count as a cleared level.
    totalEnemies = KeyStore().GetInt(keys::TotalEnemies, 0);
    winOnce = true;
    allowUpdate = true;
    if (levelNumber != 1) SetMinimapShown(true);
}

Sequence GameplayControl::WaitForCamera() {
    // Looks for the camera once after three seconds, then again every frame for as long as it
    // takes. This sequence sets mainCamera only at its end, so code running earlier cannot count
    // on it.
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
    // PlayerKill stays in the store after the death, so failOnce is what keeps LevelFailed from
    // running again every frame.
    if (playerKill == 1 && failOnce) {
        store.SetInt(keys::Fail, 2);
        failOnce = false;
        SetMinimapShown(false);
        LevelFailed();
    }
    enemiesKilled = store.GetInt(keys::EnemyKilled, 0);
    // Updated before the win test, so the frame that clears the level also shows the final count.
    SetTargetText();
    // Equality, not "at least": the level is cleared by the frame that reads the target.
    if (totalEnemies == enemiesKilled && winOnce && allowUpdate) {
        // LevelClear runs before Fail is set to 3 and so sees the earlier value, whereas
        // LevelFailed above runs with Fail already at 2. The kill count still equals the total on
        // later frames; clearing winOnce is what stops a second win.
        LevelClear();
        store.SetInt(keys::Fail, 3);
        winOnce = false;
        SetMinimapShown(false);
    }
}

void GameplayControl::SetTargetText() {
    // Keeps the division below from a zero total, and leaves the bar and the text alone until a
    // real total is known.
    if (totalEnemies <= 0) return;
    const float target = static_cast<float>(enemiesKilled) / static_cast<float>(totalEnemies);
    // The share of the remaining gap the bar closes this frame. With a frame of 0.02 seconds it is
    // 0.2, so a bar at 0 heading for 0.5 goes to 0.1 and then 0.18. From 0.1 seconds up it is held
    // at 1, and the bar lands on the target without passing it.
    const float step = std::min(1.0f, std::max(0.0f, Time::DeltaTime() * 10.0f));
    hud_.TargetFillBar->fillAmount += (target - hud_.TargetFillBar->fillAmount) * step;
    // Level 1 counts down and the others count up: 5 kills of 28 read "Kill 23 Animals" there and
    // "Target: 5 / 28" elsewhere.
    if (levelNumber == 1)
        hud_.numberEnemies->text = "Kill " + std::to_string(totalEnemies - enemiesKilled) + " Animals ";
    else
        hud_.numberEnemies->text =
            "Target: " + std::to_string(enemiesKilled) + " / " + std::to_string(totalEnemies);
}

void GameplayControl::HideLargeBAnner() {}

void GameplayControl::DisableLoading() {
    // Reached from Start's timer and also bound as an operation, so it can run more than once. The
    // countdown is guarded by decreaseTimer, which Start sets to false.
    panels_.StartLoadingPanel->SetActive(false);
    // The level is playable from here on, so the limit counts from here, and only once.
    if (KeyStore().GetInt(_TimeMode_PP, 0) == 1 && !hud_.TimeModeManager->decreaseTimer)
        hud_.TimeModeManager->StartTimer();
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
    // The canvas is held by a handle that may be empty, in which case there is nothing to hide.
    if (GameObject* canvas = vehicle_.vehicleCanvas.TryGet()) canvas->SetActive(false);
}

}  // namespace ws::game
