#pragma once
// The store keys the calendar and the wheel keep their state and the player's gold
// in: the services know no key of their own, the game names them here.
#include <string>

#include "game/progress/ProgressKeys.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::game {

inline services::DailyRewardCalendar::StoreKeys CalendarKeys() {
    return {std::string(keys::Gold), std::string(keys::CalendarDay), std::string(keys::CalendarClaimed)};
}

inline services::FortuneWheel::StoreKeys WheelKeys() {
    return {std::string(keys::Gold), std::string(keys::FirstSpin)};
}

}  // namespace ws::game
