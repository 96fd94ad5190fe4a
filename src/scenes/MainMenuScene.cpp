// Scene 1: the main menu. The decorative world sits behind the main panel; the
// other panels cover it. Every button calls the operation it is named after.
#include <string>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/ClosePanel.h"
#include "game/ads/DealyCross.h"
#include "game/ads/LargeBannerCanvas.h"
#include "game/ads/RewardedInApps.h"
#include "game/ads/RewarderAds.h"
#include "game/ads/SmallBannerCanvas.h"
#include "game/ads/StaticTime.h"
#include "game/ads/TimeCounter.h"
#include "game/ads/UTMCrossPromotionManager.h"
#include "game/ads/UTMManager.h"
#include "game/ads/VideoTime.h"
#include "game/ads/myClaim.h"
#include "game/hunting/LevelController.h"
#include "game/menus/FirstTimeDisable.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/MainUIController.h"
#include "game/menus/MenuBackKey.h"
#include "game/menus/ModeHandler.h"
#include "game/menus/UpdateCash.h"
#include "game/menus/UpdateGold.h"
#include "game/presentation/ScreenResolution.h"
#include "game/progress/ServiceKeys.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponShop.h"
#include "scenes/DesktopSettingsPanel.h"
#include "scenes/FinalShotSettings.h"
#include "scenes/MainMenuParts.h"
#include "scenes/MarksmanParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponScreens.h"
#include "services/calendar/DailyRewardCalendar.h"
#include "services/wheel/FortuneWheel.h"

namespace ws::scenes {

namespace {

using game::MainMenuUI;
using ui::Box;

constexpr Color kPanelColor{0.06f, 0.08f, 0.05f, 0.92f};
constexpr Color kBoxColor{0, 0, 0, 0.4f};
constexpr Color kHintColor{0.95f, 0.72f, 0.2f, 0.95f};
// Promoted games of the same studio: package ids only, the artwork is the button.
constexpr const char* kPromotedPackages[] = {"com.wildscope.bowhunter", "com.wildscope.fishingtrip",
                                             "com.wildscope.safaridrive"};

// Bundles the references that the builders below share. It is a local of BuildMainMenuScene and is
// gone once the scene is built, so bindings and handles must point at the components and objects
// themselves, not at a Menu.
struct Menu {
    Runtime& runtime;
    MainMenuUI& ui;
    game::LevelController& levels;
    GameObject& canvas;
};

// Makes a covering panel on the menu's canvas and hands it back hidden, so callers fill it while
// it is inactive. Panels made later lie over earlier ones, so the order of the Build calls is also
// the stacking order on this canvas.
GameObject& Overlay(Menu& m, const std::string& name, const Box& box = ui::kFull) {
    GameObject& panel = ui::MakePanel(m.runtime, m.canvas, name, box, kPanelColor);
    panel.AddComponent<ModalPanel>();  // the menu beside a smaller one is out of reach too
    panel.SetActive(false);
    return panel;
}

// Puts the button in the same spot on each screen that uses it. The operation is passed by name as
// a string, so the compiler does not catch a misspelt one, and the object name has to match the
// one BuildBackKey looks up.
Button& Back(Menu& m, GameObject& panel, const std::string& name, Object& target,
             const std::string& operation) {
    return ui::MakeButton(m.runtime, panel, name, {0.02f, 0.79f, 0.14f, 0.88f}, "BACK", target, operation);
}

void BuildCounters(Menu& m, GameObject& menuObject) {
    GameObject& bar =
        ui::MakePanel(m.runtime, m.canvas, "CurrencyBar", {0.36f, 0.01f, 0.64f, 0.075f}, kBoxColor);
    Text& gold = ui::MakeText(m.runtime, bar, "GoldText", {0.0f, 0.0f, 0.5f, 1.0f}, "0", 24);
    gold.color = kHintColor;
    ui::MakeText(m.runtime, bar, "GoldLabel", {0.0f, 0.0f, 0.16f, 1.0f}, "GOLD", 16);
    Text& cash = ui::MakeText(m.runtime, bar, "CashText", {0.5f, 0.0f, 1.0f, 1.0f}, "0", 24);
    cash.color = Color{0.5f, 0.9f, 0.5f, 1.0f};
    ui::MakeText(m.runtime, bar, "CashLabel", {0.5f, 0.0f, 0.66f, 1.0f}, "CASH", 16);
    menuObject.AddComponent<game::UpdateGold>().goldText.emplace_back(&gold);
    menuObject.AddComponent<game::UpdateCash>().cashText.emplace_back(&cash);
}

// The daily reward: claim today's prize, or watch an advertisement to move on a day.
void BuildCalendar(Menu& m, GameObject& parent) {
    GameObject& box =
        ui::MakePanel(m.runtime, parent, "DailyRewardPanel", {0.05f, 0.04f, 0.5f, 0.36f}, kBoxColor);
    auto& calendar = box.AddComponent<services::DailyRewardCalendar>();
    calendar.storeKeys = game::CalendarKeys();
    ui::MakeText(m.runtime, box, "DailyRewardTitle", {0.0f, 0.8f, 1.0f, 0.98f}, "DAILY REWARD", 20);
    calendar.dayText = &ui::MakeText(m.runtime, box, "CalendarDayText", {0.0f, 0.64f, 1.0f, 0.8f}, "", 18);
    calendar.prizeText =
        &ui::MakeText(m.runtime, box, "CalendarPrizeText", {0.0f, 0.48f, 1.0f, 0.64f}, "", 18);
    Button& claim =
        ui::MakeButton(m.runtime, box, "ClaimButton", {0.08f, 0.26f, 0.92f, 0.45f}, "CLAIM", calendar, "");
    Button& advance = ui::MakeButton(m.runtime, box, "AdvanceDayButton", {0.08f, 0.04f, 0.92f, 0.23f},
                                     "NEXT DAY (AD)", calendar, "");
    calendar.claimButton = &claim;
    auto& wiring = box.AddComponent<game::myClaim>();
    wiring.claimbtn = &claim;
    wiring.AdvanceDay = &advance;
}

// The fortune wheel: one free turn, more for a rewarded advertisement. The wheel
// turns on the left of its box (the front-end draws it where its object is), the
// prize and the buttons stand beside it.
void BuildWheel(Menu& m, GameObject& parent) {
    GameObject& box =
        ui::MakePanel(m.runtime, parent, "FortuneWheelPanel", {0.5f, 0.04f, 0.95f, 0.36f}, kBoxColor);
    ui::MakeText(m.runtime, box, "FortuneWheelTitle", {0.0f, 0.8f, 1.0f, 0.98f}, "FORTUNE WHEEL", 20);
    GameObject& disc = ui::MakeNode(m.runtime, box, "FortuneWheel", {0.02f, 0.02f, 0.44f, 0.8f});
    auto& wheel = disc.AddComponent<services::FortuneWheel>();
    wheel.storeKeys = game::WheelKeys();
    wheel.resultText = &ui::MakeText(m.runtime, box, "WheelResultText", {0.46f, 0.5f, 0.98f, 0.78f}, "", 18);
    wheel.freeTurnButton = &ui::MakeButton(m.runtime, box, "FreeTurnButton", {0.48f, 0.26f, 0.96f, 0.45f},
                                           "FREE SPIN", wheel, "FreeTurn");
    Button& spin = ui::MakeButton(m.runtime, box, "WatchAdToSpinButton", {0.48f, 0.04f, 0.96f, 0.23f},
                                  "SPIN (AD)", wheel, "WatchAdToSpin");
    // MakeButton has already bound WatchAdToSpin on the wheel; this adds a second call to the same
    // click, so the menu's RewardSpinBack runs beside it. Neither replaces the other.
    spin.onClick.AddBinding(m.ui, "RewardSpinBack");
}

// Has to run before the other builders. It sets MainPanel1 and MainPanel2, which the shop, the
// level panel and the range button read, the tutorial list that the shop's frame takes over, and
// the UnlockEveryThingCanvas that BuildOffers fills.
void BuildMainPanels(Menu& m) {
    // Boxes are fractions of the parent, so positions inside a half are scaled down: PLAY spans
    // 0.1 to 0.6 of the left panel, which is 0.05 to 0.3 of the canvas.
    GameObject& left = ui::MakeNode(m.runtime, m.canvas, "MainPanel1", {0.0f, 0.0f, 0.5f, 0.88f});
    GameObject& right = ui::MakeNode(m.runtime, m.canvas, "MainPanel2", {0.5f, 0.0f, 1.0f, 0.88f});
    m.ui.MainPanel1 = &left;
    m.ui.MainPanel2 = &right;
    Text& title = ui::MakeText(m.runtime, left, "Title", {0.05f, 0.82f, 0.95f, 0.98f}, "WILD SCOPE", 60);
    title.color = kHintColor;
    ui::MakeButton(m.runtime, left, "PlayButton", {0.1f, 0.64f, 0.6f, 0.76f}, "PLAY", m.ui, "OnPlay");
    ui::MakeButton(m.runtime, left, "ShopButton", {0.1f, 0.51f, 0.6f, 0.61f}, "WEAPONS", m.ui, "OnShop");
    ui::MakeButton(m.runtime, left, "SettingButton", {0.1f, 0.4f, 0.35f, 0.48f}, "SETTINGS", m.ui,
                   "OnSetting");
    ui::MakeButton(m.runtime, left, "ExitButton", {0.37f, 0.4f, 0.6f, 0.48f}, "QUIT", m.ui, "OnEXitGame");
    BuildCalendar(m, left);

    // The caption is plain text. What a click pays out is decided in Get100Coins, so an amount
    // changed there has to be changed here by hand too.
    Button& freeGold = ui::MakeButton(m.runtime, right, "Get100CoinsButton", {0.45f, 0.7f, 0.95f, 0.8f},
                                      "FREE 2000 GOLD (AD)", m.ui, "Get100Coins");
    m.ui.Get100CoinsButton = &freeGold;
    // The free-gold button counts down its cool-down once its flag is cleared.
    auto& video = freeGold.gameObject().AddComponent<game::VideoTime>();
    video.Statictext = &ui::MakeText(m.runtime, right, "VideoTimeText", {0.45f, 0.64f, 0.95f, 0.7f}, "", 16);
    ui::MakeButton(m.runtime, right, "OffersButton", {0.45f, 0.57f, 0.95f, 0.63f}, "OFFERS", m.ui, "OnStore");
    ui::MakeButton(m.runtime, right, "MoreGamesButton", {0.45f, 0.5f, 0.95f, 0.56f}, "MORE GAMES", m.ui,
                   "MoreGame");

    // Still empty at this point: its button calls RewardedInApps, which BuildOffers creates later,
    // and that function puts the button in.
    GameObject& unlockAll = ui::MakePanel(m.runtime, right, "UnlockEveryThingCanvas",
                                          {0.45f, 0.4f, 0.95f, 0.48f}, Color{0.45f, 0.25f, 0.05f, 0.9f});
    m.ui.UnlockEveryThingCanvas = &unlockAll;
    BuildWheel(m, right);

    // Shown on the first visit only.
    Text& hand =
        ui::MakeText(m.runtime, left, "TutorialHand", {0.6f, 0.64f, 0.98f, 0.76f}, "<< START HERE", 26);
    hand.color = kHintColor;
    GameObject& hint = ui::MakePanel(m.runtime, m.canvas, "TutorialHintPanel", {0.3f, 0.38f, 0.7f, 0.62f},
                                     Color{0.05f, 0.05f, 0.03f, 0.95f});
    ui::MakeText(m.runtime, hint, "TutorialHintText", {0.04f, 0.35f, 0.96f, 0.95f},
                 "Press PLAY, pick a mode and a level.\nClear a level to open the next one.", 22);
    // The button acts on the hint panel directly: the 0 is the argument of SetActive, so a click
    // closes the hint and leaves the hand showing.
    ui::MakeButton(m.runtime, hint, "TutorialHintOk", {0.35f, 0.06f, 0.65f, 0.28f}, "GOT IT", hint,
                   "SetActive", 0);
    // BuildShop reads this list for its frame, so it has to be filled before that call.
    m.ui.TutorialsHandsAndPanels = {Handle<GameObject>(hand.gameObject()), Handle<GameObject>(hint)};
}

// The offers screen, opened from the settings (and from the main panel).
game::RewardedInApps& BuildOffers(Menu& m, GameObject& unlockAll) {
    GameObject& panel = Overlay(m, "buy_inapp");
    m.ui.buy_inapp = &panel;
    // Awake whether or not the screen was opened: the free gold reports on its popup.
    auto& offers = m.runtime.CreateObject("RewardedInApps").AddComponent<game::RewardedInApps>();
    ui::MakeText(m.runtime, panel, "OffersTitle", {0.2f, 0.79f, 0.8f, 0.89f}, "FREE OFFERS", 40);
    Back(m, panel, "OnBackStoreButton", m.ui, "OnBackStore");

    Button& gold2000 = ui::MakeButton(m.runtime, panel, "Get2000CoinsAdButton", {0.06f, 0.62f, 0.32f, 0.78f},
                                      "2000 GOLD (1 AD)", offers, "Get2000CoinsAd");
    auto& staticTime = gold2000.gameObject().AddComponent<game::StaticTime>();
    staticTime.Statictext =
        &ui::MakeText(m.runtime, panel, "StaticTimeText", {0.06f, 0.56f, 0.32f, 0.62f}, "", 16);
    ui::MakeButton(m.runtime, panel, "GoldPackage1Button", {0.37f, 0.62f, 0.63f, 0.78f}, "6000 GOLD (2 ADS)",
                   offers, "GoldPackage1");
    // Starts at "0/2" to agree with the "2 ADS" caption; changing the number of advertisements
    // means changing both texts as well as the operation.
    offers.Gold1TimesWatchedText =
        &ui::MakeText(m.runtime, panel, "Gold1TimesWatchedText", {0.37f, 0.56f, 0.63f, 0.62f}, "0/2", 18);
    ui::MakeButton(m.runtime, panel, "GoldPackage2Button", {0.68f, 0.62f, 0.94f, 0.78f}, "15000 GOLD (AD)",
                   offers, "GoldPackage2");
    ui::MakeButton(m.runtime, panel, "GoldPackage3Button", {0.06f, 0.36f, 0.32f, 0.52f}, "25000 GOLD (AD)",
                   offers, "GoldPackage3");
    // RewardedInApps gets both the wrapping node and the button in it. Hiding the node removes the
    // whole offer, while the button can be changed on its own. The weapons offer below is built
    // the same way.
    GameObject& levelsOffer = ui::MakeNode(m.runtime, panel, "Unlocklvlsbtn", {0.37f, 0.36f, 0.63f, 0.52f});
    offers.Unlocklvlsbtn = &levelsOffer;
    offers.UnlockAllLevelsButton = &ui::MakeButton(m.runtime, levelsOffer, "UnlockAllLevelsButton", ui::kFull,
                                                   "ALL LEVELS (AD)", offers, "UnlockAllLevels");
    GameObject& gunsOffer = ui::MakeNode(m.runtime, panel, "UnlockGunsbtn", {0.68f, 0.36f, 0.94f, 0.52f});
    offers.UnlockGunsbtn = &gunsOffer;
    offers.UnlockAllGunsButton = &ui::MakeButton(m.runtime, gunsOffer, "UnlockAllGunsButton", ui::kFull,
                                                 "ALL WEAPONS (AD)", offers, "UnlockAllGuns");
    offers.UnlockAllGameButton =
        &ui::MakeButton(m.runtime, panel, "UnlockAllGameButton", {0.3f, 0.12f, 0.7f, 0.28f},
                        "UNLOCK EVERYTHING (AD)", offers, "UnlockAllGame");
    // The button fills the main panel's UnlockEveryThingCanvas and calls the same operation as the
    // large button above. It is made here because its target did not exist when BuildMainPanels
    // created that panel.
    ui::MakeButton(m.runtime, unlockAll, "UnlockEveryThingButton", ui::kFull, "UNLOCK EVERYTHING (AD)",
                   offers, "UnlockAllGame");
    // Not bound to a control: the scene's way to grant a code by number.
    panel.AddComponent<game::RewarderAds>().option = 4;
    // The offers are not complete yet: their popup, its text and its two buttons are filled in by
    // BuildRewardedPopup, which the scene must call before it dereferences RewardedPopup for
    // BuildBackKey.
    return offers;
}

// The result popup of the offers and the free gold, above every panel.
void BuildRewardedPopup(Menu& m, game::RewardedInApps& offers) {
    // The last argument orders the canvases, a higher one lying over a lower: 0 for the menu, 15
    // for the cross promotion, 20 here and 30 for the banners. A new canvas has to fit into that
    // row.
    GameObject& layer = ui::MakeCanvas(m.runtime, "RewardedPopupCanvas", 20);
    GameObject& popup = ui::MakePanel(m.runtime, layer, "RewardedPopup", {0.3f, 0.3f, 0.7f, 0.7f},
                                      Color{0.04f, 0.05f, 0.03f, 0.97f});
    popup.AddComponent<ModalPanel>();
    offers.RewardedPopup = &popup;
    Text& message = ui::MakeText(m.runtime, popup, "RewardedPopupText", {0.05f, 0.45f, 0.95f, 0.9f}, "", 24);
    offers.RewardedPopupText = &message;
    // This button and the next fill the same box and both close the popup, so one of them has to
    // be hidden whenever the popup is shown.
    Button& ok =
        ui::MakeButton(m.runtime, popup, "okBtn", {0.3f, 0.08f, 0.7f, 0.3f}, "", popup, "SetActive", 0);
    Button& again = ui::MakeButton(m.runtime, popup, "watchAgainBtn", {0.3f, 0.08f, 0.7f, 0.3f}, "", popup,
                                   "SetActive", 0);
    again.onClick.AddBinding(offers, "GoldPackage1");
    // One caption serves both buttons: it is moved onto whichever is shown.
    Text& caption =
        ui::MakeText(m.runtime, popup, "RewardedPopupButtonText", {0.3f, 0.08f, 0.7f, 0.3f}, "CLAIM", 24);
    caption.gameObject().GetComponent<RectTransform>();
    offers.RewardedPopupButtonText = &caption;
    // Handed over as objects, not as Button components, so RewardedInApps can switch each one on
    // and off as a whole. BuildBackKey also finds okBtn by its name.
    offers.okBtn = &ok.gameObject();
    offers.watchAgainBtn = &again.gameObject();
    auto& counter = popup.AddComponent<game::TimeCounter>();
    counter.timerText =
        &ui::MakeText(m.runtime, popup, "PopupTimerText", {0.85f, 0.82f, 0.98f, 0.98f}, "5", 18);
    popup.SetActive(false);
}

void BuildModes(Menu& m) {
    GameObject& panel = Overlay(m, "ModesSelectionPanel");
    m.ui.ModesSelectionPanel = &panel;
    ui::MakeText(m.runtime, panel, "ModesTitle", {0.2f, 0.76f, 0.8f, 0.88f}, "CHOOSE A MODE", 40);
    Back(m, panel, "OnBackModesButton", m.ui, "OnBackModes");
    ui::MakeButton(m.runtime, panel, "ClassicModeButton", {0.12f, 0.3f, 0.46f, 0.7f}, "CLASSIC", m.ui,
                   "OnMode1");
    // One box for the button and its lock, so the lock covers the button exactly and the two move
    // together when this value changes.
    const Box timeBox{0.54f, 0.3f, 0.88f, 0.7f};
    ui::MakeButton(m.runtime, panel, "TimeModeButton", timeBox, "TIME MODE", m.ui, "OnMode2");
    // Beside the button, not inside it: a click on the lock must not reach the time mode.
    GameObject& lock = ui::MakePanel(m.runtime, panel, "Mode2Lock", timeBox, Color{0, 0, 0, 0.75f});
    // This text merely states the condition; nothing reads the number from it, so it has to be
    // kept in step by hand with the rule that opens the time mode.
    ui::MakeText(m.runtime, lock, "Mode2LockText", {0.0f, 0.55f, 1.0f, 0.9f}, "CLEAR 4 CLASSIC LEVELS", 20);
    ui::MakeButton(m.runtime, lock, "Mode2UnlockButton", {0.15f, 0.12f, 0.85f, 0.35f}, "UNLOCK (AD)",
                   m.levels, "showMode2Ad");
    m.levels.Mode2Lock = &lock;
    Text& hint = ui::MakeText(m.runtime, panel, "mode2", {0.12f, 0.18f, 0.46f, 0.28f}, "START HERE", 24);
    hint.color = kHintColor;
    panel.AddComponent<game::ModeHandler>().mode2 = &hint.gameObject();
}

void BuildLevelPanel(Menu& m) {
    GameObject& panel = Overlay(m, "LevelPanel");
    m.ui.LevelPanel = &panel;
    ui::MakeText(m.runtime, panel, "LevelTitle", {0.2f, 0.79f, 0.8f, 0.89f}, "CHOOSE A LEVEL", 40);
    Back(m, panel, "OnBackLevelsButton", m.ui, "OnBackLevels");
    // Two ways out with nearly the same name: BACK calls OnBackLevels on MainMenuUI, HOME calls
    // OnBackLevel on LevelController. Target and operation name have to be changed as a pair.
    ui::MakeButton(m.runtime, panel, "OnBackLevelButton", {0.86f, 0.79f, 0.98f, 0.88f}, "HOME", m.levels,
                   "OnBackLevel");
    menu::BuildLevelLists(m.runtime, panel, m.levels, m.ui);
    m.levels.levelMain = &panel;
    m.levels.backMain = m.ui.MainPanel1;
    m.levels.frontMain = m.ui.MainPanel2;
}

void BuildShop(Menu& m) {
    GameObject& shop = Overlay(m, "shopPanel");
    m.ui.shopPanel = &shop;
    // The screens inside paint their own frames round the gaps their model stages
    // show through; the shop covers only what lies outside them.
    shop.GetComponent<Image>()->color = Color{0, 0, 0, 0};
    // The four bands leave one gap, 0.02 to 0.98 across and 0.12 to 0.77 in height. The armoury,
    // store and upgrade nodes below use exactly that box, so all of these numbers have to change
    // together.
    for (const Box& band :
         {Box{0, 0.77f, 1, 1}, Box{0, 0, 1, 0.12f}, Box{0, 0.12f, 0.02f, 0.77f}, Box{0.98f, 0.12f, 1, 0.77f}})
        ui::MakePanel(m.runtime, shop, "ShopFrame", band, kPanelColor);
    ui::MakeText(m.runtime, shop, "ShopTitle", {0.2f, 0.79f, 0.8f, 0.89f}, "WEAPONS", 40);
    Back(m, shop, "OnBackGunshopButton", m.ui, "OnBackGunshop");
    menu::WeaponScreenSlots slots;
    slots.shopPanel = &shop;
    slots.armouryPanel = &ui::MakeNode(m.runtime, shop, "armouryPanel", {0.02f, 0.12f, 0.98f, 0.77f});
    slots.storePanel = &ui::MakeNode(m.runtime, shop, "storePanel", {0.02f, 0.12f, 0.98f, 0.77f});
    slots.upgradePanel = &ui::MakeNode(m.runtime, shop, "upgradePanel", {0.02f, 0.12f, 0.98f, 0.77f});
    // All three screens share the gap, so just the armoury stays active, as the shop's first
    // screen.
    slots.storePanel->SetActive(false);
    slots.upgradePanel->SetActive(false);
    // An unchecked cast: it holds because FillWeaponScreens returns the armoury's WeaponData,
    // typed as Component. Should that function ever return another component, this would still
    // compile and then misuse the object.
    auto& armoury = static_cast<game::WeaponData&>(menu::FillWeaponScreens(m.runtime, slots));
    armoury.backMain = m.ui.MainPanel1;
    armoury.frontMain = m.ui.MainPanel2;
    m.ui.weaponStore = &armoury;
    // FillWeaponScreens attaches WeaponShop to the shop panel, so this lookup must follow it; the
    // result is dereferenced without a check.
    auto& frame = *shop.GetComponent<game::WeaponShop>();
    frame.menu = Handle<MainMenuUI>(m.ui);
    // Reads values set earlier: the camera object copied from the backdrop, the tutorial list and
    // both main halves. Calling BuildShop before those are set would leave the frame with empty
    // ones.
    frame.cam = m.ui.cam;
    frame.covered = m.ui.TutorialsHandsAndPanels;
    frame.coveredFromBriefing = {Handle<GameObject>(m.ui.MainPanel1), Handle<GameObject>(m.ui.MainPanel2)};
    ui::MakeButton(m.runtime, shop, "OnProceedWeaponSelectionButton", {0.8f, 0.02f, 0.98f, 0.1f}, "PROCEED",
                   frame, "OnProceed");
}

void BuildSettings(Menu& m) {
    GameObject& panel = Overlay(m, "settingPanel", {0.25f, 0.1f, 0.75f, 0.8f});
    m.ui.settingPanel = &panel;
    ui::MakeText(m.runtime, panel, "SettingsTitle", {0.1f, 0.85f, 0.9f, 0.97f}, "SETTINGS", 36);
    ui::MakeButton(m.runtime, panel, "crossSettingButton", {0.86f, 0.88f, 0.98f, 0.98f}, "X", m.ui,
                   "crossSetting");
    m.ui.soundToggle =
        &ui::MakeToggle(m.runtime, panel, "soundToggle", {0.1f, 0.7f, 0.45f, 0.8f}, "SOUND", m.ui, "OnSound");
    m.ui.musicToggle =
        &ui::MakeToggle(m.runtime, panel, "musicToggle", {0.55f, 0.7f, 0.9f, 0.8f}, "MUSIC", m.ui, "OnMusic");
    m.ui.autoFireToggle = &ui::MakeToggle(m.runtime, panel, "autoFireToggle", {0.1f, 0.57f, 0.45f, 0.67f},
                                          "AUTO FIRE", m.ui, "OnAutofire");
    ui::MakeText(m.runtime, panel, "SensitivityLabel", {0.1f, 0.47f, 0.9f, 0.54f}, "SENSITIVITY", 20);
    m.ui.slider = &ui::MakeSlider(m.runtime, panel, "Sensitivity", {0.1f, 0.4f, 0.9f, 0.46f}, 0.0f, 1.0f,
                                  m.ui, "OnMouseSens");
    ui::MakeButton(m.runtime, panel, "OnStoreButton", {0.1f, 0.26f, 0.45f, 0.35f}, "OFFERS", m.ui, "OnStore");
    ui::MakeButton(m.runtime, panel, "RateButton", {0.55f, 0.26f, 0.9f, 0.35f}, "RATE US", m.ui, "");
    ui::MakeButton(m.runtime, panel, "OnPrivaButton", {0.1f, 0.13f, 0.45f, 0.22f}, "PRIVACY", m.ui,
                   "OnPriva");
    ui::MakeButton(m.runtime, panel, "MoreGameButton", {0.55f, 0.13f, 0.9f, 0.22f}, "MORE GAMES", m.ui,
                   "MoreGame");
    AddDesktopSettings(m.runtime, panel, {0.3f, 0.015f, 0.7f, 0.1f});
}

// The question and the thanks share one box and replace each other. The button passed in belongs
// to the settings panel, which stays open below, so closing either box returns the player there.
void BuildRating(Menu& m, Button& rateButton) {
    GameObject& ask = Overlay(m, "CustomRateUsPanel", {0.3f, 0.3f, 0.7f, 0.7f});
    GameObject& thanks = Overlay(m, "CustomRateUsPanelThanks", {0.3f, 0.3f, 0.7f, 0.7f});
    m.ui.CustomRateUsPanel = &ask;
    m.ui.CustomRateUsPanelThanks = &thanks;
    ui::MakeText(m.runtime, ask, "RateUsText", {0.05f, 0.5f, 0.95f, 0.9f}, "ENJOYING THE HUNT?", 28);
    Button& rate =
        ui::MakeButton(m.runtime, ask, "rateUsButton", {0.08f, 0.1f, 0.46f, 0.32f}, "RATE", m.ui, "rateUs");
    // Together with rateUs the click now has three bindings: it rates, closes the question and
    // opens the thanks. The thanks do not wait for rateUs to report anything.
    rate.onClick.AddBinding(ask, "SetActive", 0);
    rate.onClick.AddBinding(thanks, "SetActive", 1);
    ui::MakeButton(m.runtime, ask, "RateLaterButton", {0.54f, 0.1f, 0.92f, 0.32f}, "LATER", ask, "SetActive",
                   0);
    ui::MakeText(m.runtime, thanks, "RateThanksText", {0.05f, 0.45f, 0.95f, 0.9f}, "THANK YOU!", 30);
    ui::MakeButton(m.runtime, thanks, "RateThanksOk", {0.3f, 0.1f, 0.7f, 0.32f}, "OK", thanks, "SetActive",
                   0);
    rateButton.onClick.AddBinding(ask, "SetActive", 1);
}

void BuildQuit(Menu& m) {
    GameObject& panel = Overlay(m, "quitPanel", {0.3f, 0.32f, 0.7f, 0.68f});
    m.ui.quitPanel = &panel;
    ui::MakeText(m.runtime, panel, "QuitText", {0.05f, 0.5f, 0.95f, 0.9f}, "LEAVE THE HUNT?", 30);
    ui::MakeButton(m.runtime, panel, "OnYesQuitButton", {0.08f, 0.1f, 0.46f, 0.34f}, "YES", m.ui,
                   "OnYesQuit");
    ui::MakeButton(m.runtime, panel, "OnNoQuitButton", {0.54f, 0.1f, 0.92f, 0.34f}, "NO", m.ui, "OnNoQuit");
}

// Other games of the studio, on the first menu start of a run.
GameObject& BuildCrossPromotion(Menu& m) {
    GameObject& layer = ui::MakeCanvas(m.runtime, "CrossPromotionCanvas", 15);
    auto& utm = layer.AddComponent<game::UTMManager>();
    auto& links = layer.AddComponent<game::UTMCrossPromotionManager>();
    GameObject& panel = ui::MakePanel(m.runtime, layer, "CrossPromotionPanel", {0.2f, 0.2f, 0.8f, 0.8f},
                                      Color{0.03f, 0.05f, 0.08f, 0.97f});
    utm.CrossPromotionPanel = &panel;
    ui::MakeText(m.runtime, panel, "CrossPromotionTitle", {0.05f, 0.8f, 0.95f, 0.96f}, "MORE GAMES FROM US",
                 32);
    // Titles and kPromotedPackages are matched by index, and the loop runs to a fixed 3. Adding a
    // game means extending both arrays, the bound and the spacing.
    const char* titles[] = {"BOW HUNTER", "FISHING TRIP", "SAFARI DRIVE"};
    for (int i = 0; i < 3; ++i) {
        // Gives left edges 0.05, 0.36 and 0.67. With a width of 0.28 that leaves gaps of 0.03 and
        // ends at 0.95, as far from the right edge as the first button is from the left.
        const float x = 0.05f + 0.31f * static_cast<float>(i);
        // The third button goes to the other manager and its OpenLinkUTM, the first two to UTM.
        // The casts to Object& give both branches of the conditional the same type.
        Object& target = i == 2 ? static_cast<Object&>(links) : static_cast<Object&>(utm);
        ui::MakeButton(m.runtime, panel, std::string("Promo") + std::to_string(i + 1),
                       {x, 0.3f, x + 0.28f, 0.7f}, titles[i], target, i == 2 ? "OpenLinkUTM" : "UTM",
                       std::string(kPromotedPackages[i]));
    }
    Button& close = ui::MakeButton(m.runtime, panel, "CloseUTMCrossPromotionButton",
                                   {0.88f, 0.86f, 0.98f, 0.98f}, "X", utm, "CloseUTMCrossPromotion");
    // The button starts hidden and is handed to DealyCross. BuildBackKey looks it up while it is
    // still hidden, so that lookup depends on FindChild returning inactive children too.
    close.gameObject().SetActive(false);
    panel.AddComponent<game::DealyCross>().crossButton = &close.gameObject();
    panel.AddComponent<game::ClosePanel>();
    return panel;
}

void BuildBannerCanvases(Runtime& runtime) {
    GameObject& large = ui::MakeCanvas(runtime, "LargeBannerCanvas", 30);
    auto& largeCanvas = large.AddComponent<game::LargeBannerCanvas>();
    largeCanvas.CanvasScalar = large.GetComponent<CanvasScaler>();
    largeCanvas.LargeBannerBG = &ui::MakeNode(runtime, large, "LargeBannerBG", {0.3f, 0.0f, 0.7f, 0.3f});
    GameObject& small = ui::MakeCanvas(runtime, "SmallBannerCanvas", 30);
    auto& smallCanvas = small.AddComponent<game::SmallBannerCanvas>();
    smallCanvas.CanvasScalar = small.GetComponent<CanvasScaler>();
    smallCanvas.SmallBannerBG = &ui::MakeNode(runtime, small, "SmallBannerBG", {0.3f, 0.0f, 0.7f, 0.08f});
}

// Pairs the menu's screens with the button that leaves each, so the ways out are defined once, by
// the buttons' own bindings. Every screen listed must have been built before this runs.
void BuildBackKey(GameObject& menuObject, MainMenuUI& ui, GameObject& crossPromotion, GameObject& popup) {
    auto& keys = menuObject.AddComponent<game::MenuBackKey>();
    // Neither FindChild nor GetComponent is checked, so a name has to match the one given where
    // the button was made, and the panel must already be filled. The buttons looked up are direct
    // children of their panels.
    auto button = [](GameObject& panel, const char* name) {
        return Handle<Button>(panel.FindChild(name)->GetComponent<Button>());
    };
    // A screen opened from another stands before it: the offers and the rating question come
    // before the settings, and the main panel is last with its ExitButton. The whole list is
    // replaced here, so entries from elsewhere must be added afterwards.
    keys.entries = {
        {&crossPromotion, button(crossPromotion, "CloseUTMCrossPromotionButton")},
        {&popup, button(popup, "okBtn")},
        {ui.CustomRateUsPanelThanks, button(*ui.CustomRateUsPanelThanks, "RateThanksOk")},
        {ui.CustomRateUsPanel, button(*ui.CustomRateUsPanel, "RateLaterButton")},
        {ui.quitPanel, button(*ui.quitPanel, "OnNoQuitButton")},
        {ui.buy_inapp, button(*ui.buy_inapp, "OnBackStoreButton")},
        {ui.settingPanel, button(*ui.settingPanel, "crossSettingButton")},
        {ui.LevelPanel, button(*ui.LevelPanel, "OnBackLevelsButton")},
        {ui.ModesSelectionPanel, button(*ui.ModesSelectionPanel, "OnBackModesButton")},
        {ui.shopPanel, button(*ui.shopPanel, "OnBackGunshopButton")},
        {ui.MainPanel1, button(*ui.MainPanel1, "ExitButton")},
    };
}

}  // namespace

namespace menu {

// The armoury fills the shop; the rifle and sniper store (with its upgrade screen) sits
// beside it behind a tab. Leaving either screen leaves the whole shop.
Component& FillWeaponScreens(Runtime& runtime, const WeaponScreenSlots& slots) {
    GameObject& armouryPanel = BuildArmouryPanel(runtime, *slots.armouryPanel, true);
    auto& armoury = *armouryPanel.GetComponent<game::WeaponData>();
    armoury.weaponBuy = Handle<GameObject>(*slots.shopPanel);
    // The shop's own BACK leaves it (and puts the menu's camera back); a second one would not.
    for (GameObject* child : armouryPanel.Children())
        if (child->name == "Back") child->SetActive(false);
    GameObject& storePanel = BuildStorePanel(runtime, *slots.storePanel, true);
    auto& store = *storePanel.GetComponent<game::WeaponController>();
    // The store's back returns to the armoury, the shop's first screen.
    store.main1 = Handle<GameObject>(*slots.armouryPanel);
    store.shop = Handle<GameObject>(*slots.shopPanel);

    // Attached here and picked up again by BuildShop with GetComponent, which then adds the menu,
    // the camera and the covered objects. Until then the frame is only partly set up.
    auto& frame = slots.shopPanel->AddComponent<game::WeaponShop>();
    frame.shopPanel = Handle<GameObject>(*slots.shopPanel);
    frame.armouryScreen = Handle<GameObject>(*slots.armouryPanel);
    frame.storeScreen = Handle<GameObject>(*slots.storePanel);
    frame.storeList = Handle<GameObject>(storePanel);
    frame.upgradeScreen = store.RupgradePanel;
    // The look is made before the button and is slightly larger, so it shows as a border: the
    // armoury tab's 0.02 to 0.16 gets a look from 0.016 to 0.164. Being a sibling, it can be
    // hidden without losing the button.
    const auto tab = [&](const char* name, const ui::Box& box, const char* label, const char* operation) {
        GameObject& look =
            ui::MakePanel(runtime, *slots.shopPanel, std::string(name) + "Look",
                          {box.x0 - 0.004f, box.y0 - 0.007f, box.x1 + 0.004f, box.y1 + 0.007f}, kHintColor);
        ui::MakeButton(runtime, *slots.shopPanel, name, box, label, frame, operation);
        return Handle<GameObject>(look);
    };
    frame.armouryTabLook = tab("ArmouryTabButton", {0.02f, 0.02f, 0.16f, 0.1f}, "ARMOURY", "OnArmouryTab");
    frame.storeTabLook = tab("StoreTabButton", {0.17f, 0.02f, 0.35f, 0.1f}, "RIFLES & SNIPERS", "OnStoreTab");
    return armoury;
}

}  // namespace menu

// Creates the backdrop and the two controllers first, then fills the menu through them. The order
// of the calls matters twice over: later builders dereference handles set by earlier ones, and
// children added later lie over earlier ones.
void BuildMainMenuScene(Runtime& runtime) {
    EnsureAdsManager(runtime);
    const menu::Backdrop backdrop = menu::BuildBackdrop(runtime);

    GameObject& menuObject = runtime.CreateObject("MainMenu");
    auto& ui = menuObject.AddComponent<MainMenuUI>();
    menuObject.AddComponent<game::ScreenResolution>();
    GameObject& levelObject = runtime.CreateObject("LevelController");
    auto& levels = levelObject.AddComponent<game::LevelController>();
    // The builders below read ui.cam, so the backdrop's objects are passed on before the first of
    // them runs. LevelController gets the same camera object.
    ui.MainMenuElephantPlane = backdrop.plane;
    ui.ElephantSand = backdrop.sand;
    ui.cam = backdrop.cameraObject;
    ui.MainCamera = backdrop.camera;
    ui.backGroundMusic = backdrop.music;
    levels.MainCamera = backdrop.cameraObject;

    GameObject& canvas = ui::MakeCanvas(runtime, "canvas", 0);
    ui.canvas = &canvas;
    Menu m{runtime, ui, levels, canvas};
    BuildMainPanels(m);
    BuildShop(m);
    BuildRangeButton(runtime, *ui.MainPanel1);
    BuildModes(m);
    BuildLevelPanel(m);
    BuildSettings(m);
    AddFinalShotToggle(runtime, *ui.settingPanel, {0.55f, 0.57f, 0.9f, 0.67f});
    AddMarksmanToggle(runtime, *ui.settingPanel, {0.55f, 0.57f, 0.9f, 0.67f});
    game::RewardedInApps& offers = BuildOffers(m, *ui.UnlockEveryThingCanvas);
    // Needs BuildSettings to have run: the button is looked up in that panel by name, and the
    // result is dereferenced unchecked.
    BuildRating(m, *ui.settingPanel->FindChild("RateButton")->GetComponent<Button>());
    BuildQuit(m);
    // Over the panels: the counters stay in sight on every screen.
    BuildCounters(m, menuObject);
    BuildRewardedPopup(m, offers);
    GameObject& crossPromotion = BuildCrossPromotion(m);
    BuildBannerCanvases(runtime);

    auto& controller = menuObject.AddComponent<game::MainUIController>();
    controller.unlockAll = ui.UnlockEveryThingCanvas;
    controller.weaponStoreInit = ui.weaponStore;
    // Comes after the screens it lists and before the trophy board, which looks for the
    // MenuBackKey made here and silently leaves out its own entry if there is none.
    BuildBackKey(menuObject, ui, crossPromotion, *offers.RewardedPopup);
    menu::BuildMissionRoute(runtime, canvas, ui, menuObject);
    menu::BuildTrophyBoard(runtime, canvas, ui, menuObject);

    // A plain cover until the menu's first frame has set every panel.
    GameObject& cover =
        ui::MakePanel(runtime, canvas, "MenuCover", ui::kFull, Color{0.05f, 0.06f, 0.04f, 1.0f});
    // The cover is the last child put on this canvas, so it lies over the panels, the counters and
    // the trophy board. The canvases numbered 15 and above still lie over it.
    ui::MakeText(runtime, cover, "MenuCoverText", {0.3f, 0.4f, 0.7f, 0.6f}, "LOADING...", 36);
    cover.AddComponent<game::FirstTimeDisable>();
}

}  // namespace ws::scenes
