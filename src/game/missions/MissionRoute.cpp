/*
 * Works out from the stored stars which missions are open and brings the briefing up on one of
 * them. IsOpen is the base rule, which MissionToOpen and WhyClosed build on; GateMessage serves
 * both as the gate's test and as its text. The menu button, the arrows and the return from a
 * mission lead to Open, which writes the mission it settles on to LevelCount before refreshing the
 * briefing, because MissionController reads the number from there.
 */
#include "game/missions/MissionRoute.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/missions/GameController.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

MissionRoute::MissionRoute() {
    Bind("OnMissions", &MissionRoute::OnMissions);
    Bind("OnPreviousMission", &MissionRoute::OnPreviousMission);
    Bind("OnNextMission", &MissionRoute::OnNextMission);
}

bool MissionRoute::IsOpen(const ProgressStore& store, int mission) {
    // Answered without the store, so an empty one still has a mission to play.
    if (mission == missions::kFirstMission) return true;
    if (!missions::IsMission(mission)) return false;
    // A first star stored as 1 counts as the win. Mission 4 needs that star of mission 3 and an
    // empty message from the gate after mission 3.
    return store.GetInt(keys::MissionStar(mission - 1, 1), 0) == 1 && GateMessage(store, mission - 1).empty();
}

int MissionRoute::MissionToOpen(const ProgressStore& store) {
    const int saved = store.GetInt(keys::LevelCount, 0);
    if (IsOpen(store, saved)) return saved;
    // Stops at the lowest mission not won. With 1 to 3 won it returns 4, or 3 when the gate after
    // 3 refuses; the result cannot drop to 0, since mission 1 is open.
    for (int mission = missions::kFirstMission; mission <= missions::LastMission(); ++mission) {
        if (store.GetInt(keys::MissionStar(mission, 1), 0) == 1) continue;
        // Behind a chapter gate: the last mission before it, to collect the stars.
        return IsOpen(store, mission) ? mission : mission - 1;
    }
    // Reached when all missions are won; steps back past any mission whose gate still refuses.
    int last = missions::LastMission();
    while (last > missions::kFirstMission && !IsOpen(store, last)) --last;
    return last;
}

std::string MissionRoute::WhyClosed(const ProgressStore& store, int mission) {
    if (IsOpen(store, mission) || !missions::IsMission(mission)) return {};
    // Names the earliest mission not won, not the one just before: with 1 won and 2 not, asking
    // about 5 gives "Win mission 2 first."
    for (int earlier = missions::kFirstMission; earlier < mission; ++earlier)
        if (store.GetInt(keys::MissionStar(earlier, 1), 0) != 1)
            return "Win mission " + std::to_string(earlier) + " first.";
    return GateMessage(store, mission - 1);
}

std::string MissionRoute::GateMessage(const ProgressStore& store, int missionWon) {
    const std::optional<missions::ChapterGate> gate = missions::GateAfter(missionWon);
    if (!gate) return {};
    int total = 0;
    for (int mission = gate->first; mission <= gate->last; ++mission)
        for (int star = 1; star <= 3; ++star) total += store.GetInt(keys::MissionStar(mission, star), 0);
    // Reaching the number is enough: with 10 needed, 10 passes and 9 gets the message.
    if (total >= gate->needed) return {};
    return "The next chapter needs " + std::to_string(gate->needed) + " stars from missions " +
           std::to_string(gate->first) + " to " + std::to_string(gate->last) + ". You have " +
           std::to_string(total) + ": replay a mission for the rest.";
}

void MissionRoute::Start() {
    const GameController::MenuReturn back = GameController::menuReturn;
    // Cleared before it is acted on, so the next start of the menu does not repeat the same
    // return.
    GameController::menuReturn = GameController::MenuReturn::None;
    ProgressStore& store = Store();
    switch (back) {
        case GameController::MenuReturn::Briefing:
            Open("");
            break;
        case GameController::MenuReturn::GateRefused:
            Open(GateMessage(store, store.GetInt(keys::LevelCount, 0)));
            break;
        case GameController::MenuReturn::AllDone:
            Open("Every mission is won. Replay any of them for more stars.");
            break;
        case GameController::MenuReturn::Replay:
            Open("");
            // Comes after Open, which has settled LevelCount on an open mission; OnStart reads and
            // checks that number.
            if (MissionController* shown = briefing.TryGet()) shown->OnStart();
            break;
        case GameController::MenuReturn::None:
        case GameController::MenuReturn::Menu:
            break;
    }
}

void MissionRoute::OnMissions() {
    Open("");
}

void MissionRoute::OnPreviousMission() {
    ProgressStore& store = Store();
    const int shown = store.GetInt(keys::LevelCount, 0);
    if (shown > missions::kFirstMission) store.SetInt(keys::LevelCount, shown - 1);
    Open("");
}

void MissionRoute::OnNextMission() {
    ProgressStore& store = Store();
    const int shown = store.GetInt(keys::LevelCount, 0);
    if (shown >= missions::LastMission()) return;
    if (IsOpen(store, shown + 1)) {
        store.SetInt(keys::LevelCount, shown + 1);
        Open("");
        return;
    }
    // LevelCount is left alone, so the briefing stays on the mission shown. A refusing gate's
    // message takes precedence over the plain "Win mission" line.
    const std::string gate = GateMessage(store, shown);
    Open(gate.empty() ? "Win mission " + std::to_string(shown) + " to open the next one." : gate);
}

void MissionRoute::Open(const std::string& message) {
    ProgressStore& store = Store();
    // Kept before the store is overwritten, so the notice can still name the mission asked for.
    const int asked = store.GetInt(keys::LevelCount, 0);
    const int mission = MissionToOpen(store);
    store.SetInt(keys::LevelCount, mission);
    std::string said = message;
    // A caller's message wins, and a number outside the catalogue is replaced without a word.
    // Asked for 5 with only 1 won, the briefing shows 2 and says "Mission 5 is not open yet. Win
    // mission 2 first."
    if (said.empty() && missions::IsMission(asked) && asked != mission)
        said = "Mission " + std::to_string(asked) + " is not open yet. " + WhyClosed(store, asked);
    missionPanel->SetActive(true);
    if (Text* shown = notice.TryGet()) {
        shown->text = said;
        shown->gameObject().SetActive(!said.empty());
    }
    if (Text* earned = stars.TryGet()) {
        int count = 0;
        for (int star = 1; star <= 3; ++star)
            count += store.GetInt(keys::MissionStar(mission, star), 0) == 1 ? 1 : 0;
        earned->text = "STARS " + std::to_string(count) + " / 3";
    }
    briefing->RefreshBriefing();
}

}  // namespace ws::game
