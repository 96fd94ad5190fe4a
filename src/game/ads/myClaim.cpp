#include "game/ads/myClaim.h"

#include "engine/Ui.h"
#include "services/calendar/DailyRewardCalendar.h"

namespace ws::game {

void myClaim::Start() {
    using services::DailyRewardCalendar;
    claimbtn->onClick.AddListener([] { DailyRewardCalendar::instance->Claim(); });
    // A binding, not a listener: the button then greys while no advertisement is ready.
    AdvanceDay->onClick.AddBinding(*DailyRewardCalendar::instance, "AdvanceDay");
}

}  // namespace ws::game
