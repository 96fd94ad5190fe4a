/*
 * Runs the level selection screen for classic and time levels: it shows which are open, starts the
 * chosen one and unlocks more. Progress lives in the store as one done key per level, and Refresh
 * derives the locks, the blinking image and the place of the unlock button from those keys. A
 * method that changes keys must therefore refresh its list afterwards. Rewarded unlocks come in
 * two halves: one method asks for the ad with a code, and its namesake with a leading underscore
 * does the unlocking.
 */
#include "game/hunting/LevelController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/progress/ProgressKeys.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

namespace {
constexpr int kIntermediateLoadingScene = 2;
constexpr int kUnlockNextClassicCode = 11;
constexpr int kUnlockNextTimeCode = 12;
constexpr int kMode2Code = 22;

void AskRewardedAd(int code) {
    // The code is written before the ad is shown, so it is already in place when the ad manager
    // needs it. It is a single shared value, and a later request overwrites it.
    AdsManager::rewardType = code;
    AdsManager::Instance->ShowRewardedAd();
}
}  // namespace

Handle<LevelController> LevelController::instance;

LevelController::LevelController() {
    Bind("UnlockClassicLevels", &LevelController::UnlockClassicLevels);
    Bind("UnlockTimeLevels", &LevelController::UnlockTimeLevels);
    Bind("OpenClassicLevel", &LevelController::OpenClassicLevel);
    Bind("OpenTimeLevel", &LevelController::OpenTimeLevel);
    Bind("OpenLevelScene", &LevelController::OpenLevelScene);
    Bind("OnBackLevel", &LevelController::OnBackLevel);
    Bind("UNLOCKALLLEVELS", &LevelController::UNLOCKALLLEVELS);
    Bind("UnlockNextLockedLevel", &LevelController::UnlockNextLockedLevel);
    Bind("_UnlockNextLockedLevel", &LevelController::_UnlockNextLockedLevel);
    Bind("UnlockNextLockedTimeLevel", &LevelController::UnlockNextLockedTimeLevel);
    Bind("_UnlockNextLockedTimeLevel", &LevelController::_UnlockNextLockedTimeLevel);
    Bind("showMode2Ad", &LevelController::showMode2Ad);
    Bind("_showMode2Ad", &LevelController::_showMode2Ad);
    // These strings must match the names bound above; renaming an operation means changing both.
    services::RewardedAdRequest::GreyWhileNoneReady(
        operations_, {"UnlockNextLockedLevel", "UnlockNextLockedTimeLevel", "showMode2Ad"});
}

void LevelController::Awake() {
    instance = Handle<LevelController>(this);
}

void LevelController::Start() {
    NumberOfUnlockedLevels_Classic = 0;
    NumberOfUnlockedLevels_Time = 0;
    UnlockClassicLevels();
    UnlockTimeLevels();
}

int LevelController::Refresh(const List& list) {
    int count = 0;
    for (int k = 1; k <= static_cast<int>(list.locks.size()); ++k) {
        // Keys count levels from 1 and the vectors from 0. The result is the number of done
        // levels, which equals the highest done level only while they run from 1 without a gap.
        if (Store().GetInt(list.doneKey(k), 0) != 1) continue;
        // A lock hidden earlier stays hidden: a refresh never shows one again.
        list.locks[static_cast<std::size_t>(k - 1)]->SetActive(false);
        ++count;
    }
    // Clearing every image first takes the blink off the one marked by the previous refresh.
    for (Handle<Image>& image : list.images) image->material.clear();
    // The count becomes an index, so it is held to the last image: 10 done levels with 10 images
    // give 9. The inner max keeps the upper bound from falling below 0 when there are no images,
    // as clamp needs ordered bounds.
    count = std::clamp(count, 0, std::max(0, static_cast<int>(list.images.size()) - 1));

    // With every level done there is no lock left to carry the unlock button;
    // the failure ends this step only and the button stays where it was.
    try {
        // With 3 levels done this marks the image at index 3. The checked at() turns a bad index
        // into an exception, which the catch below relies on.
        list.images.at(static_cast<std::size_t>(count))->material = BlinkMaterial;
        GameObject& lock = *list.locks.at(static_cast<std::size_t>(count));
        RectTransform& button = *list.unlockButton;
        button.gameObject().SetParent(&lock, false);
        const Vec2 centre(0.5f, 0.5f);
        // Position and both anchors move together, so the button ends in the middle of its new
        // parent.
        Tweens().AnchorPos(button, Vec2(0.0f), kUnlockButtonSeconds).SetEase(Ease::OutBack);
        Tweens().AnchorMin(button, centre, kUnlockButtonSeconds).SetEase(Ease::OutBack);
        Tweens().AnchorMax(button, centre, kUnlockButtonSeconds).SetEase(Ease::OutBack);
    } catch (const std::exception&) {
    }
    return count;
}

void LevelController::UnlockClassicLevels() {
    NumberOfUnlockedLevels_Classic =
        Refresh({ClassicLevel, ClassicLevelLocks, UnlockNextClassicLevelButton, &keys::Level});
    GameObject& lock = *Mode2Lock;
    lock.SetActive(true);
    // The lock is shown first and then judged afresh. The test is strict: a count equal to
    // kLevelsOpeningMode2 leaves it closed unless the stored unlock is set.
    if (NumberOfUnlockedLevels_Classic > kLevelsOpeningMode2 || Store().GetInt(keys::Mode2Unlock, 0) == 1)
        lock.SetActive(false);
}

void LevelController::UnlockTimeLevels() {
    NumberOfUnlockedLevels_Time =
        Refresh({TimeLevel, TimeLevelLocks, UnlockNextTimeLevelButton, &keys::TimeLevel});
}

void LevelController::Open(int i, std::string (*doneKey)(int)) {
    // A level whose previous level is not done stays shut, without a word or a sound.
    if (i > 1 && Store().GetInt(doneKey(i - 1), 0) != 1) return;
    Store().SetInt(keys::LevelCount, i);
    OpenLevelScene();
}

void LevelController::OpenClassicLevel(int i) {
    Open(i, &keys::Level);
}

void LevelController::OpenTimeLevel(int i) {
    Open(i, &keys::TimeLevel);
}

void LevelController::OpenLevelScene() {
    levelMain->SetActive(false);
    Runtime::Current().LoadScene(kIntermediateLoadingScene);
    PlayClick();
}

void LevelController::OnBackLevel() {
    PlayClick();
    levelMain->SetActive(false);
    backMain->SetActive(true);
    frontMain->SetActive(true);
}

void LevelController::PlayClick() {
    // The main camera must carry an AudioSource, as the result of the lookup is used directly.
    MainCamera->GetComponent<AudioSource>()->PlayOneShot(clickSound);
}

void LevelController::UNLOCKALLLEVELS() {
    // There is no separate unlocked state: opening a level means marking levels as done, here as
    // many as the list has locks.
    for (int k = 1; k <= static_cast<int>(ClassicLevelLocks.size()); ++k) Store().SetInt(keys::Level(k), 1);
    for (int k = 1; k <= static_cast<int>(TimeLevelLocks.size()); ++k) Store().SetInt(keys::TimeLevel(k), 1);
    UnlockClassicLevels();
    UnlockTimeLevels();
}

void LevelController::UnlockNextLockedLevel() {
    AskRewardedAd(kUnlockNextClassicCode);
}

void LevelController::_UnlockNextLockedLevel() {
    const int count = instance->NumberOfUnlockedLevels_Classic;
    Log::Info("LevelController.instance.NumberOfUnlockedLevels_Classic: " + std::to_string(count));
    // With a count of 3 this marks level 4 as done, after which Open lets level 5 through. The
    // refresh then raises the count, so the next call moves on to level 5.
    Store().SetInt(keys::Level(count + 1), 1);
    UnlockClassicLevels();
}

void LevelController::UnlockNextLockedTimeLevel() {
    AskRewardedAd(kUnlockNextTimeCode);
}

void LevelController::_UnlockNextLockedTimeLevel() {
    const int count = instance->NumberOfUnlockedLevels_Time;
    Log::Info("LevelController.instance.NumberOfUnlockedLevels_Time: " + std::to_string(count));
    Store().SetInt(keys::TimeLevel(count + 1), 1);
    UnlockTimeLevels();
}

void LevelController::showMode2Ad() {
    AskRewardedAd(kMode2Code);
}

void LevelController::_showMode2Ad() {
    // The stored flag keeps the lock hidden at later refreshes; hiding it here as well shows the
    // change at once without one.
    Store().SetInt(keys::Mode2Unlock, 1);
    Mode2Lock->SetActive(false);
}

}  // namespace ws::game
