/*
 * Switches the shop between its armoury and store screens and clears away what lies beneath it.
 * OnEnable returns to the armoury and notes in putAway_ each object it hides, and OnDisable shows
 * those again. The WeaponStore key decides whether Proceed returns to the briefing or hands over
 * to the menu.
 */
#include "game/weapons/WeaponShop.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/menus/MainMenuUI.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/ScreenParts.h"

namespace ws::game {

using namespace screen;

WeaponShop::WeaponShop() {
    Bind("OnArmouryTab", &WeaponShop::OnArmouryTab);
    Bind("OnStoreTab", &WeaponShop::OnStoreTab);
    Bind("OnProceed", &WeaponShop::OnProceed);
}

void WeaponShop::OnEnable() {
    // Whichever screen was up when the shop was left, it comes back on its first one.
    ShowArmouryTab();
    putAway_.clear();
    PutAway(covered);
    if (OpenedFromBriefing()) PutAway(coveredFromBriefing);
}

// Only objects that are active now are noted, so one that was already hidden stays hidden when the
// shop closes.
void WeaponShop::PutAway(const std::vector<Handle<GameObject>>& objects) {
    for (const Handle<GameObject>& under : objects)
        if (GameObject* live = under.TryGet(); live && live->activeSelf()) {
            live->SetActive(false);
            putAway_.push_back(under);
        }
}

void WeaponShop::OnDisable() {
    if (IsDestroyRequested()) return;
    for (const Handle<GameObject>& under : putAway_)
        if (GameObject* live = under.TryGet(); live && !live->IsDestroyRequested()) live->SetActive(true);
    putAway_.clear();
}

void WeaponShop::ShowArmouryTab() {
    Show(armouryScreen, true);
    Show(storeScreen, false);
    Show(armouryTabLook, true);
    Show(storeTabLook, false);
}

void WeaponShop::OnArmouryTab() {
    Play(cam, clickSound);
    ShowArmouryTab();
}

void WeaponShop::OnStoreTab() {
    Play(cam, clickSound);
    Show(armouryScreen, false);
    Show(storeScreen, true);
    // The store opens on its list, even if the upgrade screen was up when it was last left.
    Show(storeList, true);
    Show(upgradeScreen, false);
    Show(armouryTabLook, false);
    Show(storeTabLook, true);
}

bool WeaponShop::OpenedFromBriefing() const {
    // Both halves matter: ReturnToBriefing uses missionSelection without checking it again.
    return Store().GetInt(keys::WeaponStore, 0) == 1 && missionSelection.TryGet() != nullptr;
}

void WeaponShop::ReturnToBriefing() {
    // Cleared so the next opening is not taken for one from the briefing.
    Store().SetInt(keys::WeaponStore, 0);
    Show(shopPanel, false);
    Show(missionSelection, true);
    // The briefing shows what was equipped here.
    missionSelection->SendMessage("RefreshBriefing");
}

void WeaponShop::OnProceed() {
    if (OpenedFromBriefing()) return ReturnToBriefing();
    if (MainMenuUI* live = menu.TryGet()) live->OnProceedWeaponSelection();
}

}  // namespace ws::game
