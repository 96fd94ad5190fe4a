#pragma once
// The menu's way into the missions and back from them. Its button opens the
// briefing on the mission the saved number names when that one is open; a number
// outside the missions, or one not open yet (the hunting levels share it), becomes
// the first open mission not yet won, and the briefing says why. When a mission
// has just sent the player back through the start screen, the menu opens where the
// player left off: the next mission's briefing after "next", the same briefing with
// the missing stars said after a refused chapter gate, the mission again at once
// after a restart.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class ProgressStore;
class Text;
}  // namespace ws

namespace ws::game {

class MissionController;

class MissionRoute : public Component {
  public:
    MissionRoute();
    void Start() override;

    void OnMissions();
    // The arrows of the briefing: the mission before, and the one after once it is open.
    void OnPreviousMission();
    void OnNextMission();
    // Whether the player may play the mission: the first, or the one after a won
    // mission whose chapter gate (if any) is passed.
    static bool IsOpen(const ProgressStore& store, int mission);
    // The mission the briefing opens on: "LevelCount" when it names an open mission,
    // else the first open mission not yet won (the last open one when all open are won).
    static int MissionToOpen(const ProgressStore& store);
    // What opens a closed mission: "Win mission 1 first." or the chapter's missing stars.
    static std::string WhyClosed(const ProgressStore& store, int mission);
    // The message for a refused gate after `missionWon`, empty when the gate is passed.
    static std::string GateMessage(const ProgressStore& store, int missionWon);

    Handle<MissionController> briefing;
    Handle<GameObject> missionPanel;
    Handle<Text> notice;
    // The stars earned so far in the mission shown.
    Handle<Text> stars;

  private:
    void Open(const std::string& message);
};

}  // namespace ws::game
