/*
 * Runs a repeating cycle of prizes whose progress lives in the store, with no copy kept in the
 * object. Claim and _AdvanceDay write the store, then call Refresh to read it back into the texts
 * and button. AdvanceDay only asks for an advertisement; the day moves when _AdvanceDay runs.
 */
#include "services/calendar/DailyRewardCalendar.h"

#include <stdexcept>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/ads/RewardedAdRequest.h"

namespace ws::services {

Handle<DailyRewardCalendar> DailyRewardCalendar::instance;

DailyRewardCalendar::DailyRewardCalendar() {
    Bind("Claim", &DailyRewardCalendar::Claim);
    Bind("AdvanceDay", &DailyRewardCalendar::AdvanceDay);
    RewardedAdRequest::GreyWhileNoneReady(operations_, {"AdvanceDay"});
    Bind("_AdvanceDay", &DailyRewardCalendar::_AdvanceDay);
}

void DailyRewardCalendar::Awake() {
    instance = Handle<DailyRewardCalendar>(this);
}

void DailyRewardCalendar::Start() {
    Refresh();
}

int DailyRewardCalendar::Day() const {
    const int day = Store().GetInt(Checked(storeKeys.day), 1);
    // A stored day outside 1 to 7 reads as 1, which keeps the index in PrizeToday within 0 to 6.
    return day >= 1 && day <= static_cast<int>(kPrizes.size()) ? day : 1;
}

bool DailyRewardCalendar::ClaimedToday() const {
    return Store().GetInt(Checked(storeKeys.claimed), 0) == 1;
}

int DailyRewardCalendar::PrizeToday() const {
    return kPrizes[static_cast<std::size_t>(Day() - 1)];
}

void DailyRewardCalendar::Claim() {
    if (ClaimedToday()) return;
    // An empty key throws before any gold is added.
    Store().AddInt(Checked(storeKeys.gold), PrizeToday());
    Store().SetInt(Checked(storeKeys.claimed), 1);
    Refresh();
}

void DailyRewardCalendar::AdvanceDay() {
    RewardedAdRequest::Ask(kAdvanceDayRewardCode);
}

void DailyRewardCalendar::_AdvanceDay() {
    // Day 3 gives 3 % 7 + 1 = 4, and day 7 wraps to 1. An unclaimed prize is skipped.
    const int next = Day() % static_cast<int>(kPrizes.size()) + 1;
    Store().SetInt(Checked(storeKeys.day), next);
    Store().SetInt(Checked(storeKeys.claimed), 0);
    Refresh();
}

const std::string& DailyRewardCalendar::Checked(const std::string& key) {
    if (key.empty()) throw std::logic_error("DailyRewardCalendar: the scene named no store key");
    return key;
}

void DailyRewardCalendar::Refresh() {
    if (Text* text = dayText.TryGet()) text->text = "DAY " + std::to_string(Day());
    if (Text* text = prizeText.TryGet()) text->text = std::to_string(PrizeToday());
    if (Button* button = claimButton.TryGet()) button->interactable = !ClaimedToday();
}

}  // namespace ws::services
