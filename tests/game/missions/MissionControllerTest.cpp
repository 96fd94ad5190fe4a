// The mission briefing: its texts, the equipped weapons it reads from the inventory
// where the armoury keeps it, and its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionLoading.h"
#include "game/missions/MissionTables.h"
#include "game/weapons/WeaponInventory.h"
#include "game/weapons/WeaponsFixture.h"

namespace ws::game {
namespace {

namespace fs = std::filesystem;

// Builds a briefing panel with its labels, weapon models and neighbouring panels. A test then
// writes an inventory file and the store keys, calls RefreshBriefing or one of the button
// handlers, and reads the result back from the labels and the active flags.
class Briefing : public testing::WeaponsFixture {
  protected:
    Briefing() {
        GameObject& panel = runtime.CreateObject("missionPanel");
        briefing = &panel.AddComponent<MissionController>();
        briefing->missionPanel = &panel;
        // The labels start with recognisable scene texts, so a test can tell a label the refresh
        // left alone from one it wrote.
        briefing->missionNumber = &Label(panel, "missionNumber", "scene mission");
        briefing->objective = &Label(panel, "objective", "scene objective");
        briefing->goldReward = &Label(panel, "goldReward", "scene reward");
        briefing->gold = &Label(panel, "gold", "");
        // Models are numbered from 1 but stored from 0: Rifle5 sits at index 4. Tests compare
        // against both numberings.
        for (int i = 1; i <= 7; ++i) briefing->primaryWeapon.emplace_back(&Model(panel, "Rifle", i));
        for (int i = 1; i <= 6; ++i) briefing->secondaryWeapon.emplace_back(&Model(panel, "Shotgun", i));
        briefing->levelPanel = &runtime.CreateObject("levelPanel");
        // The level and loading panels and the loader start hidden, so finding one active later
        // shows that a button handler turned it on.
        briefing->levelPanel->SetActive(false);
        briefing->loadingPanel = &runtime.CreateObject("loadingPanel");
        briefing->loadingPanel->SetActive(false);
        GameObject& loader = runtime.CreateObject("LoadingCont");
        loader.AddComponent<MissionLoading>();
        loader.SetActive(false);
        briefing->LoadingCont = &loader;
        store().SetInt("FirstXML", 1);
    }
    Text& Label(GameObject& parent, const std::string& name, const std::string& text) {
        Text& label = runtime.CreateObject(name, &parent).AddComponent<Text>();
        label.text = text;
        return label;
    }
    // Starts hidden, so a model found active was switched on by the refresh.
    GameObject& Model(GameObject& parent, const std::string& kind, int n) {
        GameObject& model = runtime.CreateObject(kind + std::to_string(n), &parent);
        model.SetActive(false);
        return model;
    }
    // An inventory with the given rifles (1-based) flagged equipped, written to the directory.
    static void WriteInventory(const fs::path& directory, std::initializer_list<int> rifles, int shotgun) {
        // Starts from the built-in inventory and clears its equipped flags first, so that just the
        // weapons passed in are equipped.
        WeaponAbstract inventory = WeaponInventory::BuiltIn();
        for (Weapons& rifle : inventory.weapons.rifleWeapons) rifle.equiped = false;
        for (Weapons& gun : inventory.weapons.shotWeapons) gun.equiped = false;
        // Weapon numbers count from 1. Passing 0 wraps to a huge index, and at() throws for that
        // as it does for a number past the end of the list.
        for (int rifle : rifles)
            inventory.weapons.rifleWeapons.at(static_cast<std::size_t>(rifle - 1)).equiped = true;
        inventory.weapons.shotWeapons.at(static_cast<std::size_t>(shotgun - 1)).equiped = true;
        // The target may be a subdirectory that does not exist yet, as in the storage test, and
        // has to be there before the file is written.
        fs::create_directories(directory);
        WeaponInventory::WriteFile(directory / "Weapons.xml", inventory);
    }
    // Gives the 1-based number of the single active model, 0 when none is active and -1 when
    // several are. Once at -1 it stays there, since a further active model finds a value other
    // than 0.
    int ShownModel(const std::vector<Handle<GameObject>>& models) const {
        int shown = 0;
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) shown = shown == 0 ? static_cast<int>(i) + 1 : -1;
        return shown;
    }

    MissionController* briefing = nullptr;
};

TEST_F(Briefing, NamesTheMissionWithTheTargetAndRewardItPlaysBy) {
    struct Case {
        int levelCount;
        const char* number;
        const char* objective;
        const char* reward;
    };
    // The last two cases lie just outside the catalogue, one past its end and one before its
    // start. The refresh must leave the three scene texts as they are.
    const Case cases[] = {{1, "Mission 1", "Kill 2 poachers", "150 cash + 5 gold"},
                          {4, "Mission 4", "Kill 3 poachers", "170 cash + 12 gold"},
                          {5, "Mission 5", "Kill 4 poachers and beasts", "200 cash + 14 gold"},
                          {12, "Mission 12", "Kill 7 poachers and beasts", "270 cash + 26 gold"},
                          {30, "Mission 30", "Kill 16 poachers and beasts", "500 cash + 70 gold"},
                          {missions::LastMission() + 1, "scene mission", "scene objective", "scene reward"},
                          {0, "scene mission", "scene objective", "scene reward"}};
    // The refresh throws before it writes the texts when it finds no inventory, so even a test
    // about texts needs one.
    WriteInventory(data.path(), {1}, 1);
    for (const Case& c : cases) {
        // The labels are reset for each case; otherwise the out-of-range cases would find the
        // texts of mission 30 and not the scene's.
        briefing->missionNumber->text = "scene mission";
        briefing->objective->text = "scene objective";
        briefing->goldReward->text = "scene reward";
        store().SetInt("LevelCount", c.levelCount);
        store().SetInt("gold", 1234);
        briefing->RefreshBriefing();
        EXPECT_EQ(briefing->missionNumber->text, c.number) << c.levelCount;
        EXPECT_EQ(briefing->objective->text, c.objective) << c.levelCount;
        EXPECT_EQ(briefing->goldReward->text, c.reward) << c.levelCount;
        EXPECT_EQ(briefing->gold->text, "1234") << c.levelCount;
        // The level number follows the store even for a number that names no mission.
        EXPECT_EQ(briefing->levelNumber, c.levelCount);
    }
    // The gold follows the store every frame.
    store().SetInt("gold", 99);
    // No refresh is called here, so the new amount can reach the label only through the running
    // frames.
    Frames(2);
    EXPECT_EQ(briefing->gold->text, "99");
}

TEST_F(Briefing, ShowsTheLastEquippedWeaponOfEachList) {
    // Rifles 2 and 5 are both equipped and the later one wins: primaryNumber is the index 4 and
    // the visible model is number 5. Shotgun 4 likewise gives index 3.
    WriteInventory(data.path(), {2, 5}, 4);
    store().SetInt("LevelCount", 3);
    briefing->RefreshBriefing();
    EXPECT_EQ(briefing->primaryNumber, 4);
    EXPECT_EQ(briefing->secondaryNumber, 3);
    EXPECT_EQ(ShownModel(briefing->primaryWeapon), 5);
    EXPECT_EQ(ShownModel(briefing->secondaryWeapon), 4);
    // Equipped again elsewhere: the refresh shows the new one alone.
    WriteInventory(data.path(), {1}, 2);
    briefing->RefreshBriefing();
    // If rifle 5 had stayed visible beside rifle 1, ShownModel would give -1, so this also checks
    // that the old model is hidden.
    EXPECT_EQ(ShownModel(briefing->primaryWeapon), 1);
    EXPECT_EQ(ShownModel(briefing->secondaryWeapon), 2);
}

TEST_F(Briefing, ReadsTheInventoryWhereTheArmouryKeepsItBeforeTheDataDirectory) {
    // A phone remembers the storage directory the probe chose; a desktop always uses its data directory.
    runtime.Application().isDeviceBuild = true;
    const fs::path storage = data.path() / "storage";
    // The two files equip different rifles, so the visible model tells which file was read: 3 for
    // the storage directory, 6 for the data directory.
    WriteInventory(storage, {3}, 1);
    WriteInventory(data.path(), {6}, 1);
    store().SetString("persistent", storage.string());
    briefing->RefreshBriefing();
    EXPECT_EQ(ShownModel(briefing->primaryWeapon), 3);
    // Without a file in the storage directory the data directory's is read.
    fs::remove(storage / "Weapons.xml");
    briefing->RefreshBriefing();
    EXPECT_EQ(ShownModel(briefing->primaryWeapon), 6);
}

TEST_F(Briefing, NoInventoryEndsTheRefreshBeforeTheTextsButTheButtonsWork) {
    // This test has written no inventory, so neither the named directory nor the data directory
    // holds one.
    store().SetString("persistent", (data.path() / "gone").string());
    store().SetInt("LevelCount", 1);
    EXPECT_THROW(briefing->RefreshBriefing(), std::runtime_error);
    EXPECT_EQ(briefing->missionNumber->text, "scene mission");
    // A damaged file is no inventory either.
    testing::WriteAll(data.path() / "Weapons.xml", "<WeaponStore><Weapons>");
    store().SetString("persistent", data.path().string());
    EXPECT_ANY_THROW(briefing->RefreshBriefing());
    EXPECT_EQ(briefing->missionNumber->text, "scene mission");

    briefing->OnBack();
    EXPECT_TRUE(briefing->levelPanel->activeSelf());
    EXPECT_FALSE(briefing->missionPanel->activeSelf());
}

TEST_F(Briefing, StartShowsTheLoadingScreenWhichLoadsTheMissionScene) {
    WriteInventory(data.path(), {1}, 1);
    store().SetInt("LevelCount", 1);
    briefing->OnStart();
    EXPECT_FALSE(briefing->missionPanel->activeSelf());
    EXPECT_TRUE(briefing->loadingPanel->activeSelf());
    EXPECT_TRUE(briefing->LoadingCont->activeSelf());
    // The scene is registered after the start was pressed but before the wait ends, which is soon
    // enough because the load comes later.
    runtime.RegisterScene(4, [](Runtime& r) { r.CreateObject("MissionSceneBuilt"); });
    // Real time: a frozen game still leaves.
    Time::SetTimeScale(0.0f);
    // Four seconds at 60 frames a second are 240 frames. After 235 the scene must not have
    // changed; ten more make 245, just past the mark.
    Frames(235);  // four seconds, less five frames
    EXPECT_NE(runtime.ActiveSceneIndex(), 4);
    Frames(10);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 4);
}

TEST_F(Briefing, StartRefusesAMissionNotOpenAndSaysWhatOpensIt) {
    WriteInventory(data.path(), {1}, 1);
    Text& notice = runtime.CreateObject("Notice").AddComponent<Text>();
    briefing->notice = &notice;
    struct Case {
        int mission;
        int won;  // missions 1..won carry their first star
        const char* said;
    };
    // With no stars mission 3 points back to mission 1, and with mission 1 won it points to
    // mission 2. In the last case missions 1 to 11 have a first star each, but the gate counts
    // missions 1 to 10, so the player has 10 of the 22 needed.
    const Case cases[] = {{3, 0, "Mission 3 is not open yet. Win mission 1 first."},
                          {3, 1, "Mission 3 is not open yet. Win mission 2 first."},
                          {12, 11,
                           "Mission 12 is not open yet. The next chapter needs 22 stars from missions 1 "
                           "to 10. You have 10: replay a mission for the rest."}};
    for (const Case& c : cases) {
        // Writes a 0 as well as a 1 for each mission, so stars from the case before do not linger.
        for (int mission = 1; mission <= missions::LastMission(); ++mission)
            store().SetInt("L" + std::to_string(mission) + "S1", mission <= c.won ? 1 : 0);
        store().SetInt("LevelCount", c.mission);
        // The panel is made visible again first, so the check after the start speaks for this case
        // alone.
        briefing->missionPanel->SetActive(true);
        briefing->OnStart();
        EXPECT_TRUE(briefing->missionPanel->activeSelf()) << c.mission;
        EXPECT_FALSE(briefing->LoadingCont->activeSelf()) << c.mission;
        EXPECT_EQ(notice.text, c.said) << c.mission;
    }
}

}  // namespace
}  // namespace ws::game
