// The main menu's way into the missions: the MISSIONS button, the briefing panel with
// the equipped weapons, and the briefing's own loading screen towards the mission scene.
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/MenuBackKey.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/MissionRoute.h"
#include "game/missions/MissionTables.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponInventory.h"
#include "game/weapons/WeaponShop.h"
#include "scenes/MainMenuParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes::menu {

namespace {

// Fully opaque, because the briefing and its loading screen cover the whole canvas and the menu
// behind would otherwise show through.
constexpr Color kBriefingColor{0.05f, 0.07f, 0.04f, 1.0f};
constexpr Color kBoxColor{0, 0, 0, 0.45f};
constexpr Color kGoldColor{0.95f, 0.72f, 0.2f, 1.0f};

// One model per weapon of the list, in inventory order, inside the button that opens its tab.
std::vector<Handle<GameObject>> WeaponModels(Runtime& runtime, GameObject& slot, const std::string& prefix,
                                             const std::vector<game::Weapons>& list) {
    std::vector<Handle<GameObject>> models;
    int index = 0;
    for (const game::Weapons& weapon : list) {
        // The object names count from 1 while the returned vector counts from 0: "PrimaryWeapon1"
        // is models[0], made from list[0].
        GameObject& model = ui::MakeNode(runtime, slot, prefix + std::to_string(++index), ui::kFull);
        Text& name =
            ui::MakeText(runtime, model, "WeaponName", {0.05f, 0.35f, 0.95f, 0.75f}, weapon.Name, 26);
        name.color = kGoldColor;
        ui::MakeText(runtime, model, "WeaponType", {0.05f, 0.08f, 0.95f, 0.35f}, weapon.Type, 18);
        // The models of a slot all fill the same area, so they start hidden, and showing one means
        // switching on just that entry.
        model.SetActive(false);
        models.emplace_back(&model);
    }
    return models;
}

}  // namespace

// Reads the menu's main panels, shop panel and armoury while it builds, so those fields must be
// set before the call. The briefing component handles what happens on the panel itself, while the
// route handles opening it and stepping between missions; the two share the panel and the notice
// line.
void BuildMissionRoute(Runtime& runtime, GameObject& canvas, game::MainMenuUI& menu, GameObject& menuObject) {
    GameObject& panel = ui::MakePanel(runtime, canvas, "missionPanel", ui::kFull, kBriefingColor, false);
    auto& briefing = panel.AddComponent<game::MissionController>();
    briefing.missionPanel = &panel;
    briefing.levelPanel = menu.MainPanel1;

    ui::MakeText(runtime, panel, "BriefingTitle", {0.3f, 0.8f, 0.7f, 0.88f}, "MISSION BRIEFING", 30).color =
        kGoldColor;
    // The briefing keeps a pointer to each text whose content changes. The captions around them
    // are fixed, so nothing holds on to those.
    briefing.missionNumber =
        &ui::MakeText(runtime, panel, "missionNumber", {0.3f, 0.7f, 0.7f, 0.8f}, "Mission", 48);
    GameObject& orders = ui::MakePanel(runtime, panel, "OrdersBox", {0.08f, 0.5f, 0.5f, 0.68f}, kBoxColor);
    ui::MakeText(runtime, orders, "ObjectiveLabel", {0.03f, 0.6f, 0.97f, 0.95f}, "OBJECTIVE", 18);
    briefing.objective = &ui::MakeText(runtime, orders, "objective", {0.03f, 0.05f, 0.97f, 0.6f},
                                       "Clear the poachers' camp", 26);
    GameObject& pay = ui::MakePanel(runtime, panel, "RewardBox", {0.52f, 0.5f, 0.72f, 0.68f}, kBoxColor);
    ui::MakeText(runtime, pay, "RewardLabel", {0.03f, 0.6f, 0.97f, 0.95f}, "REWARD", 18);
    briefing.goldReward = &ui::MakeText(runtime, pay, "goldReward", {0.03f, 0.05f, 0.97f, 0.6f}, "", 24);
    briefing.goldReward->color = kGoldColor;
    GameObject& purse = ui::MakePanel(runtime, panel, "GoldBox", {0.74f, 0.5f, 0.92f, 0.68f}, kBoxColor);
    ui::MakeText(runtime, purse, "GoldLabel", {0.03f, 0.6f, 0.97f, 0.95f}, "YOUR GOLD", 18);
    briefing.gold = &ui::MakeText(runtime, purse, "gold", {0.03f, 0.05f, 0.97f, 0.6f}, "0", 30);

    // The two weapons carried in: a click opens the armoury on that weapon's tab.
    const game::WeaponAbstract builtIn = game::WeaponInventory::BuiltIn();
    ui::MakeText(runtime, panel, "PrimaryLabel", {0.08f, 0.42f, 0.45f, 0.47f}, "PRIMARY (CHANGE)", 18);
    Button& primary = ui::MakeButton(runtime, panel, "PrimaryWeaponButton", {0.08f, 0.24f, 0.45f, 0.42f}, "",
                                     briefing, "OnWeaponSelectionP");
    // One entry per built-in rifle, in that list's order, so a weapon's index there also picks its
    // model. The secondary slot does the same with the shot weapons.
    briefing.primaryWeapon =
        WeaponModels(runtime, primary.gameObject(), "PrimaryWeapon", builtIn.weapons.rifleWeapons);
    ui::MakeText(runtime, panel, "SecondaryLabel", {0.55f, 0.42f, 0.92f, 0.47f}, "SECONDARY (CHANGE)", 18);
    Button& secondary = ui::MakeButton(runtime, panel, "SecondaryWeaponButton", {0.55f, 0.24f, 0.92f, 0.42f},
                                       "", briefing, "OnWeaponSelectionS");
    briefing.secondaryWeapon =
        WeaponModels(runtime, secondary.gameObject(), "SecondaryWeapon", builtIn.weapons.shotWeapons);

    Text& notice = ui::MakeText(runtime, panel, "MissionNotice", {0.1f, 0.16f, 0.9f, 0.23f}, "", 22);
    notice.color = Color{1.0f, 0.55f, 0.35f, 1.0f};
    // Hidden while there is nothing to tell. Both the briefing and the route get this same text
    // further down, so a message from one replaces the other's.
    notice.gameObject().SetActive(false);
    Button& back = ui::MakeButton(runtime, panel, "MissionBackButton", {0.02f, 0.79f, 0.14f, 0.88f}, "BACK",
                                  briefing, "OnBack");
    ui::MakeButton(runtime, panel, "MissionStartButton", {0.38f, 0.04f, 0.62f, 0.14f}, "START", briefing,
                   "OnStart");

    // A sibling of the briefing panel under the canvas, not its child, so it can stay visible when
    // the briefing is switched off.
    GameObject& loading = ui::MakePanel(runtime, canvas, "loadingPanel", ui::kFull, kBriefingColor, false);
    ui::MakeText(runtime, loading, "MissionLoadingText", {0.3f, 0.45f, 0.7f, 0.6f}, "LOADING MISSION...", 40);
    briefing.loadingPanel = &loading;
    GameObject& loader = runtime.CreateObject("LoadingCont");
    loader.AddComponent<game::MissionLoading>().targetScene = kMissionScene;
    // Left inactive with its target scene already filled in, so the briefing only has to switch it
    // on through LoadingCont.
    loader.SetActive(false);
    briefing.LoadingCont = &loader;

    // The armoury opened from here comes back here, showing what was equipped there.
    if (auto* armoury = static_cast<game::WeaponData*>(menu.weaponStore.TryGet())) {
        // Skipped when the menu holds no armoury, and the briefing then has no weapon store to
        // open. The cast above is unchecked, so menu.weaponStore must never hold anything but a
        // WeaponData.
        armoury->missionSelection = &panel;
        briefing.weaponStore = menu.shopPanel;
        // Found by name, so renaming that button in the weapon screens would silently drop this
        // link. The click is bound to the armoury's OnBack, which now knows the briefing panel
        // from missionSelection.
        if (GameObject* shopBack = menu.shopPanel->FindChild("OnBackGunshopButton"))
            shopBack->GetComponent<Button>()->onClick.AddBinding(*armoury, "OnBack");
        // So do the store's back and the shop's proceed.
        if (auto* store = menu.shopPanel->GetComponentInChildren<game::WeaponController>(true))
            store->missionSelection = &panel;
        // Each of the shop's screens holds its own missionSelection, so a new screen that leads
        // back here needs the panel set on it too. One that is absent is passed over.
        if (auto* shop = menu.shopPanel->GetComponent<game::WeaponShop>()) shop->missionSelection = &panel;
    }

    // Sits on the menu object rather than on the panel, so it does not depend on the briefing
    // being open; it is what opens it.
    auto& route = menuObject.AddComponent<game::MissionRoute>();
    route.briefing = &briefing;
    route.missionPanel = &panel;
    route.notice = &notice;
    briefing.notice = &notice;
    route.stars = &ui::MakeText(runtime, panel, "MissionStars", {0.82f, 0.7f, 0.98f, 0.8f}, "", 24);
    route.stars->color = kGoldColor;
    // The arrows call the route, not the briefing, unlike BACK and START. They stand on either
    // side of the mission number, which spans 0.3 to 0.7.
    ui::MakeButton(runtime, panel, "PreviousMissionButton", {0.2f, 0.71f, 0.27f, 0.79f}, "<", route,
                   "OnPreviousMission");
    ui::MakeButton(runtime, panel, "NextMissionButton", {0.73f, 0.71f, 0.8f, 0.79f}, ">", route,
                   "OnNextMission");
    // The one button here placed outside the briefing, on the menu's own panel, so MainPanel2 must
    // exist by now.
    Button& missions = ui::MakeButton(runtime, *menu.MainPanel2, "MissionsButton",
                                      {0.45f, 0.83f, 0.95f, 0.96f}, "MISSIONS", route, "OnMissions");
    missions.gameObject().GetComponent<Image>()->color = Color{0.45f, 0.12f, 0.08f, 0.95f};

    // Pairs the panel with its BACK button, so the key can do what a click would. It goes in front
    // of the entries already there, so a search from the start meets the briefing first. Without a
    // MenuBackKey on the menu object at this moment nothing is joined, which is why that component
    // has to be added earlier.
    if (auto* backKey = menuObject.GetComponent<game::MenuBackKey>())
        backKey->entries.insert(backKey->entries.begin(), {Handle<GameObject>(panel), Handle<Button>(&back)});
}

}  // namespace ws::scenes::menu
