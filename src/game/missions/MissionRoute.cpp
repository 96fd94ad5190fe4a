/*
 * Chooses the mission the briefing shows and reopens the briefing when the menu starts after a
 * mission. The missions button, the arrows and the return cases in Start all go through Open,
 * which settles the mission number, writes the texts and has MissionController refresh. The stored
 * LevelCount is the shared selection: the arrows change it before Open reads it back. Stars in the
 * store, summed against the chapter gates, decide whether the next arrow may advance.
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
    if (mission == missions::kFirstMission) return true;
    if (!missions::IsMission(mission)) return false;
    // Mission 11, for example, needs the first star of mission 10 and also 22 stars summed over
    // missions 1 to 10.
    return store.GetInt(keys::MissionStar(mission - 1, 1), 0) == 1 && GateMessage(store, mission - 1).empty();
}

int MissionRoute::MissionToOpen(const ProgressStore& store) {
    const int saved = store.GetInt(keys::LevelCount, 0);
    if (missions::IsMission(saved)) return saved;
    // With a saved number of 0 and missions 1 to 3 won, this returns 4.
    for (int mission = missions::kFirstMission; mission <= missions::kLastMission; ++mission)
        if (store.GetInt(keys::MissionStar(mission, 1), 0) != 1) return mission;
    return missions::kLastMission;
}

std::string MissionRoute::GateMessage(const ProgressStore& store, int missionWon) {
    const std::optional<missions::ChapterGate> gate = missions::GateAfter(missionWon);
    // No gate gives the same empty string as a passed one, so callers need only test for empty.
    if (!gate) return {};
    int total = 0;
    // Two stars in each of missions 1 to 10 make 20, which is short of 22, so the message is
    // returned. Stars never stored count as 0.
    for (int mission = gate->first; mission <= gate->last; ++mission)
        for (int star = 1; star <= 3; ++star) total += store.GetInt(keys::MissionStar(mission, star), 0);
    if (total >= gate->needed) return {};
    return "The next chapter needs " + std::to_string(gate->needed) + " stars from missions " +
           std::to_string(gate->first) + " to " + std::to_string(gate->last) + ". You have " +
           std::to_string(total) + ": replay a mission for the rest.";
}

void MissionRoute::Start() {
    const GameController::MenuReturn back = GameController::menuReturn;
    // The static value outlives the scene change, so it is cleared at once; otherwise a later
    // start of the menu would repeat the same return.
    GameController::menuReturn = GameController::MenuReturn::None;
    ProgressStore& store = Store();
    switch (back) {
        case GameController::MenuReturn::Briefing:
            Open("");
            break;
        case GameController::MenuReturn::GateRefused:
            // Relies on LevelCount still naming the mission just won, since the gate is looked up
            // from that number.
            Open(GateMessage(store, store.GetInt(keys::LevelCount, 0)));
            break;
        case GameController::MenuReturn::AllDone:
            Open("Every mission is won. Replay any of them for more stars.");
            break;
        case GameController::MenuReturn::Replay:
            // Open comes before OnStart: it settles LevelCount and refreshes the briefing, and
            // OnStart then swaps the panel it showed for the loading screen.
            Open("");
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
    // On the last mission the arrow does nothing, and the notice stays as it was.
    if (shown >= missions::kLastMission) return;
    if (IsOpen(store, shown + 1)) {
        store.SetInt(keys::LevelCount, shown + 1);
        Open("");
        return;
    }
    const std::string gate = GateMessage(store, shown);
    // The gate text takes precedence: on mission 10, too few stars are reported even when the
    // mission itself is not yet won.
    Open(gate.empty() ? "Win mission " + std::to_string(shown) + " to open the next one." : gate);
}

void MissionRoute::Open(const std::string& message) {
    ProgressStore& store = Store();
    // Written back so that RefreshBriefing, which reads the same key, shows the mission described
    // here.
    store.SetInt(keys::LevelCount, MissionToOpen(store));
    missionPanel->SetActive(true);
    if (Text* shown = notice.TryGet()) {
        shown->text = message;
        shown->gameObject().SetActive(!message.empty());
    }
    // The briefing names mission 1's orders itself; the others come from the mission tables.
    MissionController& shown = *briefing;
    const int mission = store.GetInt(keys::LevelCount, 0);
    if (Text* objective = shown.objective.TryGet())
        objective->text =
            "Kill " + std::to_string(missions::KillTarget(mission)) + " poachers and their beasts";
    if (Text* reward = shown.goldReward.TryGet())
        reward->text = std::to_string(missions::MissionReward(mission).gold);
    if (Text* earned = stars.TryGet()) {
        int count = 0;
        for (int star = 1; star <= 3; ++star)
            count += store.GetInt(keys::MissionStar(mission, star), 0) == 1 ? 1 : 0;
        earned->text = "STARS " + std::to_string(count) + " / 3";
    }
    // Kept last because for mission 1 it replaces the objective and reward written above.
    shown.RefreshBriefing();
}

}  // namespace ws::game
