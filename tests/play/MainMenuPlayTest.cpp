// The main menu played headless: the first-run settings, the level lists and
// their unlocks, the offers, the level-list glide and the keyboard's way back.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "game/ads/RewardedInApps.h"
#include "game/hunting/LevelController.h"
#include "game/menus/MainMenuUI.h"
#include "game/progress/LevelProgress.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

using game::LevelController;
using game::MainMenuUI;
using game::RewardedInApps;

// Fixture for the menu tests: it adds menu loading, name lookup and offer helpers to HuntingPlay.
// Tests seed the store first, call OpenMenu so that the menu reads those values at its start, then
// press buttons and check the store and the scene's objects.
class MainMenuPlay : public HuntingPlay {
  protected:
    // Loading the scene again stands for a restart: the store keeps its values while the menu is
    // built anew. The one step gives the new scene a frame before anything is checked.
    void OpenMenu() {
        runtime.LoadSceneNow(scenes::kMainMenuScene);
        runtime.Step(kFrame);
    }
    // Both ends are included, so ("level", 1, 4) writes level1 to level4. Call it before OpenMenu,
    // because the menu works out its locks from these flags when it starts.
    void SetDone(const char* prefix, int from, int to) {
        for (int k = from; k <= to; ++k) store().SetInt(prefix + std::to_string(k), 1);
    }
    // This accessor and the two below dereference a static instance, so call them after OpenMenu
    // has loaded the menu scene.
    LevelController& levels() { return *LevelController::instance; }
    MainMenuUI& menu() { return *MainMenuUI::instance; }
    RewardedInApps& offers() { return *RewardedInApps::instance; }
    // Looks among inactive objects too, since the tests ask about locks, panels and buttons that
    // are hidden at that moment.
    GameObject& Object(const std::string& name) {
        GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Presses the one button bound to the operation with that argument.
    bool ClickWith(const std::string& operation, int arg) {
        // Level buttons share one operation name and differ by argument, so both must match. The
        // first match decides: its Press result is returned even when the press was refused.
        for (Button* button : runtime.FindComponents<Button>(true))
            for (const auto& binding : button->onClick.bindings)
                if (binding.operation == operation && binding.arg == OpArg(arg)) return button->Press();
        // A missing binding gives the same false as a refused press, so an ASSERT_TRUE around the
        // call catches both.
        return false;
    }
    // Asks through the button bound to the operation and waits for the reward's grant.
    void WatchFor(const std::string& operation, const std::function<bool()>& granted) {
        // The simulated advertisement must be ready before the button is pressed, because the
        // press is what asks for it.
        sim.MakeReady(services::AdKind::Rewarded);
        // An ASSERT in a helper ends the helper, not the calling test, so the operation name is
        // added to tell which offer failed.
        ASSERT_TRUE(Click(operation)) << operation;
        ASSERT_TRUE(RunUntil(10.0, granted)) << operation;
        // Callers read the popup's texts and buttons right after this returns, so the menu runs on
        // for half a second past the grant.
        Run(0.5);
    }
    // The result popup keeps the offers beneath it from every press until it is closed.
    void ClosePopupIfShown() {
        // Does nothing when no popup is up, so it can follow any offer that ends with the OK
        // button.
        if (Object("RewardedPopup").activeInHierarchy()) Object("okBtn").GetComponent<Button>()->Press();
        ASSERT_FALSE(Object("RewardedPopup").activeInHierarchy());
    }
    // Returns the level number, which is the list index plus one: a blinking image at index 3 is
    // level 4. The result is 0 when no image carries the blink material.
    int BlinkingLevel(const std::vector<Handle<Image>>& images) {
        int found = 0;
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i]->material == levels().BlinkMaterial) {
                // found is still 0 at the first match, so this fails as soon as a second image
                // blinks.
                EXPECT_EQ(found, 0) << "two levels blink";
                found = static_cast<int>(i) + 1;
            }
        return found;
    }
};

// Opens the menu twice on one store: the first start writes the defaults, the second must leave
// them alone.
TEST_F(MainMenuPlay, AFreshInstallWritesTheSettingsOnceAndShowsTheHintsOnlyOnTheFirstVisit) {
    OpenMenu();
    // The fallback passed to each read differs from the expected value, so a key that was not
    // written cannot pass.
    EXPECT_EQ(store().GetInt("Music", 0), 1);
    EXPECT_EQ(store().GetInt("Sound", 0), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("MouseSensitivity", 0.0f), 0.4f);
    EXPECT_EQ(store().GetInt("oncer", 0), -1);
    EXPECT_EQ(store().GetInt("Autofire", 0), 1);
    EXPECT_EQ(store().GetInt("tutorial", 0), 1);
    EXPECT_TRUE(Shown("TutorialHintPanel"));
    EXPECT_TRUE(Shown("TutorialHand"));
    EXPECT_TRUE(menu().autoFireToggle->IsOn());

    // The player's own choice outlives later starts.
    Object("Sensitivity").GetComponent<Slider>()->SetValue(0.8f);
    // Written straight to the store, so it shows its effect at the next start, where the music
    // object must stay hidden.
    store().SetInt("Music", 0);
    OpenMenu();
    EXPECT_FLOAT_EQ(store().GetFloat("MouseSensitivity", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(menu().slider->Value(), 0.8f);
    EXPECT_EQ(store().GetInt("Music", 0), 0);
    EXPECT_FALSE(Shown("TutorialHintPanel"));
    EXPECT_FALSE(Shown("TutorialHand"));
    EXPECT_FALSE(Shown("backGroundMusic"));
}

TEST_F(MainMenuPlay, SoundOffSilencesTheMenuWhileMusicFollowsItsOwnFlag) {
    // The first start leaves oncer at -1. Setting it here makes this a later start, so the
    // first-run defaults do not replace the Sound value of 0.
    store().SetInt("oncer", -1);
    store().SetInt("Sound", 0);
    store().SetInt("Music", 1);
    OpenMenu();
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(menu().soundToggle->IsOn());
    EXPECT_TRUE(Shown("backGroundMusic"));
    // No frame is stepped after this: the toggle must update both the stored flag and the
    // listener's volume within the call.
    Object("soundToggle").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(store().GetInt("Sound", 0), 1);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

// One store state and the menu it must produce. A done level k opens lock k + 1, so count equals
// the size of openLevels, and blinking is count + 1 in each case.
struct RefreshCase {
    const char* name;
    std::vector<int> done;  // classic levels marked done
    int mode2unlock;
    int count;
    int blinking;
    std::vector<int> openLevels;  // levels whose lock is gone
    bool mode2Locked;
};

class LevelRefresh : public MainMenuPlay, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(LevelRefresh, LocksBlinkAndTheUnlockButtonFollowTheDoneFlags) {
    const RefreshCase& c = GetParam();
    // The flags go in before OpenMenu, which is when the refresh under test reads them.
    for (int level : c.done) store().SetInt("level" + std::to_string(level), 1);
    store().SetInt("mode2unlock", c.mode2unlock);
    OpenMenu();
    EXPECT_EQ(levels().NumberOfUnlockedLevels_Classic, c.count);
    EXPECT_EQ(BlinkingLevel(levels().ClassicLevel), c.blinking);
    // Starts at 2 because level 1 has no predecessor to wait for.
    for (int level = 2; level <= game::LastLevel(); ++level) {
        const bool open = std::find(c.openLevels.begin(), c.openLevels.end(), level) != c.openLevels.end();
        // The level list is still closed here, so the lock's own flag is read rather than whether
        // it is visible on screen.
        EXPECT_EQ(Object("ClassicLevelLock" + std::to_string(level)).activeSelf(), !open) << level;
    }
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    for (int level = 1; level <= game::LastLevel(); ++level) {
        // Stars follow a level's own flag while locks follow its predecessor's: with 1 and 3 done,
        // the stars are on 1 and 3 and the open locks are 2 and 4.
        const bool done = std::find(c.done.begin(), c.done.end(), level) != c.done.end();
        EXPECT_EQ(Object("ClassicLevelStar" + std::to_string(level)).activeSelf(), done) << level;
    }
    EXPECT_EQ(levels().Mode2Lock->activeSelf(), c.mode2Locked);
    GameObject& button = levels().UnlockNextClassicLevelButton->gameObject();
    // The button sits on the lock after the blinking level: with three done, level 4 blinks and
    // the button hangs on lock 5. With every level done, count + 2 would be past the last level,
    // hence the other branch.
    if (c.count < game::LastLevel() - 1)
        EXPECT_EQ(button.Parent()->name, "ClassicLevelLock" + std::to_string(c.count + 2));
    else
        EXPECT_EQ(button.Parent()->name, "ClassicLevelLock2") << "no lock left: the button stays";
    EXPECT_FALSE(log.Contains("Exception"));
}

// Both ends are included; from greater than to gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> levels;
    for (int k = from; k <= to; ++k) levels.push_back(k);
    return levels;
}

// The cases sit at the edges of the rules. Three done levels keep the second mode locked, while a
// fourth, or mode2unlock set to 1, opens it. The gap case shows that the blink goes by the number
// of flags: two flags make level 3 blink. The case names become test names, so they hold letters
// and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRefresh,
    ::testing::Values(RefreshCase{"FreshStore", {}, 0, 0, 1, {}, true},
                      RefreshCase{"ThreeDone", {1, 2, 3}, 0, 3, 4, {2, 3, 4}, true},
                      RefreshCase{"ThreeDoneAndMode2Bought", {1, 2, 3}, 1, 3, 4, {2, 3, 4}, false},
                      RefreshCase{"FourDoneOpenTheTimeMode", {1, 2, 3, 4}, 0, 4, 5, {2, 3, 4, 5}, false},
                      RefreshCase{"GapsInTheFlags", {1, 3}, 0, 2, 3, {2, 4}, true},
                      RefreshCase{"EveryLevelDone", Range(1, game::LastLevel()), 0, game::LastLevel() - 1,
                                  game::LastLevel(), Range(2, game::LastLevel()), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuPlay, ALevelOpensOnlyAfterItsPredecessorAndGoesThroughTheLoadingScreen) {
    // With 1 and 3 done, levels 2 and 4 are open. Level 3 is refused although its own flag is set,
    // because level 2 is not done; level 5 is refused because level 4 is not.
    SetDone("level", 1, 1);
    SetDone("level", 3, 3);
    OpenMenu();
    // Called directly instead of through a button, so it is the controller's own check that has to
    // refuse.
    levels().OpenClassicLevel(3);
    levels().OpenClassicLevel(5);
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kMainMenuScene);
    // A refused level must leave no trace: a stored LevelCount would name a level that was not
    // opened.
    EXPECT_FALSE(store().HasKey("LevelCount"));
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    ASSERT_TRUE(ClickWith("OpenClassicLevel", 2));
    runtime.Step(kFrame);
    EXPECT_EQ(store().GetInt("LevelCount", 0), 2);
    EXPECT_EQ(store().GetInt("TimeMode", -1), 0);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kIntermediateLoadingScene);
}

TEST_F(MainMenuPlay, WatchingForTheNextLevelOpensItAndMovesTheBlinkOn) {
    SetDone("level", 1, 4);
    OpenMenu();
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    // The reward marks level 5 itself as done, which is why lock 6 is the one that disappears.
    WatchFor("UnlockNextLockedLevel", [&] { return store().GetInt("level5", 0) == 1; });
    EXPECT_TRUE(log.Contains("LevelController.instance.NumberOfUnlockedLevels_Classic: 4"));
    EXPECT_FALSE(Object("ClassicLevelLock6").activeSelf());
    EXPECT_EQ(BlinkingLevel(levels().ClassicLevel), 6);
    // Five flags are now set, so the button moves to lock 5 + 2 = 7.
    EXPECT_EQ(levels().UnlockNextClassicLevelButton->gameObject().Parent()->name, "ClassicLevelLock7");
}

TEST_F(MainMenuPlay, TheSixThousandGoldPackPaysOnTheSecondWatchAndCountsAcrossStarts) {
    OpenMenu();
    ASSERT_TRUE(Click("OnStore"));
    EXPECT_EQ(TextNamed("Gold1TimesWatchedText").text, "0/2");
    WatchFor("GoldPackage1", [&] { return store().GetInt("Gold1TimesWatched", 0) == 1; });
    // The first of the two watches raises the counter and pays nothing.
    EXPECT_EQ(store().GetInt("gold", 0), 0);
    EXPECT_EQ(TextNamed("Gold1TimesWatchedText").text, "1/2");
    EXPECT_EQ(TextNamed("RewardedPopupText").text,
              "ONLY <color=#ffa800>1</color> AD(S) LEFT TO WATCH TO GET 6000 GOLD");
    EXPECT_EQ(TextNamed("RewardedPopupButtonText").text, "OK");
    EXPECT_TRUE(Shown("watchAgainBtn"));
    EXPECT_FALSE(Shown("okBtn"));

    // The count is kept: the second watch after a restart of the menu pays.
    OpenMenu();
    ASSERT_TRUE(Click("OnStore"));
    EXPECT_EQ(TextNamed("Gold1TimesWatchedText").text, "1/2");
    WatchFor("GoldPackage1", [&] { return store().GetInt("gold", 0) == 6000; });
    // The fallback of -1 tells a counter reset to 0 from a missing key.
    EXPECT_EQ(store().GetInt("Gold1TimesWatched", -1), 0);
    EXPECT_EQ(TextNamed("RewardedPopupText").text, "6000 GOLD REWARD RECIEVED");
    EXPECT_EQ(TextNamed("RewardedPopupButtonText").text, "CLAIM");
    EXPECT_TRUE(Shown("okBtn"));
    EXPECT_FALSE(Shown("watchAgainBtn"));
    ASSERT_TRUE(Click("SetActive"));  // the popup's OK closes it
    EXPECT_FALSE(Shown("RewardedPopup"));
}

TEST_F(MainMenuPlay, TheLargerPacksAndTheUnlockOffersAskForTheirAdvertisementAndRetire) {
    OpenMenu();
    ASSERT_TRUE(Click("OnStore"));
    WatchFor("GoldPackage2", [&] { return store().GetInt("gold", 0) == 15000; });
    EXPECT_EQ(TextNamed("RewardedPopupText").text, "15000 GOLD RECIEVED");
    ClosePopupIfShown();
    // The total adds up: 15000 from the second pack plus 25000 from this one.
    WatchFor("GoldPackage3", [&] { return store().GetInt("gold", 0) == 40000; });
    ClosePopupIfShown();

    WatchFor("UnlockAllLevels", [&] { return store().GetInt("lvlsunlocked", 0) == 1; });
    ClosePopupIfShown();
    // The flag of level 59 is the one that opens level 60.
    EXPECT_EQ(store().GetInt("level59", 0), 1);
    EXPECT_EQ(store().GetInt("mode2unlock", 0), 1);
    EXPECT_FALSE(Shown("Unlocklvlsbtn"));
    EXPECT_FALSE(Object("LevelPanel").activeSelf()) << "shown only for the unlock";
    // Levels alone do not retire the offer for everything, since weapons and advertisements are
    // still to be had.
    EXPECT_TRUE(offers().UnlockAllGameButton->interactable);

    WatchFor("UnlockAllGame", [&] { return store().GetInt("allunlocked", 0) == 1; });
    EXPECT_TRUE(log.Contains("UnlockAllWeapons CALLED"));
    EXPECT_EQ(TextNamed("RewardedPopupText").text, "FULL GAME UNLOCKED");
    EXPECT_FALSE(offers().UnlockAllGameButton->interactable);
    EXPECT_FALSE(Object("UnlockEveryThingCanvas").activeSelf());

    // Retired offers stay retired on the next start.
    OpenMenu();
    EXPECT_FALSE(Object("Unlocklvlsbtn").activeSelf());
    EXPECT_FALSE(offers().UnlockAllLevelsButton->interactable);
    EXPECT_FALSE(Object("UnlockEveryThingCanvas").activeSelf());
    EXPECT_FALSE(log.Contains("Exception"));
}

// Three flags retire the offer together. Two are set before the start and the offer must still
// stand; the third completes the set.
TEST_F(MainMenuPlay, TheEverythingOfferRetiresWhenLevelsWeaponsAndAdsAreAllUnlocked) {
    store().SetInt("lvlsunlocked", 1);
    store().SetInt("carsunlocked", 1);
    OpenMenu();
    EXPECT_TRUE(offers().UnlockAllGameButton->interactable);
    EXPECT_TRUE(Object("UnlockEveryThingCanvas").activeSelf());
    EXPECT_FALSE(Object("UnlockGunsbtn").activeSelf());
    store().SetInt("ADSUNLOCK", 1);
    // Reads the flags again without a new start, so the change shows at once.
    offers().SetButtons();
    EXPECT_FALSE(offers().UnlockAllGameButton->interactable);
    EXPECT_FALSE(Object("UnlockEveryThingCanvas").activeSelf());
}

// ScrollTarget is static and needs no scene. The table takes at least one level from each of the
// twelve groups of five, for instance 12 from 11 to 15; the second argument is the value handed
// back for numbers outside 1 to 60.
TEST(MainMenuScroll, EachFiveLevelsHaveTheirTargetAndOtherNumbersKeepThePreviousOne) {
    const std::pair<int, float> table[] = {
        {1, 0.0f},    {5, 0.0f},    {6, 0.085f}, {12, 0.177f}, {20, 0.266f}, {25, 0.357f}, {30, 0.449f},
        {31, 0.536f}, {40, 0.629f}, {45, 0.72f}, {50, 0.808f}, {55, 0.901f}, {56, 1.0f},   {60, 1.0f}};
    for (const auto& [level, target] : table)
        EXPECT_FLOAT_EQ(MainMenuUI::ScrollTarget(level, 0.5f), target) << level;
    for (int level : {0, -3, 61}) EXPECT_FLOAT_EQ(MainMenuUI::ScrollTarget(level, 0.5f), 0.5f) << level;
}

TEST_F(MainMenuPlay, ModeOneGlidesTheListToTheStoredLevelForASecondAndTheWheelScrollsIt) {
    // This key has no number: it holds the level to glide to and is separate from the done flags
    // such as level12.
    store().SetInt("level", 12);
    OpenMenu();
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    EXPECT_TRUE(menu().doScrolsValue);
    EXPECT_FLOAT_EQ(menu().ClassicScrollValue, 0.177f);
    // A little longer than the one-second glide, so the list has come to rest.
    Run(1.2);
    EXPECT_FALSE(menu().doScrolsValue);
    Scrollbar& bar = *menu().ClassicScroll;
    EXPECT_NEAR(bar.value, 0.177f, 0.01f);
    // Twelve columns, four in view: the offset is a third of a column past the first.
    EXPECT_FALSE(Shown("ClassicLevel1"));
    EXPECT_TRUE(Shown("ClassicLevel11"));

    // A positive wheel step lowers the bar by 0.09 a unit, so -20 would add 1.8; the bar must stop
    // at 1.
    runtime.Input().FeedAxis("Mouse ScrollWheel", -20.0f);
    runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(bar.value, 1.0f);
    EXPECT_TRUE(Shown("ClassicLevel60"));
    // At the far end the last four columns show, levels 41 to 60, so level 40 is just out of view.
    EXPECT_FALSE(Shown("ClassicLevel40"));
    runtime.Input().FeedAxis("Mouse ScrollWheel", 1.0f);
    runtime.Step(kFrame);
    EXPECT_NEAR(bar.value, 1.0f - 0.09f, 1e-5f);
}

TEST_F(MainMenuPlay, ModeTwoWithNoStoredLevelKeepsTheTargetAndTheShopTogglesTheView) {
    OpenMenu();
    // A value that no level group uses, so finding it unchanged after OnMode2 proves that the
    // target was kept.
    menu().TimeScrollValue = 0.3f;
    ASSERT_TRUE(Click("OnPlay"));
    EXPECT_TRUE(levels().Mode2Lock->activeInHierarchy());
    WatchFor("showMode2Ad", [&] { return store().GetInt("mode2unlock", 0) == 1; });
    EXPECT_FALSE(levels().Mode2Lock->activeSelf());
    ASSERT_TRUE(Click("OnMode2"));
    EXPECT_FLOAT_EQ(menu().TimeScrollValue, 0.3f);
    EXPECT_EQ(store().GetInt("TimeMode", -1), 1);
    EXPECT_TRUE(Shown("TimeLevels"));
    EXPECT_FALSE(Shown("ClassicLevels"));

    ASSERT_TRUE(Click("OnBackLevels"));
    ASSERT_TRUE(Click("OnBackModes"));
    EXPECT_TRUE(Shown("shopPanel"));
    ASSERT_TRUE(Click("OnBackGunshop"));
    EXPECT_EQ(menu().canvas->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(RenderSettings().fogDensity, 0.02f);
    EXPECT_FALSE(menu().MainCamera->orthographic);
    EXPECT_TRUE(Shown("MainMenuElephantPlane"));
    EXPECT_TRUE(Shown("MainPanel1"));
}

TEST_F(MainMenuPlay, EscapeGoesBackOnEveryPanelAndAsksBeforeQuittingFromTheMainPanel) {
    OpenMenu();
    // The key is released again within the helper, so that each call counts as a new press.
    auto escape = [&] {
        runtime.Input().FeedKeyDown("Escape");
        runtime.Step(kFrame);
        runtime.Input().FeedKeyUp("Escape");
        runtime.Step(kFrame);
        // A timed interstitial on the way back is watched out first.
        RunUntil(0.1, [] { return false; });
    };
    Run(2.5);  // the cross promotion's close button shows after two seconds
    escape();
    EXPECT_FALSE(Shown("CrossPromotionPanel"));
    ASSERT_TRUE(Click("SetActive"));  // the first-visit hint
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    escape();
    EXPECT_TRUE(Shown("ModesSelectionPanel"));
    EXPECT_FALSE(Shown("LevelPanel"));
    escape();
    EXPECT_TRUE(Shown("shopPanel"));
    escape();
    EXPECT_TRUE(Shown("MainPanel1"));
    escape();
    EXPECT_TRUE(Shown("quitPanel"));
    EXPECT_FALSE(Shown("MainPanel1"));
    // Escape on the quit question means no and returns to the main panel, so the question has to
    // be raised once more before Yes can be pressed.
    escape();
    EXPECT_FALSE(Shown("quitPanel"));
    EXPECT_TRUE(Shown("MainPanel1"));
    escape();
    ASSERT_TRUE(Click("OnYesQuit"));
    EXPECT_TRUE(runtime.Application().quitRequested);
}

TEST_F(MainMenuPlay, AFailedLevelLeadsBackToAWorkingMenu) {
    OpenMenu();
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    ASSERT_TRUE(ClickWith("OpenClassicLevel", 1));
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kHuntingScene; }));
    ASSERT_TRUE(RunUntil(6.0, [&] { return ArmedAndCounting(); }));
    // Reports the player's death through the store, so the level fails without waiting for an
    // animal to attack.
    store().SetInt("PlayerKill", 1);
    ASSERT_TRUE(RunUntil(10.0, [&] { return Shown("losePanel"); }));
    ASSERT_TRUE(Click("OnMainMenu"));
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
    runtime.Step(kFrame);
    // The menu must run at normal speed whatever the hunt and its lose panel did to the clock.
    EXPECT_EQ(runtime.Clock().timeScale, 1.0);
    // A lost level sets no done flag, so lock 2 stays in place while level 1 can be opened again.
    EXPECT_EQ(store().GetInt("level1", 0), 0);
    EXPECT_TRUE(Object("ClassicLevelLock2").activeSelf());
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    ASSERT_TRUE(ClickWith("OpenClassicLevel", 1));
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kIntermediateLoadingScene);
}

TEST_F(MainMenuPlay, AClearedLevelOpensTheNextOneInTheMenu) {
    OpenMenu();
    ASSERT_TRUE(Click("OnPlay"));
    ASSERT_TRUE(Click("OnMode1"));
    ASSERT_TRUE(ClickWith("OpenClassicLevel", 1));
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kHuntingScene; }));
    ASSERT_TRUE(RunUntil(6.0, [&] { return ArmedAndCounting(); }));
    // Read after the level is armed, so that the stored total belongs to this level.
    CountKills(store().GetInt("TotalEnemies", 0));
    ASSERT_TRUE(RunUntil(8.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("level1", 0), 1);
    // The press itself is the condition: it is tried again until the button accepts it.
    ASSERT_TRUE(RunUntil(5.0, [&] { return Click("OnWinNext"); }));
    ASSERT_TRUE(RunUntil(10.0, [&] {
        // The scene index is the same for level 1 and level 2, so LevelCount is what shows that
        // the next level has arrived.
        return runtime.ActiveSceneIndex() == scenes::kHuntingScene && store().GetInt("LevelCount", 0) == 2 &&
               ArmedAndCounting();
    }));
    ASSERT_TRUE(RunUntil(5.0, [&] { return Click("OnPause"); }));
    ASSERT_TRUE(RunUntil(2.0, [&] { return Click("OnMainMenu"); }));
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
    runtime.Step(kFrame);
    EXPECT_FALSE(Object("ClassicLevelLock2").activeSelf());
    // Level 2 was left from the pause menu without a win, so one flag is set and level 2 blinks.
    EXPECT_EQ(BlinkingLevel(levels().ClassicLevel), 2);
}

}  // namespace
}  // namespace ws::play
