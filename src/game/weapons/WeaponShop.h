#pragma once
// The menu's weapon shop: a frame holding the armoury and, behind a second tab, the
// rifle and sniper store with its upgrade screen. It opens on the armoury, and its
// tabs show which screen is up. Proceed goes on to the hunting modes, or back to the
// mission briefing when the shop was opened from there. The model stages show
// through gaps in the shop's frame, so what stands under the shop is put away while
// the shop is up and back when it goes.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class MainMenuUI;

class WeaponShop : public Component {
  public:
    WeaponShop();
    void OnEnable() override;
    void OnDisable() override;

    void OnArmouryTab();
    void OnStoreTab();
    void OnProceed();

    Handle<GameObject> shopPanel;
    Handle<GameObject> armouryScreen, storeScreen;
    // Inside the store's screen: its list and its upgrade screen.
    Handle<GameObject> storeList, upgradeScreen;
    // The tabs' selected look.
    Handle<GameObject> armouryTabLook, storeTabLook;
    Handle<GameObject> missionSelection;
    // What may stand under the shop (the first visit's hints), and what may when the
    // briefing opens it (the main panels, which the menu's own way in puts away itself).
    std::vector<Handle<GameObject>> covered, coveredFromBriefing;
    Handle<MainMenuUI> menu;
    std::string clickSound = "click";
    Handle<GameObject> cam;

  private:
    bool OpenedFromBriefing() const;
    void ReturnToBriefing();
    void ShowArmouryTab();
    void PutAway(const std::vector<Handle<GameObject>>& objects);
    std::vector<Handle<GameObject>> putAway_;
};

}  // namespace ws::game
