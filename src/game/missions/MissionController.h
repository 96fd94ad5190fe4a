#pragma once
// The mission briefing of the menu: names the mission about to be played, shows the
// gold and the two weapons equipped in the armoury, opens the armoury on either tab,
// goes back, and starts the mission through its loading screen, only a mission the
// player has opened; for another it says what opens it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/weapons/WeaponAbstract.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class MissionController : public Component {
  public:
    MissionController();
    void Start() override;
    void Update() override;

    void RefreshBriefing();
    // Reads the weapon inventory where the armoury keeps it (the remembered storage
    // directory), else from the engine's data directory. Throws when neither has it.
    void LoadFile();
    void OnStart();
    void OnBack();
    void OnWeaponSelectionP();
    void OnWeaponSelectionS();

    Handle<GameObject> missionPanel, loadingPanel, LoadingCont, levelPanel;
    Handle<Text> gold, objective, missionNumber, goldReward;
    // Where a refused start says why.
    Handle<Text> notice;
    std::vector<Handle<GameObject>> primaryWeapon, secondaryWeapon;
    int levelNumber = 0;
    std::string clickSound = "click";
    Handle<GameObject> cam;
    // The armoury panel; its armoury component is opened on one tab or the other.
    Handle<GameObject> weaponStore;
    WeaponAbstract weapons;
    int primaryNumber = 0;
    int secondaryNumber = 0;

  private:
    void PlayClick();
    void OpenArmoury(const char* tab);
};

}  // namespace ws::game
