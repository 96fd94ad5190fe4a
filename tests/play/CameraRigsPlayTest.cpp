// The cameras of a hunting level in the real scene: level 1's cut-scene and its
// hand-over to the player, and what the game adds to the player's camera.
#include <string>

#include "HuntingPlayFixture.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/presentation/SwitchControls.h"
#include "kit/Autoplay.h"
#include "kit/FPSMain.h"
#include "kit/PlayerCamera.h"
#include "kit/PlayerController.h"
#include "kit/RigSetup.h"
#include "services/minimap/MiniMap.h"

namespace ws::play {
namespace {

// Plays hunting levels 1 and 2 in the real scene, reading the state of cameras, panels and the
// player's rig after stepping the game. Level 1 starts with a cut-scene that holds back the
// player's rig, the crosshair and the car switch until it runs out or is skipped; level 2 has the
// rig from its first frame. The timed checks look shortly before and shortly after a moment, so
// changing a delay in the game means moving both sides of its check.
constexpr double kCutSceneSeconds = 9.0;

class CameraRigsPlay : public HuntingPlay {
  protected:
    // The camera the window shows on top.
    std::string TopCamera() const {
        // Relies on AllByDepth listing the topmost camera last. With no camera the name is empty,
        // so a comparison fails instead of reading past the list.
        const auto cameras = Camera::AllByDepth();
        return cameras.empty() ? "" : cameras.back()->gameObject().name;
    }
    bool CutSceneOn() const { return Shown("CutScene"); }
    // The search includes inactive objects because the rig may still be waiting. Neither lookup is
    // checked, so a level must be loaded first.
    kit::PlayerCamera& PlayerCameraOfTheLevel() const {
        return *runtime.FindIncludingInactive("PlayerCamera")->GetComponent<kit::PlayerCamera>();
    }
};

TEST_F(CameraRigsPlay, LevelOneOpensOnTheCutSceneThenHandsOverToThePlayerOnce) {
    StartLevel(1);
    runtime.Step(kFrame);
    ASSERT_TRUE(CutSceneOn());
    EXPECT_EQ(TopCamera(), "CutSceneCamera");
    EXPECT_FALSE(kit::FPSMain::instance) << "the rig waits behind the cut-scene";
    EXPECT_TRUE(Shown("HerdGround"));
    EXPECT_FALSE(Shown("Crosshair"));
    EXPECT_FALSE(Shown("SwitchControlsButton"));

    // Checks the end from both sides: still on at about 8.8 s, gone by about 9.2 s.
    Run(kCutSceneSeconds - 0.2);
    EXPECT_TRUE(CutSceneOn());
    ASSERT_TRUE(RunUntil(0.4, [&] { return !CutSceneOn(); }));
    EXPECT_TRUE(kit::FPSMain::instance);
    EXPECT_TRUE(kit::PlayerController::instance);
    EXPECT_EQ(TopCamera(), "PlayerCamera");
    EXPECT_TRUE(Shown("Crosshair"));
    EXPECT_TRUE(Shown("switchControls"));
    EXPECT_FALSE(Shown("SwitchControlsButton")) << "until the player stands at the car";
    StandAtTheCar();
    EXPECT_TRUE(Shown("SwitchControlsButton"));
    // The level's controller holds the player's camera, not the cut-scene's.
    ASSERT_TRUE(RunUntil(1.0, [&] { return control().mainCamera.TryGet() != nullptr; }));
    EXPECT_EQ(control().mainCamera->gameObject().name, "PlayerCamera");

    // Twenty more seconds give a second hand-over time to show itself, as a restarted cut-scene or
    // a second line in the log.
    Run(20.0);
    EXPECT_FALSE(CutSceneOn());
    EXPECT_EQ(log.Count("CASE A Level Number: 1"), 1);
}

TEST_F(CameraRigsPlay, AfterTheCutSceneTheBotClearsLevelOne) {
    // Set before the level starts, so the bot is already on when the rig appears; the 120 s
    // include the cut-scene.
    kit::SetAutoplay(true);
    StartLevel(1);
    ASSERT_TRUE(RunUntil(120.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("gold", 0), 200);
}

struct SkipCase {
    const char* name;
    const char* key;  // empty: the left mouse button
};

class CutSceneSkip : public CameraRigsPlay, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CutSceneSkip, AKeyOrAClickEndsItAtOnceButNotWhilePaused) {
    const SkipCase& c = GetParam();
    const auto press = [&] {
        // An empty key has the terminator as its first character, which reads as false and picks
        // the mouse button.
        if (*c.key)
            runtime.Input().FeedKeyDown(c.key);
        else
            runtime.Input().FeedMouseButton(0, true);
    };
    const auto release = [&] {
        if (*c.key)
            runtime.Input().FeedKeyUp(c.key);
        else
            runtime.Input().FeedMouseButton(0, false);
    };
    StartLevel(1);
    Run(4.0);
    ASSERT_TRUE(CutSceneOn());
    ASSERT_TRUE(Click("OnPause"));
    press();
    runtime.Step(kFrame);
    release();
    // 4 s before the pause and 12 s under it make 16 s, well past the 9 s length, so a clock that
    // ignored the pause would have ended it.
    Run(12.0);
    EXPECT_TRUE(CutSceneOn()) << "a paused cut-scene neither skips nor runs out";
    ASSERT_TRUE(Click("OnResume"));
    // A fresh press after the earlier release, so the skip cannot come from input held over from
    // the pause.
    press();
    runtime.Step(kFrame);
    release();
    runtime.Step(kFrame);
    EXPECT_FALSE(CutSceneOn());
    EXPECT_TRUE(kit::PlayerController::instance);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CutSceneSkip,
                         ::testing::Values(SkipCase{"Space", "Space"}, SkipCase{"Return", "Return"},
                                           SkipCase{"Click", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigsPlay, TheCarWaitsForTheCutSceneToEnd) {
    StartLevel(1);
    Run(4.0);
    ASSERT_TRUE(CutSceneOn());
    EXPECT_FALSE(Click("SwitchControls")) << "the car button waits with the crosshair";
    runtime.Input().FeedKeyDown("E");
    runtime.Step(kFrame);
    runtime.Input().FeedKeyUp("E");
    EXPECT_EQ(control().Controls, 1);
    // Reached anyway, the switch leaves nothing half done.
    control().SwitchControls();
    EXPECT_EQ(control().Controls, 1);
    EXPECT_TRUE(Shown("FPS_Essentials_Controls"));
    EXPECT_FALSE(control().Vehicle().vehicleParent->activeSelf());
}

TEST_F(CameraRigsPlay, OtherLevelsHaveNoCutScene) {
    StartLevel(2);
    runtime.Step(kFrame);
    EXPECT_FALSE(CutSceneOn());
    EXPECT_TRUE(kit::FPSMain::instance);
    EXPECT_TRUE(game::SwitchControls::instance);
    EXPECT_EQ(TopCamera(), "PlayerCamera");
}

TEST_F(CameraRigsPlay, AThirdPersonStartTurnsFirstPersonAfterOneScaledSecond) {
    StartLevel(2);
    kit::PlayerCamera& camera = PlayerCameraOfTheLevel();
    // Set before the wait for the player, so the camera's first frame already finds it in third
    // person.
    camera.SetThirdPerson(true);
    ASSERT_TRUE(RunUntil(0.5, [&] { return kit::PlayerController::instance.TryGet() != nullptr; }));
    runtime.Step(kFrame);  // the camera's first frame
    ASSERT_NE(services::MiniMap::instance.TryGet(), nullptr);
    EXPECT_EQ(services::MiniMap::instance->FollowTarget(), &camera.gameObject());
    Run(0.5);
    ASSERT_TRUE(Click("OnPauseOut"));
    Run(3.0);
    EXPECT_TRUE(camera.IsThirdPerson()) << "the wait is on scaled time";
    ASSERT_TRUE(Click("OnResume"));
    // With the 0.5 s before the pause this makes about 0.9 s of scaled time, just short of the
    // switch; the next 0.2 s carry it to about 1.1 s. The 3 s under the pause add nothing.
    Run(0.4);
    EXPECT_TRUE(camera.IsThirdPerson());
    Run(0.2);
    EXPECT_FALSE(camera.IsThirdPerson());
}

TEST_F(CameraRigsPlay, TheWeaponViewIsArrangedTwoSecondsIntoTheLevel) {
    StartLevel(2);
    ASSERT_TRUE(RunUntil(0.5, [&] { return kit::PlayerController::instance.TryGet() != nullptr; }));
    const auto& setup = *runtime.FindIncludingInactive("PlayerCamera")->GetComponent<kit::RigSetup>();
    // Counted from the player's appearance: still disabled at 1.9 s, enabled and arranged by 2.1
    // s.
    Run(1.9);
    EXPECT_FALSE(setup.IsEnabled());
    Run(0.2);
    EXPECT_TRUE(setup.IsEnabled());
    EXPECT_TRUE(setup.IsArranged());
    EXPECT_TRUE(kit::PlayerController::instance->weaponObject->activeInHierarchy());
}

}  // namespace
}  // namespace ws::play
