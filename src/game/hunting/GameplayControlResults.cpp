// GameplayControl: the end of a level. The clear sequence with its gold, the win
// panel and the move to the next level; the doubled reward and the bonus; the fail
// sequence, the lose panel and the skip.
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardIndex.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/GameplayControlParts.h"
#include "game/presentation/LeftRightMove.h"
#include "game/presentation/MoveTexture.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/ProgressKeys.h"
#include "game/world/GunFire.h"
#include "kit/PlayerController.h"

namespace ws::game {

using namespace gameplay;

namespace {

constexpr double kWinPanelDelay = 3.5;
constexpr double kClearAdsDelay = 3.0;
constexpr double kClearControlsDelay = 4.0;
constexpr double kLosePanelDelay = 5.0;
constexpr double kFallbackLoadDelay = 7.0;
// The longest a final shot holds back the results, in real seconds: the bullet's
// pace is per frame, so a far shot at a low frame rate takes its time, and a blow
// that kills nothing leaves the world slowed for hours.
constexpr double kFinalShotTimeout = 30.0;
constexpr float kHerdLeaveSeconds = 8.0f;
constexpr float kGroundStopSeconds = 3.0f;

}  // namespace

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

}  // namespace ws::game
