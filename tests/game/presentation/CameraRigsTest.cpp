// The small camera-rig components on objects of their own, without a level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "game/presentation/CameraSelection.h"
#include "game/presentation/CameraSwitch.h"
#include "game/presentation/CutSceneControl.h"
#include "game/presentation/FirstPersonCam.h"
#include "game/presentation/SimpleControl.h"

namespace ws::game {
namespace {

// Each test builds a small object tree in a fresh Runtime, runs at least one frame and reads the
// outcome back from the objects. Components and their links are set inside the Instantiate
// callback, so they are in place before the first Step; the assertions on their effects come after
// it. The level cases are table-driven: a row gives the stored level number and the five active
// flags expected one frame later.
constexpr double kFrame = 1.0 / 60.0;

struct RigCase {
    const char* name;
    int level;  // 0: "LevelCount" never stored
    bool cutscene, gameplay, env, day, night;
};

class LevelCameras : public ::testing::TestWithParam<RigCase> {
  protected:
    Runtime runtime;
};

TEST_P(LevelCameras, TheFirstFrameChoosesByTheLevelNumber) {
    const RigCase& c = GetParam();
    // Level 0 leaves the key out, so the Missing row tests the fallback: gameplay on, env left
    // off, and both day and night on.
    if (c.level != 0) runtime.Store().SetInt("LevelCount", c.level);
    GameObject *cutscene = nullptr, *gameplay = nullptr, *env = nullptr, *day = nullptr, *night = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        cutscene = &runtime.CreateObject("cutscene", &root);
        gameplay = &runtime.CreateObject("gameplay", &root);
        env = &runtime.CreateObject("env", &root);
        // Both start the other way round, so that every switch shows.
        cutscene->SetActive(!c.cutscene);
        gameplay->SetActive(!c.gameplay);
        // env starts off, so LevelOne, the one row that expects it on, proves the switch; in the
        // other rows it must stay as it is.
        env->SetActive(false);
        day = &runtime.CreateObject("day", &root);
        night = &runtime.CreateObject("night", &root);
        auto& control = root.AddComponent<CutSceneControl>();
        control.cutscene = Handle<GameObject>(cutscene);
        control.gameplay = Handle<GameObject>(gameplay);
        control.env = Handle<GameObject>(env);
        auto& selection = root.AddComponent<CameraSelection>();
        selection.dayCamera = Handle<GameObject>(day);
        selection.nightCamera = Handle<GameObject>(night);
    });
    runtime.Step(kFrame);
    EXPECT_EQ(cutscene->activeSelf(), c.cutscene);
    EXPECT_EQ(gameplay->activeSelf(), c.gameplay);
    EXPECT_EQ(env->activeSelf(), c.env) << "only level 1 touches the environment";
    EXPECT_EQ(day->activeSelf(), c.day);
    EXPECT_EQ(night->activeSelf(), c.night);
}

// The value after the name is the stored level, then come cutscene, gameplay, env, day and night.
// DayOnly12 stores 12 and expects gameplay and day on, the rest off.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCameras,
                         ::testing::Values(RigCase{"LevelOne", 1, true, false, true, true, true},
                                           RigCase{"DayOnly12", 12, false, true, false, true, false},
                                           RigCase{"DayOnly2", 2, false, true, false, true, false},
                                           RigCase{"NightOnly27", 27, false, true, false, false, true},
                                           RigCase{"NightOnly10", 10, false, true, false, false, true},
                                           RigCase{"Both30", 30, false, true, false, true, true},
                                           RigCase{"Missing", 0, false, true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraSwitch, TheInterfaceCameraTakesTheMainCameraTag) {
    Runtime runtime;
    GameObject *world = nullptr, *ui = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        world = &runtime.CreateObject("WorldCamera", &root);
        world->tag = "MainCamera";
        ui = &runtime.CreateObject("InterfaceCamera", &root);
        ui->tag = "UICam";
        root.AddComponent<CameraSwitch>();
    });
    runtime.Step(kFrame);
    EXPECT_EQ(world->tag, "Stone");
    EXPECT_EQ(ui->tag, "MainCamera");
    // The lookup must follow the changed tags: had world kept its old one, two objects would now
    // answer to MainCamera.
    EXPECT_EQ(runtime.FindWithTag("MainCamera"), ui);
    EXPECT_EQ(runtime.FindWithTag("UICam"), nullptr);
}

TEST(FirstPersonCam, TurnsByTheLookAxesWithoutClamping) {
    Runtime runtime;
    FirstPersonCam* look = nullptr;
    runtime.Instantiate([&](GameObject& root) { look = &root.AddComponent<FirstPersonCam>(); });
    runtime.Step(kFrame);  // started
    for (int i = 0; i < 10; ++i) {
        runtime.Input().FeedAxis("Mouse X", 0.5f);
        runtime.Step(kFrame);
    }
    const Vec3 forward = look->transform().Forward();
    // atan2(x, z) is the yaw away from +Z. Ten frames of 0.5 make 5 axis units, and at 2 degrees
    // each that is 10 degrees; the tolerance absorbs the rounding of ten separate turns.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 10.0f, 1e-3f);
    // Pitch past straight down: 100 units at 2 degrees each.
    runtime.Input().FeedAxis("Mouse Y", -50.0f);
    runtime.Step(kFrame);
    // A pitch of 100 degrees puts the up vector's y near cos 100, about -0.17. A clamp at 90
    // degrees would stop it at about zero.
    EXPECT_LT(look->transform().Up().y, 0.0f) << "the view rolled over";
}

TEST(SimpleControl, ItsPauseButtonStartsTheGameOver) {
    Runtime runtime;
    // -1 tells "nothing was loaded" apart from scene 0, whose loader only records that it ran.
    int loaded = -1;
    runtime.RegisterScene(0, [&](Runtime&) { loaded = 0; });
    SimpleControl* control = nullptr;
    runtime.Instantiate([&](GameObject& root) { control = &root.AddComponent<SimpleControl>(); });
    // The operation is called by its name; ASSERT ends the test here if the call is not accepted,
    // since the load check would then say nothing about pausing.
    ASSERT_TRUE(control->GetOperations().Invoke("OnPause"));
    runtime.Step(kFrame);
    EXPECT_EQ(loaded, 0);
}

}  // namespace
}  // namespace ws::game
