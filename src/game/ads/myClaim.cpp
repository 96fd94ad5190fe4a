/*
 * Adds both click listeners at Start; each looks up the calendar's instance at the click, not when
 * it is wired.
 */
#include "game/ads/myClaim.h"

#include "engine/Ui.h"
#include "services/calendar/DailyRewardCalendar.h"

namespace ws::game {

void myClaim::Start() {
    using services::DailyRewardCalendar;
    claimbtn->onClick.AddListener([] { DailyRewardCalendar::instance->Claim(); });
    AdvanceDay->onClick.AddListener([] { DailyRewardCalendar::instance->AdvanceDay(); });
}

}  // namespace ws::game
