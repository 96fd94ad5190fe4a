// The hunting scene's panels: congratulations, win with its bonus, death notice,
// lose, pause and the loading screens.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/RewardIndex.h"
#include "game/hunting/GameplayControl.h"
#include "game/menus/GameplayLoading.h"
#include "game/presentation/OnFirstShow.h"
#include "scenes/DesktopSettingsPanel.h"
#include "scenes/HuntStatsPanel.h"
#include "scenes/HuntingSceneParts.h"
#include "scenes/ModePanels.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes::hunting {

using game::GameplayControl;

namespace {

constexpr Color kLoadingBarColor{0.9f, 0.7f, 0.2f, 1};

// Beside the win panel's buttons: the bonus the player picks and watches an advertisement
// for. The component sits one level down so that its "no thanks" hides the whole panel.
void BuildRewardMultiplierPanel(Runtime& runtime, GameObject& win) {
    // The box is left, bottom, right and top as fractions of the parent, with the bottom at 0. It
    // starts at 0.77, just right of the win panel's button columns, which end at 0.74.
    GameObject& panel =
        ui::MakePanel(runtime, win, "RewardMultiplierPanel", {0.77f, 0.18f, 0.97f, 0.62f}, kShadeColor);
    // Everything below hangs on this inner node, and the node fills the panel, so boxes given here
    // are fractions of the bonus panel and not of the window.
    GameObject& node = ui::MakeNode(runtime, panel, "RewardIndex", ui::kFull);
    auto& multiplier = node.AddComponent<game::RewardIndex>();
    // This must be set before the GET REWARD button is made, because its caption is worked out
    // from the value.
    multiplier.RewardValue = 2;
    ui::MakeText(runtime, node, "BonusTitle", {0.05f, 0.82f, 0.95f, 0.97f}, "BONUS GOLD", 24);
    // The box nests: the bonus panel is 0.2 of the win panel wide, so this button runs from 0.77 +
    // 0.05 * 0.2 = 0.78 to 0.77 + 0.33 * 0.2 = 0.836 of it. The handler is named by a string, so
    // the compiler won't notice if the method is renamed.
    ui::MakeButton(runtime, node, "Index2Button", {0.05f, 0.6f, 0.33f, 0.78f}, "2X", multiplier, "Index2");
    ui::MakeButton(runtime, node, "Index3Button", {0.36f, 0.6f, 0.64f, 0.78f}, "3X", multiplier, "Index3");
    ui::MakeButton(runtime, node, "Index4Button", {0.67f, 0.6f, 0.95f, 0.78f}, "4X", multiplier, "Index4");
    // The caption is built once, here: a RewardValue of 2 gives 2 * 200, "GET REWARD  400". A
    // later change of the value doesn't reach this string by itself.
    Button& get = ui::MakeButton(runtime, node, "GetRewardButton", {0.05f, 0.3f, 0.95f, 0.52f},
                                 "GET REWARD  " + std::to_string(multiplier.RewardValue * 200), multiplier,
                                 "updateReward");
    // The caption is a Text below the button's object, so the component is handed that Text to
    // rewrite and not the button.
    multiplier.RewardText = get.gameObject().GetComponentInChildren<Text>(true);
    Button& skip = ui::MakeButton(runtime, node, "NoThanksButton", {0.2f, 0.05f, 0.8f, 0.22f}, "NO THANKS",
                                  multiplier, "skipReward2xPanel");
    // A second binding on the same click: skipReward2xPanel is already bound by MakeButton, and
    // disableThis is added to it, so NO THANKS calls both.
    skip.onClick.AddBinding(multiplier, "disableThis");
}

}  // namespace

// Runs after BuildHud, which makes both the canvas these panels hang on and the controller their
// buttons call. What the controller must reach later is stored in `panels`; the rest is wired here
// and not kept.
void BuildResultPanels(Runtime& runtime, Hud& hud, Panels& panels, GameplayControl& control) {
    // Dereferenced without a check, so hud.gameplayCanvas must already be set.
    GameObject& canvas = *hud.gameplayCanvas;

    GameObject& congrats =
        ui::MakePanel(runtime, canvas, "CongrtulationsPanel", {0.25f, 0.6f, 0.75f, 0.8f}, kShadeColor, false);
    ui::MakeText(runtime, congrats, "CongratulationsText", ui::kFull, "CONGRATULATIONS!", 44);
    panels.CongrtulationsPanel = &congrats;

    GameObject& win =
        mode::MakeWinPanel(runtime, canvas, kPanelColor, {0.3f, 0.76f, 0.7f, 0.88f}, "LEVEL CLEARED").panel;
    panels.winPanel = &win;
    // The panel wakes its buttons when it first shows; a spent doubled reward stays spent.
    win.AddComponent<game::OnFirstShow>().onFirstShow.AddBinding(control, "winPanelControlsActivate");
    ui::MakeText(runtime, win, "RewardLabel", {0.3f, 0.64f, 0.5f, 0.72f}, "Reward", 28);
    // The figure beside the "Reward" label, despite its name; the "0" is only a starting text.
    panels.scoreText = &ui::MakeText(runtime, win, "scoreText", {0.5f, 0.64f, 0.7f, 0.72f}, "0", 28);
    ui::MakeText(runtime, win, "GoldLabel", {0.3f, 0.56f, 0.5f, 0.64f}, "Gold", 28);
    panels.totalGoldText = &ui::MakeText(runtime, win, "totalGoldText", {0.5f, 0.56f, 0.7f, 0.64f}, "0", 28);
    Button& next =
        ui::MakeButton(runtime, win, "NextButton", {0.56f, 0.3f, 0.74f, 0.42f}, "NEXT", control, "OnWinNext");
    // A second way onward with a handler of its own, apart from NEXT's OnWinNext: a change to one
    // doesn't carry over to the other.
    Button& tap = ui::MakeButton(runtime, win, "TapToContinue_Next", {0.35f, 0.08f, 0.65f, 0.16f},
                                 "TAP TO CONTINUE", control, "TAPTOCONTINUE_NEXT");
    panels.TapToContinue_Next = &tap.gameObject();
    Button& doubled = ui::MakeButton(runtime, win, "Get2xRewardButton", {0.26f, 0.3f, 0.44f, 0.42f},
                                     "2X REWARD", control, "Get2XCoins");
    panels.Get2xRewardButton = &doubled;
    // OnRestart and OnMainMenu also serve the lose and pause panels, so a change to either handler
    // shows in all three places.
    Button& winRestart = ui::MakeButton(runtime, win, "WinRestartButton", {0.26f, 0.18f, 0.44f, 0.27f},
                                        "RESTART", control, "OnRestart");
    Button& winMenu = ui::MakeButton(runtime, win, "WinMainMenuButton", {0.56f, 0.18f, 0.74f, 0.27f}, "MENU",
                                     control, "OnMainMenu");
    // Stands right above NEXT: the same 0.56 to 0.74 across, starting at 0.43 where the button
    // ends at 0.42. Move the two together.
    GameObject& tutorial = ui::MakeText(runtime, win, "FirstTimeNextTutorial", {0.56f, 0.43f, 0.74f, 0.5f},
                                        "Tap NEXT for the next hunt", 18)
                               .gameObject();
    panels.FirstTimeNextTutorial = &tutorial;
    // Both ways onward are grouped as objects, so they can be shown or hidden together.
    panels.NextButtons = {Handle<GameObject>(&next.gameObject()), Handle<GameObject>(&tap.gameObject())};
    BuildRewardMultiplierPanel(runtime, win);
    BuildHuntStats(runtime, win);
    // The four main buttons only: TAP TO CONTINUE and the bonus panel's buttons are not in this
    // list. A new button on the win panel has to be added here to be treated like them.
    panels.winPanelControls = {&next, &doubled, &winRestart, &winMenu};

    GameObject& doubleReward = ui::MakePanel(runtime, canvas, "DoubleRewardRecievedPanel",
                                             {0.3f, 0.4f, 0.7f, 0.6f}, kPanelColor, false);
    ui::MakeText(runtime, doubleReward, "DoubleRewardText", {0, 0.4f, 1, 1}, "REWARD RECIEVED", 32);
    // The target is the panel itself, not the controller: OK calls SetActive with 0, so the notice
    // closes without the controller hearing of it.
    ui::MakeButton(runtime, doubleReward, "DoubleRewardCloseButton", {0.35f, 0.05f, 0.65f, 0.35f}, "OK",
                   doubleReward, "SetActive", 0);
    panels.DoubleRewardRecievedPanel = &doubleReward;

    // Between the fatal blow and the lose panel the player reads what killed him.
    GameObject& death =
        ui::MakePanel(runtime, canvas, "DeathNotice", ui::kFull, Color{0.25f, 0.02f, 0.02f, 0.6f}, false);
    panels.DeathNotice = &death;
    // Starts empty. The lose panel has its own LoseCauseText, so the cause has to be written to
    // both.
    panels.DeathCauseText =
        &ui::MakeText(runtime, death, "DeathCauseText", {0.2f, 0.45f, 0.8f, 0.58f}, "", 52);
    panels.DeathCauseText->color = Color{1.0f, 0.85f, 0.8f, 1.0f};

    GameObject& lose =
        mode::MakeLosePanel(runtime, canvas, kPanelColor, {0.3f, 0.74f, 0.7f, 0.88f}, "LEVEL FAILED").panel;
    panels.losePanel = &lose;
    panels.LoseCauseText = &ui::MakeText(runtime, lose, "LoseCauseText", {0.3f, 0.64f, 0.7f, 0.73f}, "", 30);
    panels.LoseCauseText->color = Color{1.0f, 0.6f, 0.5f, 1.0f};
    // The only button of this panel kept in `panels`; restart and menu need nothing after their
    // wiring.
    panels.SkipLevelButton = &ui::MakeButton(runtime, lose, "SkipLevelButton", {0.36f, 0.45f, 0.64f, 0.57f},
                                             "SKIP LEVEL (AD)", control, "SkipLevel");
    ui::MakeButton(runtime, lose, "LoseRestartButton", {0.26f, 0.28f, 0.44f, 0.38f}, "RESTART", control,
                   "OnRestart");
    ui::MakeButton(runtime, lose, "LoseMainMenuButton", {0.56f, 0.28f, 0.74f, 0.38f}, "MENU", control,
                   "OnMainMenu");
}

// Needs hud.gameplayCanvas as BuildResultPanels does, and likewise runs after BuildHud.
void BuildPausePanel(Runtime& runtime, Hud& hud, Panels& panels, GameplayControl& control) {
    GameObject& pause = mode::MakePausePanel(runtime, *hud.gameplayCanvas, "pausePanel", kPanelColor,
                                             {0.3f, 0.78f, 0.7f, 0.88f})
                            .panel;
    panels.pausePanel = &pause;
    ui::MakeButton(runtime, pause, "ResumeButton", {0.4f, 0.66f, 0.6f, 0.76f}, "RESUME", control, "OnResume");
    ui::MakeButton(runtime, pause, "PauseRestartButton", {0.28f, 0.54f, 0.48f, 0.63f}, "RESTART", control,
                   "OnRestart");
    ui::MakeButton(runtime, pause, "PauseMainMenuButton", {0.52f, 0.54f, 0.72f, 0.63f}, "MENU", control,
                   "OnMainMenu");
    // The three toggles and the lower row of buttons share columns: 0.28 to 0.42, 0.43 to 0.57 and
    // 0.58 to 0.72, each 0.14 wide with 0.01 between. No starting state is passed here, so the
    // toggles are kept in `panels` for the controller to set.
    panels.soundToggle = &ui::MakeToggle(runtime, pause, "soundToggle", {0.28f, 0.42f, 0.42f, 0.5f}, "SOUND",
                                         control, "OnSound");
    panels.musicToggle = &ui::MakeToggle(runtime, pause, "musicToggle", {0.43f, 0.42f, 0.57f, 0.5f}, "MUSIC",
                                         control, "OnMusic");
    panels.autoFireToggle = &ui::MakeToggle(runtime, pause, "autoFireToggle", {0.58f, 0.42f, 0.72f, 0.5f},
                                            "AUTO FIRE", control, "OnAutoFire");
    ui::MakeText(runtime, pause, "SensitivityLabel", {0.28f, 0.32f, 0.42f, 0.38f}, "Sensitivity", 20);
    // The settings' range: one stored sensitivity reads the same on both sliders.
    panels.mouseSlider = &ui::MakeSlider(runtime, pause, "mouseSlider", {0.43f, 0.32f, 0.72f, 0.38f}, 0.0f,
                                         1.0f, control, "OnMouseSensitivity");
    ui::MakeButton(runtime, pause, "RateUsButton", {0.28f, 0.18f, 0.42f, 0.26f}, "RATE US", control,
                   "OnRateUS_Button");
    ui::MakeButton(runtime, pause, "MoreGamesButton", {0.43f, 0.18f, 0.57f, 0.26f}, "MORE GAMES", control,
                   "OnMoreGames");
    ui::MakeButton(runtime, pause, "RemoveAdsButton", {0.58f, 0.18f, 0.72f, 0.26f}, "REMOVE ADS", control,
                   "removeAd");
    // PrintData, the waves' dump, stays an operation for tests and scripts: a player
    // has no use for a button that only writes the log.
    AddDesktopSettings(runtime, pause, {0.74f, 0.42f, 0.9f, 0.5f});
}

// Also needs BuildHud first: it reads hud.GameplayCanvas, both to hand it to the loading component
// and to switch it.
void BuildLoadingCanvases(Runtime& runtime, Hud& hud, Panels& panels) {
    // The in-level loading screen: it covers the first entry into a level, and after a
    // cleared level it runs the bar and loads the next scene.
    GameObject& other = ui::MakeCanvas(runtime, "OtherCanvas", 10);
    panels.OtherCanvas = &other;
    ui::MakePanel(runtime, other, "LoadingBackground", ui::kFull, Color{0.08f, 0.1f, 0.08f, 1.0f});
    ui::MakeText(runtime, other, "LoadingText", {0.3f, 0.45f, 0.7f, 0.6f}, "LOADING...", 40);
    Image& bar = ui::MakeFillBar(runtime, other, "fillbar", {0.25f, 0.3f, 0.75f, 0.35f}, kLoadingBarColor);
    // The component sits on the very canvas it is given as OtherCanvas. Its fields are filled
    // before the SetActive below, so it has its bar and both canvases by the time the screen is
    // shown or hidden.
    auto& loading = other.AddComponent<game::GameplayLoading>();
    loading.fillbar = &bar;
    loading.OtherCanvas = &other;
    loading.GameplayCanvas = hud.GameplayCanvas;
    // Once a level has been cleared every activation leaves: an active screen would load at once.
    other.SetActive(GameplayControl::loadingGameplay);
    // The opposite of the line above, so one of the two shows: with loadingGameplay true the
    // loading screen is up and the HUD's canvas is off, with false the reverse. Only the Canvas
    // component is switched; its object stays active.
    hud.GameplayCanvas->SetEnabled(!GameplayControl::loadingGameplay);

    GameObject& loadingCanvas = ui::MakeCanvas(runtime, "LoadingCanvas", 20);
    // No caption is passed here, unlike for the start panel below, which gets "GET READY".
    panels.loadingPanel = &mode::MakeLoadingPanel(runtime, loadingCanvas, "loadingPanel", ui::kFull,
                                                  kPanelColor, "LoadingPanelText");
    // "GET READY" is no wall: the level shows through it and the mouse already looks
    // round, for an animal may be on its way.
    panels.StartLoadingPanel =
        &mode::MakeLoadingPanel(runtime, loadingCanvas, "StartLoadingPanel", ui::kFull,
                                Color{0.05f, 0.07f, 0.05f, 0.3f}, "StartLoadingText", "GET READY");
    // The panel fills the window, so its image would otherwise catch the pointer everywhere. The
    // line relies on MakeLoadingPanel returning an object that carries an Image.
    panels.StartLoadingPanel->GetComponent<Image>()->raycastTarget = false;
}

}  // namespace ws::scenes::hunting
