#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/MenuPlaceholder.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "game/progress/ServiceKeys.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::scenes {

namespace {

// The daily reward: claim today's prize, or watch an advertisement to move on a day.
void BuildCalendar(Runtime& runtime, GameObject& canvas) {
    GameObject& box =
        ui::MakePanel(runtime, canvas, "DailyRewardPanel", {0.02f, 0.3f, 0.24f, 0.7f}, Color{0, 0, 0, 0.35f});
    auto& calendar = box.AddComponent<services::DailyRewardCalendar>();
    calendar.storeKeys = game::CalendarKeys();
    ui::MakeText(runtime, box, "DailyRewardTitle", {0.0f, 0.82f, 1.0f, 0.98f}, "DAILY REWARD", 22);
    calendar.dayText = &ui::MakeText(runtime, box, "CalendarDayText", {0.0f, 0.66f, 1.0f, 0.8f}, "", 20);
    calendar.prizeText = &ui::MakeText(runtime, box, "CalendarPrizeText", {0.0f, 0.5f, 1.0f, 0.64f}, "", 20);
    calendar.claimButton = &ui::MakeButton(runtime, box, "ClaimButton", {0.1f, 0.28f, 0.9f, 0.46f}, "CLAIM",
                                           calendar, "Claim");
    ui::MakeButton(runtime, box, "AdvanceDayButton", {0.1f, 0.05f, 0.9f, 0.23f}, "NEXT DAY (AD)", calendar,
                   "AdvanceDay");
}

// The fortune wheel: one free turn, more for a rewarded advertisement.
void BuildWheel(Runtime& runtime, GameObject& canvas) {
    GameObject& box =
        ui::MakePanel(runtime, canvas, "FortuneWheelPanel", {0.76f, 0.3f, 0.98f, 0.7f}, Color{0, 0, 0, 0.35f});
    auto& wheel = box.AddComponent<services::FortuneWheel>();
    wheel.storeKeys = game::WheelKeys();
    ui::MakeText(runtime, box, "FortuneWheelTitle", {0.0f, 0.82f, 1.0f, 0.98f}, "FORTUNE WHEEL", 22);
    wheel.resultText = &ui::MakeText(runtime, box, "WheelResultText", {0.0f, 0.55f, 1.0f, 0.78f}, "", 20);
    wheel.freeTurnButton = &ui::MakeButton(runtime, box, "FreeTurnButton", {0.1f, 0.28f, 0.9f, 0.46f},
                                           "FREE SPIN", wheel, "FreeTurn");
    ui::MakeButton(runtime, box, "WatchAdToSpinButton", {0.1f, 0.05f, 0.9f, 0.23f}, "SPIN (AD)", wheel,
                   "WatchAdToSpin");
}

}  // namespace

void BuildMainMenuScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    GameObject& menuObject = runtime.CreateObject("MainMenu");
    game::MenuPlaceholder& menu = menuObject.AddComponent<game::MenuPlaceholder>();

    GameObject& canvas = ui::MakeCanvas(runtime, "MainMenuCanvas", 0);
    ui::MakePanel(runtime, canvas, "Background", ui::kFull, Color{0.12f, 0.16f, 0.1f, 1.0f});
    ui::MakeText(runtime, canvas, "Title", {0.2f, 0.72f, 0.8f, 0.9f}, "WILD SCOPE", 64);
    ui::MakeButton(runtime, canvas, "PlayButton", {0.4f, 0.52f, 0.6f, 0.64f}, "PLAY", menu, "PLAY");

    ui::MakeButton(runtime, canvas, "PreviousLevelButton", {0.3f, 0.36f, 0.38f, 0.46f}, "<", menu,
                   "PreviousLevelChoice");
    menu.chosenText =
        &ui::MakeText(runtime, canvas, "ChosenLevelText", {0.4f, 0.36f, 0.6f, 0.46f}, "Level 1", 30);
    ui::MakeButton(runtime, canvas, "NextLevelButton", {0.62f, 0.36f, 0.7f, 0.46f}, ">", menu,
                   "NextLevelChoice");
    ui::MakeButton(runtime, canvas, "PlayChosenButton", {0.4f, 0.24f, 0.6f, 0.33f}, "PLAY LEVEL", menu,
                   "PlayChosen");

    ui::MakeButton(runtime, canvas, "ClassicModeButton", {0.3f, 0.1f, 0.48f, 0.19f}, "CLASSIC", menu,
                   "SetTimeMode", 0);
    ui::MakeButton(runtime, canvas, "TimeModeButton", {0.52f, 0.1f, 0.7f, 0.19f}, "TIME MODE", menu,
                   "SetTimeMode", 1);
    menu.modeText =
        &ui::MakeText(runtime, canvas, "ModeText", {0.4f, 0.02f, 0.6f, 0.09f}, "Classic mode", 22);

    BuildCalendar(runtime, canvas);
    BuildWheel(runtime, canvas);
}

}  // namespace ws::scenes
