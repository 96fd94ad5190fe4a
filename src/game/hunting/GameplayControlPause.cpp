// GameplayControl: the pause panel and what it reaches. Pausing and resuming, leaving
// for the menu or restarting, the sound, music, auto-fire and sensitivity settings,
// the store links, the waves' dump and the frame rate.
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/GameplayControlParts.h"
#include "game/progress/ProgressKeys.h"
#include "kit/PlayerController.h"
#include "kit/WaveManager.h"

namespace ws::game {

using namespace gameplay;

namespace {

constexpr int kLowMemoryMegabytes = 4097;
constexpr float kFarPlaneShown = 500.0f;

// Names come in wave order with repeats kept, each followed by a space; a manager without waves
// gives an empty string.
std::string WaveNpcNames(const kit::WaveManager& manager) {
    std::string names;
    for (const kit::NpcWave& wave : manager.Waves())
        for (const std::string& type : wave.NpcTypes()) names += type + " ";
    return names;
}

}  // namespace

// Freezes the level through the time scale and mutes the listener without touching the stored
// sound setting, which is what lets OnResume bring back the player's own choice.
void GameplayControl::OnPause() {
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
    SetMinimapShown(false);
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    panels_.pausePanel->SetActive(true);
    SetMarkerOverlayEnabled(false);
    AdsManager::Instance->showInterstitialAd_WithTimer(2);
}

// Puts up the same frozen, muted state as OnPause, but asks for no advertisement and leaves the
// marker overlay as it is.
void GameplayControl::OnPauseOut() {
    SetMinimapShown(false);
    Time::SetTimeScale(0.0f);
    AudioListener::SetVolume(0.0f);
    panels_.pausePanel->SetActive(true);
    if (Camera* camera = mainCamera.TryGet()) camera->farClipPlane = kFarPlaneHidden;
}

void GameplayControl::OnResume() {
    // Level 1 gets no minimap back on resuming.
    if (levelNumber != 1) SetMinimapShown(true);
    Time::SetTimeScale(1.0f);
    panels_.pausePanel->SetActive(false);
    // Volume comes from the stored setting rather than a fixed 1, so a player who turned the sound
    // off stays in silence.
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

// Time is set running again first, since a pause leaves the scale at 0 and the scale would
// otherwise carry over. Both waits count real seconds: the advertisement is asked for after 1, the
// scene loads after about 7.
Sequence GameplayControl::LeaveScene(int sceneIndex) {
    Time::SetTimeScale(1.0f);
    panels_.loadingPanel->SetActive(true);
    co_await WaitRealtime(1.0);
    AskAds("GameplayControl.LeaveScene", [](AdsManager& ads) { ads.showInterstitialAd(4, 0); });
    co_await WaitRealtime(6.0);
    Runtime::Current().LoadScene(sceneIndex);
}

// Brings the listener, the music object and both toggles in line with the store. A key that was
// never stored reads as 0, meaning off; a value other than 0 or 1 changes nothing.
void GameplayControl::AdjustSound() {
    ProgressStore& store = KeyStore();
    const int sound = store.GetInt(keys::Sound, 0);
    if (sound == 1) {
        AudioListener::SetVolume(1.0f);
        // Set without notifying, so showing the stored value does not count as the player flipping
        // the toggle.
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
    // Stored before AdjustSound runs, because that reads the setting back from the store and not
    // from the toggle.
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

void GameplayControl::OnRateUS_Button() {
    // The identifier is appended with nothing in between, so the address must end exactly where it
    // belongs.
    Application::OpenURL(storeDetailsAddress + Application::Identifier());
}

void GameplayControl::OnMoreGames() {
    Application::OpenURL(developerPageAddress);
}

void GameplayControl::removeAd() {
    // Stored before the ad manager is asked, so the purchase flag does not depend on a manager
    // being there.
    KeyStore().SetInt(keys::AdsUnlock, 1);
    // The banner on screen goes at once; nothing shows another.
    AskAds("GameplayControl.removeAd", [](AdsManager& ads) { ads.HideSmallBanner(); });
}

void GameplayControl::PrintData() {
    counter = 0;
    // Logging is switched on for the dump and stays on afterwards.
    Log::SetEnabled(true);
    std::string message;
    for (const auto& manager : levels_.LevelWaveManagers) {
        ++counter;
        message += std::to_string(counter) + " : " + WaveNpcNames(*manager) + "\n";
    }
    Log::Info(message);
}

void GameplayControl::SetFrameRateAndQuality() {
    // The comparison is strict: 4096 megabytes still gets 30 frames a second, 4097 gets 60.
    Application::SetTargetFrameRate(Application::SystemMemorySize() < kLowMemoryMegabytes ? 30 : 60);
}

}  // namespace ws::game
