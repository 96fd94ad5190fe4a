// The desktop settings in a window at 1280 x 720: opened with real clicks from the
// menu's settings, the window follows each window setting at once, and a key pressed
// through SDL's event queue rebinds an action.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "FrontFixture.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

// Each test starts in the main menu with a fresh runtime, window and store, so a setting changed
// by one test cannot reach another. The shared ad simulator is reset by hand for the same reason.
class DesktopSettingsWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        services::AdServiceSimulator::Instance().Reset();
        OpenGameScene(scenes::kMainMenuScene);
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
        // The menu needs frames to be laid out, because ClickOnWidget aims at the rectangle a
        // widget was last drawn in.
        Frames(10);
    }
    void TearDown() override {
        services::AdServiceSimulator::Instance().Reset();
        FrontTest::TearDown();
    }
    void OpenPanel() {
        ClickOnWidget("SettingButton");
        ClickOnWidget("DesktopSettingsButton");
        // A failure here ends only this helper. The test that called it goes on and fails at its
        // next click on the panel.
        ASSERT_TRUE(ActiveObject("DesktopSettingsPanel"));
    }
    // Each event gets a frame of its own, so the press is handled before the release arrives. The
    // tests below that press Esc twice rely on two distinct presses.
    void PressKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
            SDL_PushEvent(&event);
            Frames(1);
        }
    }
    // Drawn inside the window, and nothing of it under an advertisement's banner.
    void ExpectInsideAndClearOfTheBanner(const char* name) {
        const float width = static_cast<float>(frontEnd->Window().PointWidth());
        const float height = static_cast<float>(frontEnd->Window().PointHeight());
        const GameObject* object = TestSceneParts::Object(name);
        // The fatal checks stop the helper before a missing or undrawn widget is dereferenced,
        // while the four edge checks are not fatal, so one run reports every side that sticks out.
        ASSERT_NE(object, nullptr) << name;
        const auto rect = frontEnd->Ui().DrawnRect(*object);
        ASSERT_TRUE(rect) << name;
        EXPECT_GE(rect->x, 0.0f) << name;
        EXPECT_GE(rect->y, 0.0f) << name;
        EXPECT_LE(rect->x + rect->width, width) << name;
        EXPECT_LE(rect->y + rect->height, height) << name;
        const auto& banner = frontEnd->Ads().BannerRect();
        // Touching edges do not count as an overlap. A banner without width is not shown, and then
        // the check passes, so a test that cares about the banner must make sure that it is there.
        const bool overlaps = rect->x < banner.x + banner.width && rect->x + rect->width > banner.x &&
                              rect->y < banner.y + banner.height && rect->y + rect->height > banner.y;
        EXPECT_FALSE(banner.width > 0.0f && overlaps) << name;
    }
    bool Fullscreen() const {
        // SDL's desktop full-screen flag contains this bit too, so both kinds of full screen are
        // recognised.
        return (SDL_GetWindowFlags(frontEnd->Window().Sdl()) & SDL_WINDOW_FULLSCREEN) != 0;
    }
};

TEST_F(DesktopSettingsWindowTest, EveryWidgetOfBothPagesIsDrawnInsideTheWindowAndClearOfTheBanner) {
    OpenPanel();
    Frames(3);
    Keep("desktop_settings_display");
    for (const char* name :
         {"DesktopSettingsBack", "DesktopSettingsTitle", "FullscreenToggle", "ResolutionNext", "QualityText",
          "FieldOfViewSliderValue", "EffectsVolumeSliderValue", "PadLookSensitivitySliderValue"})
        ExpectInsideAndClearOfTheBanner(name);
    // The widgets of the keys page are checked only after this click, since a widget needs a drawn
    // rectangle to pass.
    ClickOnWidget("KeysPageButton");
    Frames(2);
    Keep("desktop_settings_keys");
    for (const char* name : {"KeyFire", "KeyHealth", "KeyFreeCursor", "ActionFreeCursor", "ResetKeysButton",
                             "RebindHint", "ConflictText"})
        ExpectInsideAndClearOfTheBanner(name);
}

TEST_F(DesktopSettingsWindowTest, TheWindowFollowsFullScreenAndVsyncAtOnce) {
    OpenPanel();
    ASSERT_FALSE(Fullscreen());
    // Ten frames give the window system time to carry out the change before SDL's flags are read.
    ClickOnWidget("FullscreenToggle", 10);
    EXPECT_TRUE(Fullscreen());
    EXPECT_EQ(runtime->Store().GetInt("Fullscreen"), 1);
    ClickOnWidget("FullscreenToggle", 10);
    EXPECT_FALSE(Fullscreen());

    // The window opened without vsync, the store has it on: each click applies what it shows.
    for (int expected : {0, 1, 0}) {
        ClickOnWidget("VsyncToggle", 3);
        // The default of -1 tells a setting that was never stored from one stored as 0. The
        // setting starts as on, so the first click must store 0, the second 1 and the third 0
        // again.
        EXPECT_EQ(runtime->Store().GetInt("Vsync", -1), expected);
        // A display without sync (Xvfb's) refuses it, and the game says so.
        EXPECT_TRUE(SDL_GL_GetSwapInterval() == expected ||
                    (expected == 1 && log.Contains("Vsync is not available")));
    }
    // The display's modes are there to choose from.
    EXPECT_FALSE(runtime->Application().desktop.displayModes.empty());
}

TEST_F(DesktopSettingsWindowTest, TheVolumeSlidersScaleWhatIsHeard) {
    OpenPanel();
    // This is the level before any slider is touched, and the base for the last check of the test.
    const float music = frontEnd->Sound().MusicVolume();
    ASSERT_GT(music, 0.0f) << "the menu's music plays";
    ClickOnWidget("MasterVolumeSlider", 3);
    const float master = runtime->Store().GetFloat("MasterVolume", -1.0f);
    EXPECT_NEAR(master, 0.5f, 0.05f) << "a click in the middle of the slider";
    // The master volume acts on the output as a whole and leaves the music's own level alone. With
    // a base of 0.8 and both sliders at 0.5, MusicVolume is 0.4, not 0.2.
    EXPECT_NEAR(frontEnd->Sound().OutputVolume(), master, 1e-5f);
    ClickOnWidget("MusicVolumeSlider", 3);
    EXPECT_NEAR(frontEnd->Sound().MusicVolume(), music * runtime->Store().GetFloat("MusicVolume", -1.0f),
                1e-5f);
}

TEST_F(DesktopSettingsWindowTest, ThePadLookSpeedSliderIsStoredAndReachesThePadAtOnce) {
    OpenPanel();
    ASSERT_FLOAT_EQ(frontEnd->Pad().LookSensitivity(), 1.0f);
    ClickOnWidget("PadLookSensitivitySlider", 2);
    const float stored = runtime->Store().GetFloat("PadLookSensitivity", -1.0f);
    // The middle of the range is (0.1 + 5) / 2 = 2.55. The tolerance allows for where the click
    // falls on the slider; the pad itself must then hold exactly the stored value.
    EXPECT_NEAR(stored, 2.55f, 0.15f) << "a click in the middle of 0.1 to 5";
    EXPECT_FLOAT_EQ(frontEnd->Pad().LookSensitivity(), stored);
}

TEST_F(DesktopSettingsWindowTest, AKeyPressedInTheWindowRebindsAndEscGivesUp) {
    OpenPanel();
    ClickOnWidget("KeysPageButton");
    // The click makes the row wait for a key, and the next key pressed becomes its binding.
    ClickOnWidget("KeyReload");
    PressKey(SDLK_t);
    Frames(2);
    EXPECT_EQ(runtime->Input().Bindings().Of(InputAction::Reload), "T");
    EXPECT_EQ(runtime->Store().GetString("KeyReload"), "T");
    // A key already in use is accepted for a second action: Reload keeps T, Crouch gets it too,
    // and the conflict line names both.
    ClickOnWidget("KeyCrouch");
    PressKey(SDLK_t);
    Frames(2);
    Keep("desktop_settings_conflict");
    EXPECT_EQ(TestSceneParts::Object("ConflictText")->GetComponent<Text>()->text,
              "SHARED KEYS  T: Reload + Crouch");
    ClickOnWidget("KeyFreeCursor");
    // While a row waits for a key, Esc only ends the waiting and the old binding stays. With
    // nothing waiting, the second Esc below closes the panel.
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_EQ(runtime->Input().Bindings().Of(InputAction::FreeCursor), "Tab");
    EXPECT_TRUE(ActiveObject("DesktopSettingsPanel")) << "the Esc was the rebinding's";
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(ActiveObject("DesktopSettingsPanel"));
}

TEST_F(DesktopSettingsWindowTest, TheMenusSettingsAndAHuntingPauseShowTheWayIn) {
    ClickOnWidget("SettingButton");
    Frames(2);
    Keep("desktop_settings_menu_entry");
    ASSERT_TRUE(ActiveObject("DesktopSettingsButton"));
    runtime->Store().SetInt("LevelCount", 2);
    // The binding is stored before the level loads, so the level starts with P as its pause key.
    runtime->Store().SetString("KeyPause", "P");
    OpenGameScene(scenes::kHuntingScene);
    // 420 frames are seven seconds of game time, meant to get past the level's loading screens.
    Frames(420);
    // The pause key as bound, through the window; no advertisement comes between.
    services::AdServiceSimulator::Instance().SetReadiness(services::AdReadiness::Unready);
    PressKey(SDLK_ESCAPE);
    Frames(3);
    EXPECT_FALSE(ActiveObject("pausePanel")) << "Esc pauses no longer";
    PressKey(SDLK_p);
    Frames(3);
    ASSERT_TRUE(ActiveObject("pausePanel"));
    Keep("desktop_settings_pause_entry");
    ClickOnWidget("DesktopSettingsButton", 3);
    EXPECT_TRUE(ActiveObject("DesktopSettingsPanel"));
    Frames(2);
    Keep("desktop_settings_over_pause");
    // The helper passes when there is no banner, so the banner has to be up for the checks below
    // to mean anything.
    EXPECT_GT(frontEnd->Ads().BannerRect().width, 0.0f) << "the pause asks for the banner";
    for (const char* name : {"DesktopSettingsBack", "DesktopSettingsTitle", "DisplayPageButton",
                             "KeysPageButton", "FullscreenToggle", "InvertLookToggle"})
        ExpectInsideAndClearOfTheBanner(name);
    // In a level Esc closes the panel, and the pause stays.
    PressKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(ActiveObject("DesktopSettingsPanel"));
    EXPECT_TRUE(ActiveObject("pausePanel"));
}

}  // namespace
}  // namespace ws::test
