/*
 * Fills and drives the briefing panel from the progress store and the weapon inventory.
 * RefreshBriefing loads the inventory first, then shows the equipped models, the gold and the
 * orders and pay of the mission saved under LevelCount; Start runs it, and MissionRoute runs it
 * again whenever it opens the briefing. OnStart reads the saved number anew and asks MissionRoute
 * whether that mission is open before it switches to the loading panel. Both weapon buttons go
 * through OpenArmoury and differ in the tab they name.
 */
#include "game/missions/MissionController.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/missions/MissionRoute.h"
#include "game/missions/MissionTables.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponFile.h"
#include "game/weapons/WeaponInventory.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

// The last equipped record's place in its list, or 0 when none is.
int EquippedIndex(const std::vector<Weapons>& list) {
    const int index = WeaponInventory::LastEquipped(list);
    return index < 0 ? 0 : index;
}

// Only the equipped weapon's model stands on the briefing.
void ShowOnly(const std::vector<Handle<GameObject>>& models, int index, const char* list) {
    // An index past the list is logged and the models keep their state: with 3 models, index 2
    // shows the third and index 3 stops here. An empty list stops here even for index 0.
    if (index >= static_cast<int>(models.size())) {
        Log::Error(std::string("The briefing has no ") + list + " model for weapon " + std::to_string(index));
        return;
    }
    // An entry whose handle yields no object is skipped but keeps its place, so the index still
    // matches the weapon's position in its list.
    for (std::size_t i = 0; i < models.size(); ++i)
        if (GameObject* model = models[i].TryGet()) model->SetActive(static_cast<int>(i) == index);
}

}  // namespace

MissionController::MissionController() {
    Bind("RefreshBriefing", &MissionController::RefreshBriefing);
    Bind("LoadFile", &MissionController::LoadFile);
    Bind("OnStart", &MissionController::OnStart);
    Bind("OnBack", &MissionController::OnBack);
    Bind("OnWeaponSelectionP", &MissionController::OnWeaponSelectionP);
    Bind("OnWeaponSelectionS", &MissionController::OnWeaponSelectionS);
}

void MissionController::Start() {
    RefreshBriefing();
}

void MissionController::Update() {
    // Rewritten each frame, so gold spent or earned while the panel is up shows without a refresh.
    if (Text* shown = gold.TryGet()) shown->text = std::to_string(Store().GetInt(keys::Gold, 0));
}

void MissionController::LoadFile() {
    ProgressStore& store = Store();
    const std::optional<fs::path> remembered = WeaponFile::RememberedPath(store);
    // The remembered file wins even when the data directory holds one too, because that is where
    // the armoury keeps its changes.
    if (remembered && fs::exists(*remembered)) {
        weapons = WeaponInventory::ReadFile(*remembered);
        return;
    }
    const std::string engineDirectory = Application::PersistentDataPath();
    if (!engineDirectory.empty()) {
        const fs::path file = fs::path(engineDirectory) / WeaponInventory::kFileName;
        if (fs::exists(file)) {
            weapons = WeaponInventory::ReadFile(file);
            return;
        }
    }
    // A run that keeps no directory holds its inventory in memory; the level reads the same.
    if (!remembered) {
        weapons = WeaponFile::ReadForLevel(store);
        return;
    }
    // Reached only when a path is remembered but neither place has the file; the case of no
    // remembered path has returned above, so reading `remembered` here is valid.
    throw std::runtime_error("Weapons.xml is neither in " + remembered->parent_path().string() +
                             " nor in the data directory");
}

void MissionController::RefreshBriefing() {
    // Must come first: both equipped indices below are taken from the inventory it fills.
    LoadFile();
    primaryNumber = EquippedIndex(weapons.weapons.rifleWeapons);
    secondaryNumber = EquippedIndex(weapons.weapons.shotWeapons);
    ShowOnly(primaryWeapon, primaryNumber, "rifle");
    ShowOnly(secondaryWeapon, secondaryNumber, "shotgun");
    cam = Runtime::Current().FindWithTag("MainCamera");
    ProgressStore& store = Store();
    if (Text* shown = gold.TryGet()) shown->text = std::to_string(store.GetInt(keys::Gold, 0));
    levelNumber = store.GetInt(keys::LevelCount, 0);
    // A number with no catalogue row, such as the default 0, leaves the mission's texts as they
    // were; the weapons and gold are already up to date by now.
    if (!missions::IsMission(levelNumber)) return;
    missionNumber->text = "Mission " + std::to_string(levelNumber);
    // Every mission's own orders and pay, mission 1's too: what the mission asks and pays.
    if (Text* orders = objective.TryGet()) orders->text = missions::BriefingObjective(levelNumber);
    if (Text* pay = goldReward.TryGet()) pay->text = missions::BriefingReward(levelNumber);
}

// Uses the camera found by the last RefreshBriefing; without a camera or an AudioSource on it the
// click is dropped silently.
void MissionController::PlayClick() {
    if (GameObject* camera = cam.TryGet())
        if (auto* source = camera->GetComponent<AudioSource>()) source->PlayOneShot(clickSound);
}

void MissionController::OnStart() {
    PlayClick();
    // Read from the store, not from levelNumber, which holds the value of the last refresh.
    const int mission = Store().GetInt(keys::LevelCount, 0);
    if (!MissionRoute::IsOpen(Store(), mission)) {
        const std::string why = "Mission " + std::to_string(mission) + " is not open yet. " +
                                MissionRoute::WhyClosed(Store(), mission);
        Log::Info(why);
        if (Text* said = notice.TryGet()) {
            said->text = why;
            said->gameObject().SetActive(true);
        }
        // The briefing stays up, with the reason in its notice, and no loading panel is shown.
        return;
    }
    missionPanel->SetActive(false);
    loadingPanel->SetActive(true);
    LoadingCont->SetActive(true);
}

void MissionController::OnBack() {
    PlayClick();
    levelPanel->SetActive(true);
    missionPanel->SetActive(false);
}

// `tab` is the name of an armoury operation to invoke, not a label, so it must match a name the
// armoury answers to. The refresh is invoked before it, so the tab opens on current data.
void MissionController::OpenArmoury(const char* tab) {
    Store().SetInt(keys::WeaponStore, 1);
    missionPanel->SetActive(false);
    weaponStore->SetActive(true);
    WeaponData* armoury = weaponStore->GetComponentInChildren<WeaponData>(true);
    if (!armoury) throw std::runtime_error("the armoury panel carries no armoury");
    armoury->GetOperations().Invoke("RefreshArmoury");
    armoury->GetOperations().Invoke(tab);
}

void MissionController::OnWeaponSelectionP() {
    OpenArmoury("OnPrimaryWeapons");
}

void MissionController::OnWeaponSelectionS() {
    OpenArmoury("OnSecondaryWeapons");
}

}  // namespace ws::game
