// A gamepad in the window, on SDL's virtual joystick: its events come through the
// front-end's own event loop, as a real pad's would. In play the sticks, triggers
// and buttons press the player's actions (whatever keys they are bound to) and move
// the look axes; out of it the pad moves a visible
// focus over the interface, A presses and B goes back; it may come and go.
#include <SDL.h>

#include <limits>

#include "FrontFixture.h"
#include "VirtualPad.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "front/GamepadInput.h"
#include "game/hunting/GameplayControl.h"
#include "game/menus/DesktopSettings.h"
#include "kit/MissionPlayer.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

// Stands in for the look code of a level: while it runs, the pad plays.
class LooksAround : public Component {
  public:
    // Set again on each Update rather than once, so the lock is renewed in every frame this
    // component runs.
    void Update() override { gameObject().GetRuntime().Input().cursorLocked = true; }
};

// Shared base of the pad tests. It starts in the small test scene, and derived fixtures override
// LoadFirstScene to begin in a game scene instead. Plug must come before Press or any direct use
// of pad, because the pointer is empty until then.
class GamepadWindowTest : public FrontTest {
  protected:
    // Returns void because gtest's ASSERT macros need it; a failed ASSERT here leaves this helper
    // but not the calling test. The frames let the event loop take in the new device before its
    // count is checked.
    void Plug() {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
        Frames(2);
        ASSERT_EQ(frontEnd->Pad().ConnectedPads(), 1);
    }
    // Holds the button for one frame and releases it for another, so two presses in a row arrive
    // as two separate presses. On return the button is already up, so a test that checks
    // GetActionDown or GetKeyDown drives pad->Button itself and looks between the two halves.
    void Press(SDL_GameControllerButton button) {
        pad->Button(button, true);
        Frames(1);
        pad->Button(button, false);
        Frames(1);
    }
    // The frames give LooksAround time to run, so the cursor is already locked when the test sends
    // its first stick or button.
    void Play() {
        runtime->CreateObject("Look").AddComponent<LooksAround>();
        Frames(2);
    }
    // Gives an empty string when nothing has the focus, which lets a test compare "no ring" and a
    // widget's name in the same way.
    std::string FocusedName() const {
        const Selectable* focused = frontEnd->Ui().Focused();
        return focused ? focused->gameObject().name : "";
    }
    InputState& In() { return runtime->Input(); }
    // Made by Plug and kept through an Unplug, so the same object can be plugged in again. As a
    // member of the derived fixture it is destroyed after TearDown has run, but before the base's
    // frontEnd and runtime.
    std::unique_ptr<VirtualPad> pad;
};

TEST(GamepadLookCurve, DeadZoneThenASquaredRiseToFullDeflection) {
    struct Case {
        Vec2 stick;
        Vec2 shaped;
    };
    // The dead zone and the curve work on the stick's length, and the direction is kept. For
    // (-0.3, 0.4) the length is 0.5, (0.5 - 0.15) / 0.85 is 0.412, and its square 0.1696 times the
    // direction (-0.6, 0.8) gives (-0.1017, 0.1356). Shaping each axis by itself would give
    // smaller values here. The length of (1, 1) is capped at 1, which leaves 0.7071 on each axis.
    const Case cases[] = {
        {{0.1f, 0.0f}, {0.0f, 0.0f}},        // inside the dead zone: a resting thumb
        {{0.15f, 0.0f}, {0.0f, 0.0f}},       // its edge
        {{0.575f, 0.0f}, {0.25f, 0.0f}},     // half way past it: a quarter of the speed
        {{0.0f, -1.0f}, {0.0f, -1.0f}},      // full deflection, up
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // a corner is no faster than an edge
        {{-0.3f, 0.4f}, {-0.1017f, 0.1356f}},
    };
    for (const Case& c : cases) {
        const Vec2 out = front::GamepadInput::LookCurve(c.stick, 0.15f, 2.0f);
        EXPECT_NEAR(out.x, c.shaped.x, 1e-3f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(out.y, c.shaped.y, 1e-3f) << c.stick.x << "," << c.stick.y;
    }
}

TEST(GamepadLookSensitivity, KeptWithinItsRange) {
    front::GamepadInput pad;
    EXPECT_TRUE(pad.SetLookSensitivity(2.5f));
    // NaN has its own case because it compares false with both ends of a range, so a plain "below
    // or above" test would let it in. The check after the loop shows that a refused value leaves
    // the last accepted one in place.
    for (float bad : {0.0f, -1.0f, 6.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(pad.SetLookSensitivity(bad)) << bad;
    EXPECT_FLOAT_EQ(pad.LookSensitivity(), 2.5f);
}

// The steps share one pad, whose axes keep their value until they are set again. Each input is
// therefore returned to zero before the next is judged, or the earlier one would still be acting.
TEST_F(GamepadWindowTest, InPlayTheSticksTriggersAndButtonsAreThePlayersActionsAndLook) {
    Play();
    Plug();
    // SDL's stick axes grow to the right and downwards, so pushing forward is negative Y.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // forward
    Frames(1);
    EXPECT_TRUE(In().GetAction(InputAction::WalkForward));
    EXPECT_FALSE(In().GetAction(InputAction::WalkBack));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.4f);  // eased back, still past the let-go point
    Frames(1);
    EXPECT_TRUE(In().GetAction(InputAction::WalkForward));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(1);
    EXPECT_FALSE(In().GetAction(InputAction::WalkForward));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    Frames(1);
    EXPECT_TRUE(In().GetAction(InputAction::WalkLeft));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Frames(1);

    // A full push right turns 60 units a second: one unit in a 1/60 s frame; half way
    // past the dead zone a quarter of that; the stored pad look speed 2 doubles it.
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    Frames(1);
    EXPECT_NEAR(In().GetAxis("Mouse X"), 1.0f, 1e-3f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.575f);
    Frames(1);
    EXPECT_NEAR(In().GetAxis("Mouse X"), 0.25f, 1e-3f);
    runtime->Store().SetFloat("PadLookSensitivity", 2.0f);
    // The stick is still at 0.575 from the step before, so the new speed must take effect without
    // a fresh axis event: 0.25 times 2 is 0.5.
    game::DesktopSettings::ApplyStored(*runtime, false);
    Frames(1);
    EXPECT_NEAR(In().GetAxis("Mouse X"), 0.5f, 1e-3f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);  // up on the stick looks up
    Frames(1);
    // One unit a frame at full deflection, times the speed of 2 stored above. The sign is turned
    // round: the raw axis is -1 while the look axis is positive for up.
    EXPECT_NEAR(In().GetAxis("Mouse Y"), 2.0f, 1e-3f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);

    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(1);
    EXPECT_TRUE(In().GetAction(InputAction::Fire)) << "the right trigger fires";
    // Letting go of one trigger and pulling the other fall in the same frame, so the checks below
    // also show that the two triggers do not disturb each other.
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    Frames(1);
    EXPECT_FALSE(In().GetAction(InputAction::Fire));
    EXPECT_TRUE(In().GetActionDown(InputAction::Scope)) << "the left trigger scopes";
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);

    struct Tap {
        SDL_GameControllerButton button;
        InputAction action;
    };
    // Buttons that stand for a player's action. A is checked by itself below because it is read as
    // a key, and START is left to the level tests, where there is a pause panel to open.
    const Tap taps[] = {{SDL_CONTROLLER_BUTTON_X, InputAction::Reload},
                        {SDL_CONTROLLER_BUTTON_B, InputAction::Crouch},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, InputAction::Grenade},
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::Health},
                        {SDL_CONTROLLER_BUTTON_BACK, InputAction::Car},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputAction::PrimaryWeapon},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputAction::SecondaryWeapon},
                        {SDL_CONTROLLER_BUTTON_Y, InputAction::SwitchWeapon},
                        {SDL_CONTROLLER_BUTTON_LEFTSTICK, InputAction::Run},
                        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, InputAction::SteadyBreath},
                        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::ZoomOut},
                        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::ZoomIn}};
    for (const Tap& tap : taps) {
        const char* name = InfoOf(tap.action).name.data();
        pad->Button(tap.button, true);
        Frames(1);
        // Has to be read right after the first frame of the press; GetActionDown reports the
        // moment of going down, while GetAction below reports the held state.
        EXPECT_TRUE(In().GetActionDown(tap.action)) << name;
        pad->Button(tap.button, false);
        Frames(1);
        EXPECT_FALSE(In().GetAction(tap.action)) << name;
    }
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_TRUE(In().GetKeyDown("Space")) << "A is the space key, which skips";
    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
}

TEST_F(GamepadWindowTest, AReboundActionStaysOnItsPadButton) {
    // Reload on T, crouch on Left Ctrl and walking forward on the up arrow, as a player may
    // choose: the pad's X, B and stick press the actions, not the keys they had.
    runtime->Store().SetString("KeyReload", "T");
    runtime->Store().SetString("KeyCrouch", "LeftControl");
    runtime->Store().SetString("KeyWalkForward", "UpArrow");
    // Called after the three writes so that it reads the new bindings, and before the pad is
    // plugged in, so the pad meets them already in force.
    game::DesktopSettings::ApplyStored(*runtime, false);
    Play();
    Plug();
    pad->Button(SDL_CONTROLLER_BUTTON_X, true);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    Frames(1);
    EXPECT_TRUE(In().GetActionDown(InputAction::Reload));
    EXPECT_TRUE(In().GetActionDown(InputAction::Crouch));
    EXPECT_TRUE(In().GetAction(InputAction::WalkForward));
    // The pad must reach the action directly. If it pressed the default keys instead, R, C and W
    // would show as held here, and the rebound actions would stay up.
    for (const char* oldKey : {"R", "C", "W"}) EXPECT_FALSE(In().GetKey(oldKey)) << oldKey;
    pad->Button(SDL_CONTROLLER_BUTTON_X, false);
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(1);
    EXPECT_FALSE(In().GetAction(InputAction::Reload));
    EXPECT_FALSE(In().GetAction(InputAction::WalkForward));
}

TEST_F(GamepadWindowTest, APadPulledOutLetsGoOfWhatItHeldAndOnePluggedInLaterWorks) {
    Play();
    Plug();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    pad->Button(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    Frames(1);
    // These preconditions give the later checks their meaning: an action that was not held before
    // the pad went could not show that it was let go.
    ASSERT_TRUE(In().GetAction(InputAction::WalkForward));
    ASSERT_TRUE(In().GetAction(InputAction::Run));
    ASSERT_TRUE(In().GetAction(InputAction::Fire));
    // Nothing is released first, so the front-end has to let go of the stick, trigger and button
    // by itself when the device disappears.
    pad->Unplug();
    Frames(2);
    EXPECT_EQ(frontEnd->Pad().ConnectedPads(), 0);
    EXPECT_FALSE(In().GetAction(InputAction::WalkForward));
    EXPECT_FALSE(In().GetAction(InputAction::Run));
    EXPECT_FALSE(In().GetAction(InputAction::Fire)) << "a pulled pad kept firing";

    pad->Plug();
    Frames(2);
    EXPECT_EQ(frontEnd->Pad().ConnectedPads(), 1);
    // A different direction from the one held before the unplugging, so a leftover state cannot
    // pass for new input.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    Frames(1);
    EXPECT_TRUE(In().GetAction(InputAction::WalkRight));
}

// Play is not called here, so no LooksAround locks the cursor and the pad steers the interface.
TEST_F(GamepadWindowTest, OutOfPlayTheDpadMovesARingedFocusAPressesBGoesBack) {
    Plug();
    // The test scene: a slider and a toggle on the left, NEXT at the bottom right.
    EXPECT_EQ(FocusedName(), "");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first step shows the focus nearest the middle
    EXPECT_EQ(FocusedName(), "SensitivitySlider");
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // on a slider, left and right move its value
    Frames(1);
    EXPECT_NEAR(TestSceneParts::Object("SensitivitySlider")->GetComponent<Slider>()->Value(), 0.2f, 1e-4f);
    EXPECT_EQ(FocusedName(), "SensitivitySlider");
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(FocusedName(), "SoundToggle");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(1);
    EXPECT_TRUE(TestSceneParts::Object("SoundToggle")->GetComponent<Toggle>()->IsOn());
    // On a toggle, unlike on the slider above, right moves the focus on to the next widget.
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(FocusedName(), "NextButton");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(1);
    EXPECT_EQ(TestSceneParts::Object("Counter")->GetComponent<ClickCounter>()->clicks, 1);

    // The ring is drawn round the focused button, in the window's own pixels.
    const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("NextButton"));
    ASSERT_TRUE(rect.has_value());
    Keep("pad_focus_ring");
    const Picture picture = Capture();
    // A strip from 8 pixels above the button to 1 pixel below its top edge, reaching 8 pixels past
    // each side. It takes in the ring's upper part but hardly any of the button itself, so the
    // button's own colours cannot make up the count.
    const int x0 = static_cast<int>(rect->x) - 8, y0 = static_cast<int>(rect->y) - 8;
    const int x1 = static_cast<int>(rect->x + rect->width) + 8, y1 = static_cast<int>(rect->y) + 1;
    EXPECT_GT(picture.CountNear(x0, y0, x1, y1, 80, 200, 255, 30), 200) << "no ring above NEXT";

    // Held by hand instead of through Press, since GetKeyDown must be read in the frame the button
    // goes down.
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    Frames(1);
    EXPECT_TRUE(In().GetKeyDown("Escape")) << "B is the Esc key";
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);
    Frames(1);

    MoveMouse(5, 5);
    Frames(1);
    EXPECT_EQ(FocusedName(), "") << "the mouse took over, the ring stays up";
}

class GamepadMenuTest : public GamepadWindowTest {
  protected:
    void LoadFirstScene() override {
        // Written before the scene is opened, so code that reads the store while the scene starts
        // finds it there.
        runtime->Store().SetInt("tutorial", 1);
        OpenGameScene(scenes::kMainMenuScene);
    }
    // Steps the focus towards a widget the way a player would: along the larger gap,
    // and along the other one where nothing lies that way.
    bool WalkTo(const GameObject& goal) {
        // Measured once, so the goal has to stay where it is during the walk. A widget that is not
        // drawn has no rectangle and counts as unreachable.
        const auto target = frontEnd->Ui().DrawnRect(goal);
        if (!target) return false;
        // The limit ends a walk whose focus goes round in circles. Arrival is noticed at the top
        // of the next pass, and showing the first focus uses up a pass too.
        for (int steps = 0; steps < 16; ++steps) {
            const Selectable* focused = frontEnd->Ui().Focused();
            if (focused && &focused->gameObject() == &goal) return true;
            if (!focused) {
                Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                continue;
            }
            const auto from = frontEnd->Ui().DrawnRect(focused->gameObject());
            const Vec2 gap = target->Center() - from->Center();
            const auto across =
                gap.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            const auto along = gap.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP;
            // With the focus at (200, 100) and the goal at (500, 180) the gap is (300, 80), so
            // right is tried first and down only if the focus did not move. Equal gaps go up or
            // down first.
            const bool acrossFirst = std::abs(gap.x) > std::abs(gap.y);
            Press(acrossFirst ? across : along);
            // The same pointer as before the press means that nothing lay in that direction;
            // without this second try the walk would repeat the same useless press until its steps
            // ran out.
            if (frontEnd->Ui().Focused() == focused) Press(acrossFirst ? along : across);
        }
        return false;
    }
};

TEST_F(GamepadMenuTest, TheDpadReachesEveryButtonOfTheMainPanelAndAOpensWhatItNames) {
    // The promotion turns up some time after the menu loads, so the test waits for its close
    // button, with a limit, and clears it away before the pad is used.
    for (int frames = 0; frames < 600 && !ActiveObject("CloseUTMCrossPromotionButton"); ++frames) Frames(1);
    ClickOnWidget("CloseUTMCrossPromotionButton");
    Plug();
    Frames(2);
    const auto buttons = frontEnd->Ui().Pressables();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(buttons.size(), 8u);
    // Each walk starts where the last one ended, so the buttons are reached from one another and
    // not from a fresh focus each time.
    for (const auto& button : buttons) EXPECT_TRUE(WalkTo(*button.object)) << button.object->name;
    ASSERT_TRUE(WalkTo(*TestSceneParts::Object("PlayButton")));
    Keep("pad_menu_focus");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_TRUE(ActiveObject("ModesSelectionPanel"));
    EXPECT_NE(FocusedName(), "PlayButton") << "the focus stayed on a hidden button";
    ASSERT_TRUE(WalkTo(*TestSceneParts::Object("ClassicModeButton")));
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_TRUE(ActiveObject("ClassicLevels"));
    Press(SDL_CONTROLLER_BUTTON_B);
    Frames(2);
    EXPECT_TRUE(ActiveObject("ModesSelectionPanel")) << "B went back as Esc does";
    EXPECT_FALSE(ActiveObject("LevelPanel"));
}

class GamepadHuntingTest : public GamepadWindowTest {
  protected:
    void LoadFirstScene() override {
        runtime->Store().SetInt("LevelCount", 2);
        OpenGameScene(scenes::kHuntingScene);
    }
    // Runs the level until its loading panels are gone and play is allowed, giving up after 900
    // frames. The first 31 frames are not judged, because a panel that has not been shown yet
    // looks the same as one already closed.
    bool PlayUntilReady() {
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            if (frames > 30 && ready && !ready->activeInHierarchy() && !ActiveObject("loadingPanel") &&
                game::GameplayControl::instance->allowUpdate)
                return true;
        }
        return false;
    }
    float CameraYaw() const { return TestSceneParts::MainCamera()->transform().EulerAngles().y; }
    // Degrees the view turns in 20 frames of the right stick pushed fully right.
    float TurnWithTheStick() {
        // Yaw wraps at 360 degrees, so the difference is brought back to the shorter way round:
        // from 350 to 20 gives -330, which becomes 30. This holds while the view turns less than
        // half a circle in the measured frames. The extra frame after centring the stick lets the
        // zero arrive before the angle is read.
        const float yaw = CameraYaw();
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
        Frames(20);
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
        Frames(1);
        float turned = CameraYaw() - yaw;
        if (turned < -180.0f) turned += 360.0f;
        if (turned > 180.0f) turned -= 360.0f;
        return turned;
    }
    // Needs a weapon in the scene, as front() on an empty result is undefined; the tests call it
    // after PlayUntilReady has succeeded.
    int ShotsFired() const { return runtime->FindComponents<kit::Weapon>(true).front()->shotsFired; }
};

TEST_F(GamepadHuntingTest, ThePadTurnsFiresAndPausesALevelAndBResumesIt) {
    ASSERT_TRUE(PlayUntilReady());
    Plug();
    const float turned = TurnWithTheStick();
    EXPECT_GT(turned, 5.0f) << "the right stick did not turn the view";

    const int shots = ShotsFired();
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(2);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Frames(2);
    // Exactly one more: the trigger stays down for two frames, and holding it must not add a
    // second shot.
    EXPECT_EQ(ShotsFired(), shots + 1);

    Press(SDL_CONTROLLER_BUTTON_START);
    Frames(2);
    ASSERT_TRUE(ActiveObject("pausePanel"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The pause asks for an advertisement: B closes it once it may be closed.
    for (int tries = 0; tries < 60 && frontEnd->Ads().Covering(); ++tries) Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_FALSE(frontEnd->Ads().Covering());
    // The B that closed the advertisement must not also count as going back in the panel beneath
    // it, which would have resumed the level.
    ASSERT_TRUE(ActiveObject("pausePanel"));
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(FocusedName(), "") << "the pause panel's buttons take the focus";
    Keep("pad_pause_focus");
    Press(SDL_CONTROLLER_BUTTON_B);
    Frames(2);
    EXPECT_FALSE(ActiveObject("pausePanel"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GamepadHuntingTest, WithReloadOnTThePadsXStillReloadsTheRifle) {
    ASSERT_TRUE(PlayUntilReady());
    runtime->Store().SetString("KeyReload", "T");
    game::DesktopSettings::ApplyStored(*runtime, false);
    Plug();
    kit::Weapon& rifle = *runtime->FindComponents<kit::Weapon>(true).front();
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(2);
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    // Waits out a reload that may follow the shot, up to 600 frames, so that the reload seen at
    // the end can only come from the X button.
    for (int frames = 0; frames < 600 && rifle.IsReloading(); ++frames) Frames(1);
    ASSERT_FALSE(rifle.IsReloading());
    ASSERT_LT(rifle.bulletsLeft, rifle.stats.magazineSize) << "the shot left the magazine full";
    Press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(rifle.IsReloading());
}

TEST_F(GamepadHuntingTest, ThePadLookSpeedSettingScalesTheTurnAndInvertLookFlipsThePadsPitch) {
    ASSERT_TRUE(PlayUntilReady());
    Plug();
    const float atOne = TurnWithTheStick();
    // Keeps the ratio below meaningful, since dividing by a turn close to zero would say nothing
    // about the speed setting.
    ASSERT_GT(atOne, 2.0f);
    // As the settings slider stores and applies it.
    runtime->Store().SetFloat("PadLookSensitivity", 0.5f);
    game::DesktopSettings::ApplyStored(*runtime, false);
    // Both turns last the same number of frames, so the angles compare as the speeds do: 20
    // degrees at the first setting should become 10, give or take 1.
    EXPECT_NEAR(TurnWithTheStick() / atOne, 0.5f, 0.05f);

    // Up on the stick raises the view (the pitch angle falls), and the other way inverted.
    auto pitchChange = [this] {
        const float before = TestSceneParts::MainCamera()->transform().EulerAngles().x;
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
        Frames(5);
        pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
        Frames(1);
        float change = TestSceneParts::MainCamera()->transform().EulerAngles().x - before;
        // Pitch wraps as yaw does: going from 2 to 358 gives 356, which becomes -4, a small rise
        // of the view.
        if (change > 180.0f) change -= 360.0f;
        if (change < -180.0f) change += 360.0f;
        return change;
    };
    const float upright = pitchChange();
    runtime->Store().SetInt("InvertLook", 1);
    game::DesktopSettings::ApplyStored(*runtime, false);
    const float inverted = pitchChange();
    EXPECT_NE(upright, 0.0f);
    // The product is negative just when the two changes have opposite signs. Their sizes are not
    // compared, as the second push starts from where the first left the view.
    EXPECT_LT(upright * inverted, 0.0f) << upright << " then " << inverted;
}

class GamepadMissionTest : public GamepadWindowTest {
  protected:
    void LoadFirstScene() override {
        runtime->Store().SetInt("LevelCount", 3);
        // The key's spelling must match the one read back below, where one throw has to take this
        // count from 2 to 1.
        runtime->Store().SetInt("gernade", 2);
        OpenGameScene(scenes::kMissionScene);
    }
};

TEST_F(GamepadMissionTest, APressesTapToStartAndTheButtonsCrouchThrowAndPause) {
    for (int i = 0; i < 30 && !ActiveObject("tapStart"); ++i) Frames(1);
    ASSERT_TRUE(ActiveObject("tapStart"));
    Plug();
    // With no focus showing, the first A brings it up without pressing anything; the second A does
    // the press.
    Press(SDL_CONTROLLER_BUTTON_A);  // shows the focus on the overlay's button
    EXPECT_EQ(FocusedName(), "TapToStartButton");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(20);
    ASSERT_FALSE(ActiveObject("tapStart"));
    EXPECT_EQ(FocusedName(), "") << "no ring on the combat buttons while the pad plays";

    // The level is now in play, so B crouches here instead of going back as it does in the menus.
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(kit::MissionPlayer::instance->IsCrouched());
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(runtime->Store().GetInt("gernade", 0), 1);
    Press(SDL_CONTROLLER_BUTTON_START);
    Frames(2);
    // This scene's panel name ends in a double l, unlike the hunting scene's pausePanel, and the
    // lookup is by that exact name.
    EXPECT_TRUE(ActiveObject("pausePanell"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace ws::test
