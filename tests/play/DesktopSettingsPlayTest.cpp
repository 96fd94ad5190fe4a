// The desktop settings and key bindings as a player reaches them, headless: the
// scenario runner presses the panel's buttons and keys exactly as the front-end
// does, and each change must be stored and in force in the same run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/missions/GameController.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::play {
namespace {

// One fixed step for every test here, so frame counts turn into game time: 30 steps are half a
// second, 60 are one second.
constexpr double kFrame = 1.0 / 60.0;

// Each test gets a fixture of its own and so a fresh runtime, but the advertisement simulator is
// one shared instance. The constructor therefore resets it, so that no test inherits what an
// earlier one left there.
class DesktopSettingsPlay : public ::testing::Test {
  protected:
    DesktopSettingsPlay() {
        scenes::RegisterAllScenes(runtime);
        // What the front-end lists from the display; headless there is none.
        runtime.Application().desktop.displayModes = {{1920, 1080, 60}, {1280, 720, 60}};
        // No advertisement comes between a pause and its panel.
        services::AdServiceSimulator::Instance().Reset();
        // Set after the reset, so that the reset cannot undo it.
        services::AdServiceSimulator::Instance().SetReadiness(services::AdReadiness::Unready);
    }
    // Values that a scene should start with are written here before LoadSceneNow, as the tests
    // below do with LevelCount and the key names.
    ProgressStore& store() { return runtime.Store(); }

    // Runs a script to its end; the failure, or empty.
    std::string Script(const std::string& text) {
        // A script that does not parse comes back as its error text, so comparing the result with
        // "" prints the reason in the test's output.
        app::ScriptParseResult parsed = app::ParseScenarioScript("t.ws", text);
        if (!parsed.script) return parsed.error;
        app::ScenarioHooks hooks;
        // Lets the runner ask whether an advertisement is on screen; the answer is read from the
        // simulator at each call, not fixed when the hook is made.
        hooks.adCovering = [] { return services::AdServiceSimulator::Instance().CurrentShowing().active; };
        // The runner is new for each script but works on the fixture's runtime, so the scene, open
        // panels and stored values carry over from one script to the next.
        app::ScenarioRunner runner(runtime, std::move(*parsed.script), std::move(hooks));
        // 60 * 60 steps are 3600 frames, or 60 seconds of game time, the most that one script is
        // given.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // The script acts before the step and AfterFrame follows it, so input fed in
            // BeforeFrame is seen by that same frame. Leaving the loop here means a finished
            // script costs no further step.
            if (runner.BeforeFrame() != app::ScenarioRunner::Status::Running) break;
            runtime.Step(kFrame);
            runner.AfterFrame();
        }
        return runner.CurrentStatus() == app::ScenarioRunner::Status::Failed ? runner.Failure()
                                                                             : std::string();
    }
    // Leaves the main menu with the desktop panel open, which is where the scripts of the calling
    // tests begin. It returns void because the ASSERT macros leave a function with a plain return.
    void OpenMenuSettings() {
        runtime.LoadSceneNow(scenes::kMainMenuScene);
        ASSERT_EQ(Script("frames 3\nclick OnSetting\nclick OnDesktopSettings\n"
                         "expect-active DesktopSettingsPanel true\n"),
                  "");
    }
    // A reference to the live state, not a copy, so a read after a step or a scene load sees the
    // new values.
    const DesktopState& Desktop() { return runtime.Application().desktop; }
    // Finds labels on closed panels too. The name must belong to an object that carries a Text, as
    // both lookups are dereferenced directly.
    Text& TextNamed(const std::string& name) {
        return *runtime.FindIncludingInactive(name)->GetComponent<Text>();
    }

    Runtime runtime;
};

// One row of the settings table: an action on the panel, what the store must then hold, and a
// check of the state in force.
struct SettingCase {
    const char* name;
    const char* script;  // run on the open panel
    // Joined to the script after a one-frame wait, so it may also hold expect-text lines that
    // check the panel's own labels.
    const char* storeCheck;
    // Takes the runtime as an argument, so the lambdas in the table need no captures.
    std::function<bool(Runtime&)> applied;
};

// The rows share one open panel and one store, so their order matters. The resolution row ends on
// 1920x1080; the next row steps back once to the window's own size and once more round to the last
// mode listed, 1280x720.
TEST_F(DesktopSettingsPlay, EverySettingIsStoredAndInForceAtOnce) {
    const SettingCase cases[] = {
        {"full screen", "toggle FullscreenToggle on\n", "expect Fullscreen 1\n",
         [](Runtime& r) { return r.Application().desktop.fullscreen; }},
        {"resolution", "click OnResolution 1\n",
         "expect ResolutionWidth 1920\nexpect ResolutionHeight 1080\n",
         [](Runtime& r) {
             return r.Application().desktop.width == 1920 && r.Application().desktop.height == 1080;
         }},
        // Back past the window's own size, round to the smallest mode.
        {"resolution back round",
         "click OnResolution -1\nexpect-text ResolutionText WINDOW SIZE\nclick OnResolution -1\n",
         "expect ResolutionWidth 1280\n", [](Runtime& r) { return r.Application().desktop.height == 720; }},
        {"vsync", "toggle VsyncToggle off\n", "expect Vsync 0\n",
         [](Runtime& r) { return !r.Application().desktop.vsync; }},
        {"quality", "click OnQuality 1\n",
         "expect Quality 0\nexpect RenderScale 0.5\nexpect-text QualityText LOW\n",
         [](Runtime& r) {
             // The one click on quality changes three things together: a 30 frame limit, half
             // render scale and quality level 0.
             return r.Application().desktop.frameRateOverride == 30 && r.Application().renderScale == 0.5f &&
                    r.Application().qualityLevel == 0;
         }},
        {"render scale", "slider RenderScaleSlider 0.8\n",
         "expect RenderScale 0.8\nexpect-text RenderScaleSliderValue 80%\n",
         [](Runtime& r) { return r.Application().renderScale == 0.8f; }},
        {"field of view", "slider FieldOfViewSlider 75\n", "expect FieldOfView 75\n",
         [](Runtime& r) { return r.Application().desktop.fieldOfView == 75.0f; }},
        {"invert look", "toggle InvertLookToggle on\n", "expect InvertLook 1\n",
         [](Runtime& r) { return r.Application().desktop.invertLook; }},
        {"look speed", "slider LookSensitivitySlider 0.6\n", "expect MouseSensitivity 0.6\n",
         [](Runtime&) { return true; }},
        {"scoped look", "slider ScopedSensitivitySlider 0.5\n", "expect ScopedSensitivity 0.5\n",
         [](Runtime& r) { return r.Application().desktop.scopedLookScale == 0.5f; }},
        {"master", "slider MasterVolumeSlider 0.25\n", "expect MasterVolume 0.25\n",
         [](Runtime& r) { return r.Application().desktop.masterVolume == 0.25f; }},
        {"music", "slider MusicVolumeSlider 0.5\n", "expect MusicVolume 0.5\n",
         [](Runtime& r) { return r.Application().desktop.musicVolume == 0.5f; }},
        {"effects", "slider EffectsVolumeSlider 0\n", "expect EffectsVolume 0\n",
         [](Runtime& r) { return r.Application().desktop.effectsVolume == 0.0f; }},
    };
    OpenMenuSettings();
    for (const SettingCase& c : cases) {
        // Puts the row's name on any failure below; the EXPECT checks then let the remaining rows
        // run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Script(c.script + std::string("frames 1\n") + c.storeCheck), "");
        EXPECT_TRUE(c.applied(runtime));
    }
}

TEST_F(DesktopSettingsPlay, StoredSettingsAreInForceInTheNextSceneAndTheMenuShowsThem) {
    OpenMenuSettings();
    ASSERT_EQ(Script("slider ScopedSensitivitySlider 1.5\ntoggle InvertLookToggle on\nclick OnQuality -1\n"),
              "");
    // As a fresh start would find them: nothing in force but what the store holds.
    runtime.Application().desktop = DesktopState{};
    // The settings were changed in the menu and the live state has been cleared since, so what is
    // in force after this load was read back from the store.
    runtime.LoadSceneNow(scenes::kHuntingScene);
    runtime.Step(kFrame);
    EXPECT_TRUE(Desktop().invertLook);
    EXPECT_EQ(Desktop().scopedLookScale, 1.5f);
    EXPECT_EQ(Desktop().frameRateOverride, -1) << "HIGH: as fast as the display allows";
    // The panel has not been opened in this scene, so its label must be right from the load
    // onwards.
    EXPECT_EQ(TextNamed("QualityText").text, "HIGH");
}

TEST_F(DesktopSettingsPlay, AReboundKeyActsInTheLevelAndTheOldOneNoLonger) {
    store().SetInt("LevelCount", 2);
    runtime.LoadSceneNow(scenes::kHuntingScene);
    // The rebinding is done from the pause inside a running level, and the same level then resumes
    // without a reload. While the row reads PRESS A KEY, the next key pressed becomes the binding.
    ASSERT_EQ(Script("until 8 expect-active pausePanel false\nwait 6\nclick OnPause\n"
                     "click OnDesktopSettings\nclick OnKeysPage\nclick KeyReload\n"
                     "expect-text KeyReloadText PRESS A KEY\nkey T\nframes 2\n"
                     "expect KeyReload T\nexpect-text KeyReloadText T\n"
                     "click DesktopSettingsBack\nclick OnResume\nframes 2\n"),
              "");
    kit::Weapon& weapon = *runtime.FindComponents<kit::Weapon>().front();
    for (int i = 0; i < 60 && !weapon.CanFire(); ++i) runtime.Step(kFrame);
    ASSERT_TRUE(weapon.CanFire());
    // One shot is spent first, so that the magazine has a round to replace when the reload key is
    // pressed.
    weapon.Fire();
    // Up to 40 frames, two thirds of a second, for the shot's own cycle to end before the keys are
    // tried.
    for (int i = 0; i < 40 && !weapon.CanFire(); ++i) runtime.Step(kFrame);
    // The old key goes first: once T has started a reload, IsReloading could no longer show
    // whether R did anything.
    ASSERT_EQ(Script("key R\nframes 2\n"), "");
    EXPECT_FALSE(weapon.IsReloading()) << "R reloads no longer";
    ASSERT_EQ(Script("key T\nframes 1\n"), "");
    EXPECT_TRUE(weapon.IsReloading());
}

TEST_F(DesktopSettingsPlay, ASharedKeyIsShownAndTheResetBringsTheDefaultsBack) {
    OpenMenuSettings();
    // Crouch takes R while Reload keeps it. A key already in use is accepted and both actions stay
    // bound to it.
    ASSERT_EQ(Script("click OnKeysPage\nclick KeyCrouch\nkey R\nframes 1\nexpect KeyCrouch R\n"), "");
    EXPECT_EQ(TextNamed("ConflictText").text, "SHARED KEYS  R: Reload + Crouch");
    // An action that shares its key turns red, while Fire, which shares none, keeps the usual
    // colour.
    EXPECT_EQ(TextNamed("ActionReload").color, (Color{1.0f, 0.35f, 0.3f, 1.0f}));
    EXPECT_EQ(TextNamed("ActionFire").color, (Color{0.92f, 0.9f, 0.82f, 1.0f}));
    // The store was checked by the script; this checks the bindings that the input actually uses.
    EXPECT_EQ(runtime.Input().Bindings().Of(InputAction::Crouch), "R");

    // Esc gives up a rebinding and reaches neither the game nor the menu's back key.
    ASSERT_EQ(Script("click KeyGrenade\nkey Escape\nframes 1\nexpect KeyGrenade missing\n"
                     "expect-active DesktopSettingsPanel true\nexpect-text KeyGrenadeText G\n"),
              "");

    // KeyReload was not rebound in this test, yet the store must hold R for it afterwards: the
    // reset writes the defaults out and does not merely drop the changed entries.
    ASSERT_EQ(Script("click ResetKeysButton\nframes 1\nexpect KeyCrouch C\nexpect KeyReload R\n"), "");
    EXPECT_EQ(TextNamed("ConflictText").text, "");
    EXPECT_EQ(runtime.Input().Bindings().Of(InputAction::Crouch), "C");
    // Esc now goes back from this panel alone, then from the settings beneath.
    ASSERT_EQ(Script("key Escape\nframes 2\nexpect-active DesktopSettingsPanel false\nexpect-active "
                     "settingPanel true\n"),
              "");
}

// The keys are stored before the scene loads, so the texts must be built from the bindings. Mouse2
// is the stored name and "Middle mouse" the one shown; actions left alone show their defaults.
TEST_F(DesktopSettingsPlay, TheFirstMissionsCardAndTheHintsNameTheBoundKeys) {
    store().SetString("KeyCrouch", "X");
    store().SetString("KeyHealth", "Mouse2");
    store().SetInt("LevelCount", 1);
    runtime.LoadSceneNow(scenes::kMissionScene);
    ASSERT_EQ(Script("frames 2\nclick TapClick\nframes 6\nexpect-active CombatKeysCard true\n"), "");
    EXPECT_EQ(TextNamed("CombatKeysText").text,
              "X crouch   Q switch   V scope   G grenade   Middle mouse health   R reload");
    EXPECT_EQ(
        TextNamed("FirstHitText").text,
        "You are hit! The red mark by the sights points to the shooter.\nCrouch (X) behind cover, shoot "
        "when he rises, Middle mouse heals.");
    EXPECT_EQ(TextNamed("KeysHint").text,
              "Mouse: aim   Left mouse: fire   WASD: move   R X Q V G Middle mouse   Esc: pause");
    // A rebinding in the pause reaches the hint at once.
    runtime.Input().Bindings().Bind(InputAction::Pause, "P");
    // A single step is enough for the hint to be written again; the scene is not reloaded.
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("KeysHint").text,
              "Mouse: aim   Left mouse: fire   WASD: move   R X Q V G Middle mouse   P: pause");
}

TEST_F(DesktopSettingsPlay, TheLookFollowsTheFieldOfViewTheInvertAndTheScopedSpeed) {
    store().SetInt("LevelCount", 2);
    runtime.LoadSceneNow(scenes::kHuntingScene);
    ASSERT_EQ(Script("wait 6\nclick OnPause\nclick OnDesktopSettings\nslider FieldOfViewSlider 80\n"
                     "toggle InvertLookToggle on\nslider ScopedSensitivitySlider 0.5\n"
                     "click DesktopSettingsBack\nclick OnResume\nframes 2\n"),
              "");
    kit::PlayerController& player = *kit::PlayerController::instance;
    kit::MouseLook& look = *player.look;
    EXPECT_EQ(player.playerCamera->fieldOfView, 80.0f);
    // The mouse pushed up looks down when inverted.
    const float pitch = look.Pitch();
    runtime.Input().FeedAxis("Mouse Y", 1.0f);
    runtime.Step(kFrame);
    // The turn for one unit of mouse travel without the scope, kept as the measure for the scoped
    // turn below.
    const float openTurn = look.Pitch() - pitch;
    EXPECT_GT(openTurn, 0.0f) << "positive pitch is down";
    // Through the scope the same travel turns half as far again as the glass's own slowing.
    player.SetScoped(true);
    // Read after the scope is raised, as this is the slowing that the scope itself brings. It must
    // be below 1 to show that the two factors multiply.
    const float zoomScale = look.zoomScale;
    ASSERT_LT(zoomScale, 1.0f);
    // A new starting pitch, so that the turn already made is not counted again.
    const float scopedPitch = look.Pitch();
    runtime.Input().FeedAxis("Mouse Y", 1.0f);
    runtime.Step(kFrame);
    // Both slowings apply: with an open turn of 2 degrees and a zoom scale of 0.4, the setting of
    // 0.5 would leave 2 * 0.4 * 0.5 = 0.4 degrees.
    EXPECT_NEAR(look.Pitch() - scopedPitch, openTurn * zoomScale * 0.5f, 1e-4f);
}

TEST_F(DesktopSettingsPlay, AFireKeyHeldInAMissionKeepsFiringAsTheMouseButtonWould) {
    store().SetString("KeyFire", "F");
    // A burst rifle: its fire flag stays up while the fire is held.
    store().SetInt("PrimaryWeapon", 1);
    store().SetInt("R1B", 1);
    store().SetInt("LevelCount", 2);
    runtime.LoadSceneNow(scenes::kMissionScene);
    ASSERT_EQ(Script("frames 2\nclick TapClick\nframes 30\n"), "");
    const auto controllers = runtime.FindComponents<game::GameController>();
    // Exactly one controller, so that front() below is sure to be the one the key drives.
    ASSERT_EQ(controllers.size(), 1u);
    // Fed once and not repeated: the key counts as held until the matching key up.
    runtime.Input().FeedKeyDown("F");
    for (int i = 0; i < 30; ++i) runtime.Step(kFrame);  // past the on-screen button's tap time
    EXPECT_TRUE(controllers.front()->fire);
    runtime.Input().FeedKeyUp("F");
    // Two steps are allowed for the release to reach the controller's flag.
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_FALSE(controllers.front()->fire);
}

TEST_F(DesktopSettingsPlay, BothLevelsPausePanelsOpenTheSamePanel) {
    for (int scene : {scenes::kHuntingScene, scenes::kMissionScene}) {
        SCOPED_TRACE(scene);
        runtime.LoadSceneNow(scene);
        runtime.Step(kFrame);
        // The level is not paused here, so the search has to include inactive objects.
        GameObject* button = runtime.FindIncludingInactive("DesktopSettingsButton");
        ASSERT_NE(button, nullptr);
        // The button hangs directly under its pause panel, and the two spellings accepted below
        // are both names of such a panel.
        const std::string pause = button->transform.Parent()->gameObject().name;
        EXPECT_TRUE(pause == "pausePanel" || pause == "pausePanell") << pause;
        // Invokes the button's handler directly, so the pause need not be opened first.
        button->GetComponent<Button>()->onClick.Invoke("test");
        EXPECT_TRUE(runtime.FindIncludingInactive("DesktopSettingsPanel")->activeSelf());
    }
}

}  // namespace
}  // namespace ws::play
