/*
 * Checks that showing a rewarded advertisement with a given reward code runs the grant belonging
 * to that code and that codes without a grant change nothing in the store. Both suites build the
 * same owners: the main menu scene, which also supplies the ad manager, and a small hunting level
 * beside it. A test then sets the static reward code, shows the advertisement, waits for its
 * closing log line and looks at the store, the log or the scene objects. The store starts with
 * known level flags, so the expected numbers in the table follow from what the fixture wrote.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/RewardedInApps.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/LevelController.h"
#include "game/menus/MainMenuUI.h"
#include "game/progress/ServiceKeys.h"
#include "game/weapons/WeaponData.h"
#include "scenes/Scenes.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::game {
namespace {

using services::AdKind;
using services::DailyRewardCalendar;
using services::FortuneWheel;

// Every grant owner in one scene: the main menu's screens, the calendar, the
// wheel, and a hunting level controller whose level was just cleared (it is
// kept from running its own level logic; only its grants are wanted here).
class RewardTableFixture : public testing::AdsFixture {
  protected:
    // Call this first in a test, since both suites take AdsManager::Instance straight after it.
    // The data directory has to be set before the menu wakes the armoury, which keeps its
    // inventory there.
    void BuildOwners() {
        // The armoury keeps its inventory in the data directory.
        runtime.Application().dataDirectory = dataDirectory.path;
        BuildMenu();
        BuildHuntingLevel();
        // Six frames at 60 a second, so that the new objects are stepped before a grant is asked
        // of them.
        RunFor(0.1);
        WeaponData::instance->OnRifle2();
    }
    void BuildHuntingLevel() {
        // Level 4 is the one being played, which is why code 2 must set "level4" and move
        // LevelCount on to 5.
        Store().SetInt("LevelCount", 4);
        runtime.Instantiate([&](GameObject& root) {
            root.name = "HuntingLevel";
            auto& level = root.AddComponent<GameplayControl>();
            // Makes a named child of the level's root and returns a handle to it, ready for a
            // component or for use as a plain panel.
            auto object = [&](const char* name) {
                return Handle<GameObject>(runtime.CreateObject(name, &root));
            };
            HuntingSceneObjects objects;
            objects.panels.Get2xRewardButton = Handle<Button>(object("Get2xReward")->AddComponent<Button>());
            objects.panels.SkipLevelButton = Handle<Button>(object("SkipLevel")->AddComponent<Button>());
            objects.panels.totalGoldText = Handle<Text>(object("TotalGold")->AddComponent<Text>());
            objects.hud.GameplayCanvas = Handle<Canvas>(object("GameplayCanvas")->AddComponent<Canvas>());
            objects.panels.DoubleRewardRecievedPanel = object("DoubleRewardRecievedPanel");
            // Starts hidden so that codes 3 and 21 can prove their grant by finding it active.
            objects.panels.DoubleRewardRecievedPanel->SetActive(false);
            objects.panels.losePanel = object("losePanel");
            objects.panels.loadingPanel = object("loadingPanel");
            objects.panels.winPanel = object("winPanel");
            objects.world.All_Animals = object("All_Animals");
            objects.world.bgMusic = object("bgMusic");
            level.Attach(objects);
            // The gold of the cleared level; code 3 pays this amount once into an empty purse,
            // hence the 250 its row expects.
            level.goldAssign = 250;
        });
        // Disabling the component leaves the static instance in place, so the grants and the
        // checks still reach it.
        GameplayControl::instance->SetEnabled(false);
    }
    // The real main menu, with three classic and two time levels done.
    void BuildMenu() {
        // Written before the scene loads, so the menu counts 3 classic and 2 time levels. Codes 11
        // and 12 then open the next ones, "level4" and "TimeLevel3".
        for (int k = 1; k <= 3; ++k) Store().SetInt("level" + std::to_string(k), 1);
        for (int k = 1; k <= 2; ++k) Store().SetInt("TimeLevel" + std::to_string(k), 1);
        scenes::RegisterAllScenes(runtime);
        runtime.LoadSceneNow(scenes::kMainMenuScene);
        mode2LockObject = LevelController::instance->Mode2Lock;
        freeTurnButton = FortuneWheel::instance->freeTurnButton;
        // The armoury wakes when the shop is first shown.
        GameObject& shop = *MainMenuUI::instance->shopPanel;
        shop.SetActive(true);
        shop.SetActive(false);
        // The rifle on show for code 13. Weapon numbers count from 1, so number 2 is the entry at
        // index 1 of rifleWeapons.
        WeaponData::instance->weaponType = 1;
        WeaponData::instance->weaponNumber = 2;
    }

  public:
    // A fresh directory for each test, so a bought weapon saved by one row cannot reach the next.
    // mkdtemp rewrites the X's in place, which is why the pattern is a local array and not a
    // pointer to a literal. As a member of the derived fixture it is removed before the base's
    // runtime is destroyed.
    struct TemporaryDirectory {
        TemporaryDirectory() {
            char pattern[] = "/tmp/ws-reward-XXXXXX";
            path = ::mkdtemp(pattern);
        }
        ~TemporaryDirectory() { std::filesystem::remove_all(path); }
        std::string path;
    } dataDirectory;
    // Taken while the menu is built and public because the checks in kRows are free lambdas, not
    // members of the fixture.
    Handle<GameObject> mode2LockObject;
    Handle<Button> freeTurnButton;
};

// One reward code and what must be true after its advertisement has closed. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct RewardRow {
    int code;
    const char* name;
    std::function<void(RewardTableFixture&, ProgressStore&, const LogCapture&)> check;
};

// The expectation is not fatal: with the popup hidden the test fails, but the text is still
// returned and compared.
std::string PopupText() {
    RewardedInApps& offers = *RewardedInApps::instance;
    EXPECT_TRUE(offers.RewardedPopup->activeSelf());
    return offers.RewardedPopupText->text;
}

// Codes 16 to 20 have no row here; CodesWithoutARowTest samples both ends of that gap. A new grant
// needs a row and, if its code is listed there, its removal from that list.
const RewardRow kRows[] = {
    {1, "FreeGold",
     [](auto&, ProgressStore& s, auto&) {
         EXPECT_EQ(s.GetInt("gold", 0), 2000);
         EXPECT_EQ(PopupText(), "2000 GOLD REWARD RECIEVED");
     }},
    {2, "SkipLevel",
     [](auto&, ProgressStore& s, auto&) {
         EXPECT_FALSE(GameplayControl::instance->Panels().SkipLevelButton->interactable);
         EXPECT_EQ(s.GetInt("level4", 0), 1);
         EXPECT_EQ(s.GetInt("LevelCount", 0), 5);
     }},
    {3, "DoubleGold",
     [](auto&, ProgressStore& s, auto&) {
         EXPECT_FALSE(GameplayControl::instance->Panels().Get2xRewardButton->interactable);
         EXPECT_TRUE(GameplayControl::instance->Panels().DoubleRewardRecievedPanel->activeSelf());
         EXPECT_EQ(s.GetInt("gold", 0), 250);
     }},
    {4, "Gold2000", [](auto&, ProgressStore& s, auto&) { EXPECT_EQ(s.GetInt("gold", 0), 2000); }},
    {5, "GoldPackageFirstWatch",
     [](auto&, ProgressStore& s, auto&) {
         // The first of two watchings: it is counted and one is left, so no gold is paid yet.
         EXPECT_EQ(s.GetInt("Gold1TimesWatched", 0), 1);
         EXPECT_EQ(s.GetInt("gold", 0), 0);
         EXPECT_EQ(PopupText(), "ONLY <color=#ffa800>1</color> AD(S) LEFT TO WATCH TO GET 6000 GOLD");
     }},
    {6, "Gold15000",
     [](auto&, ProgressStore& s, auto&) {
         EXPECT_EQ(s.GetInt("gold", 0), 15000);
         EXPECT_EQ(PopupText(), "15000 GOLD RECIEVED");
     }},
    {7, "Gold25000", [](auto&, ProgressStore& s, auto&) { EXPECT_EQ(s.GetInt("gold", 0), 25000); }},
    {8, "UnlockAllLevels",
     [](RewardTableFixture& f, ProgressStore& s, auto&) {
         // One lock per level after the first: the last flag written opens level 60.
         EXPECT_EQ(s.GetInt("level59", 0), 1);
         EXPECT_EQ(s.GetInt("TimeLevel59", 0), 1);
         EXPECT_EQ(s.GetInt("lvlsunlocked", 0), 1);
         EXPECT_EQ(s.GetInt("mode2unlock", 0), 1);
         EXPECT_FALSE(f.mode2LockObject->activeSelf());
     }},
    {9, "UnlockAllGuns",
     [](auto&, auto&, const LogCapture& log) {
         EXPECT_TRUE(log.Contains("UnlockAllWeapons CALLED"));
         for (const Weapons& rifle : WeaponData::instance->weapons.weapons.rifleWeapons)
             EXPECT_TRUE(rifle.buy);
     }},
    {10, "UnlockAllGame",
     [](auto&, ProgressStore& s, const LogCapture& log) {
         EXPECT_TRUE(log.Contains("UnlockAllWeapons CALLED"));
         EXPECT_EQ(s.GetInt("level1", 0), 1);
         // Unlike code 8, this grant leaves the second mode's key unwritten.
         EXPECT_FALSE(s.HasKey("mode2unlock"));
     }},
    {11, "NextClassicLevel",
     [](auto&, ProgressStore& s, const LogCapture& log) {
         EXPECT_TRUE(log.Contains("LevelController.instance.NumberOfUnlockedLevels_Classic: 3"));
         EXPECT_EQ(s.GetInt("level4", 0), 1);
     }},
    {12, "NextTimeLevel",
     [](auto&, ProgressStore& s, const LogCapture& log) {
         EXPECT_TRUE(log.Contains("LevelController.instance.NumberOfUnlockedLevels_Time: 2"));
         EXPECT_EQ(s.GetInt("TimeLevel3", 0), 1);
     }},
    {13, "UnlockShownGun",
     [](auto&, auto&, auto&) {
         const Weapons& shown = WeaponData::instance->weapons.weapons.rifleWeapons.at(1);
         EXPECT_TRUE(shown.buy);
         EXPECT_EQ(shown.price, 0);
     }},
    {14, "CalendarDay", [](auto&, ProgressStore& s, auto&) { EXPECT_EQ(s.GetInt("CalendarDay", 1), 2); }},
    {15, "WheelSpin",
     [](RewardTableFixture& f, ProgressStore& s, auto&) {
         EXPECT_EQ(s.GetInt("firstSpin", 0), 1);
         EXPECT_FALSE(f.freeTurnButton->interactable);
         EXPECT_TRUE(FortuneWheel::instance->IsSpinning());
     }},
    {21, "BonusPanel",
     [](auto&, ProgressStore& s, auto&) {
         // 650 in all: the 250 assigned to the level and the bonus of 200 taken twice.
         EXPECT_EQ(s.GetInt("gold", 0), 250 + 2 * 200);  // no multiplier panel: twice
         EXPECT_TRUE(GameplayControl::instance->Panels().DoubleRewardRecievedPanel->activeSelf());
     }},
    {22, "Mode2",
     [](RewardTableFixture& f, ProgressStore& s, auto&) {
         EXPECT_EQ(s.GetInt("mode2unlock", 0), 1);
         EXPECT_FALSE(f.mode2LockObject->activeSelf());
     }},
};

class RewardTableTest : public RewardTableFixture, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(RewardTableTest, EarnedRewardCallsTheGrantOfItsCode) {
    const RewardRow& row = GetParam();
    BuildOwners();
    AdsManager& manager = *AdsManager::Instance;
    sim.MakeReady(AdKind::Rewarded);
    // Set before the showing, because the code is read from this static and not passed to
    // ShowRewardedAd.
    AdsManager::rewardType = row.code;
    manager.ShowRewardedAd();
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    row.check(*this, Store(), log);
}

INSTANTIATE_TEST_SUITE_P(Codes, RewardTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::to_string(info.param.code) + info.param.name; });

class CodesWithoutARowTest : public RewardTableFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CodesWithoutARowTest, GrantNothing) {
    BuildOwners();
    AdsManager& manager = *AdsManager::Instance;
    sim.MakeReady(AdKind::Rewarded);
    // Lets writes still pending from the set-up land before the store is copied, so they are not
    // taken for a grant.
    RunFor(0.1);
    // The whole store is compared as text, so a change to any key fails the test, not only one to
    // gold or level flags.
    const std::string before = Store().DumpJson();
    AdsManager::rewardType = GetParam();
    manager.ShowRewardedAd();
    ASSERT_TRUE(RunUntilLogged(7.0, "The reward ad closed."));
    EXPECT_EQ(Store().DumpJson(), before);
    EXPECT_FALSE(log.Contains("Exception"));
}

// Zero and a negative, both ends of the gap between 15 and 21, the first code after 22 and one far
// beyond.
INSTANTIATE_TEST_SUITE_P(Codes, CodesWithoutARowTest, ::testing::Values(0, -1, 16, 20, 23, 99));

}  // namespace
}  // namespace ws::game
