/*
 * Keeps the multiplier picked on the panel, shows the gold it is worth and sends the player to a
 * rewarded ad; the payer reads the choice back through CurrentRewardValue.
 */
#include "game/ads/RewardIndex.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::game {

Handle<RewardIndex> RewardIndex::instance;

namespace {
constexpr int kBonusGoldPerStep = 200;
constexpr int kBonusRewardCode = 21;
}  // namespace

int RewardIndex::CurrentRewardValue() {
    const RewardIndex* live = instance.TryGet();
    return live ? live->RewardValue : kDefaultRewardValue;
}

RewardIndex::RewardIndex() {
    Bind("Index2", &RewardIndex::Index2);
    Bind("Index3", &RewardIndex::Index3);
    Bind("Index4", &RewardIndex::Index4);
    Bind("updateReward", &RewardIndex::updateReward);
    Bind("skipReward2xPanel", &RewardIndex::skipReward2xPanel);
    Bind("disableThis", &RewardIndex::disableThis);
    // Refers to the operation by its bound name, so the string must match the Bind above.
    services::RewardedAdRequest::GreyWhileNoneReady(operations_, {"updateReward"});
}

void RewardIndex::Awake() {
    instance = Handle<RewardIndex>(this);
}

void RewardIndex::Choose(int value) {
    RewardValue = value;
    ShowRewardText();
}

void RewardIndex::ShowRewardText() {
    // A multiplier of 3 shows 3 * 200 = 600; without a text object the choice still counts.
    if (Text* text = RewardText.TryGet())
        text->text = "GET REWARD  " + std::to_string(RewardValue * kBonusGoldPerStep);
}

void RewardIndex::updateReward() {
    ShowRewardText();
    // Must precede ShowRewardedAd, as the manager pays by this code.
    AdsManager::rewardType = kBonusRewardCode;
    AdsManager::Instance->ShowRewardedAd();
}

void RewardIndex::disableThis() {
    // Hides the parent, and this object with it; a root object stays visible.
    if (GameObject* panel = gameObject().Parent()) panel->SetActive(false);
}

}  // namespace ws::game
