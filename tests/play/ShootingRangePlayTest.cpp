// The shooting range played headless: start screen, pointer shots at the targets,
// the fallen target dissolving, the testers' level buttons and the way back.
#include <cmath>
#include <string>

#include "HuntingPlayFixture.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "game/world/DesolvingSpawner.h"
#include "game/world/EnemyHealth.h"

namespace ws::play {
namespace {

// Drives the shooting range scene with a simulated mouse and reads the outcome from the targets'
// health, their animations and the text on screen. Open stores the level number before loading the
// scene, because the objective and surroundings depend on it. ClickOn projects a target's position
// through the main camera with OnScreen and feeds one press and release. Shots come after
// OnStartClick, as the range player is hidden until then.
class ShootingRange : public HuntingPlay {
  protected:
    void Open(int level) {
        store().SetInt("LevelCount", level);
        runtime.LoadSceneNow(scenes::kShootingRangeScene);
        Run(0.1);
    }
    // Where a world point shows in the window, in pixels with y upwards.
    Vec2 OnScreen(const Vec3& world) {
        const Camera* camera = Camera::Main();
        const Vec3 local = camera->transform().InverseTransformPoint(world);
        // Half the vertical field of view: a point on the view's upper edge has local.y equal to
        // local.z * tanHalf. With 60 degrees tanHalf is about 0.577, so a point 10 ahead and 5.77
        // up gives y = 1 and lands at full screen height, while one straight ahead gives 0 and
        // lands in the middle. The point must lie in front of the camera, since a negative local.z
        // would mirror it.
        const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const Vec2 screen = runtime.RenderSettings().screenSize;
        const float x = local.x / (local.z * tanHalf * camera->Aspect());
        const float y = local.y / (local.z * tanHalf);
        return Vec2((x + 1.0f) * 0.5f * screen.x, (y + 1.0f) * 0.5f * screen.y);
    }
    // Aims 0.7 above the object's origin, holds the button for one sixtieth of a second and
    // releases it for another, so that the next call starts from a raised button and counts as a
    // new press.
    void ClickOn(const std::string& target) {
        GameObject& object = *runtime.Find(target);
        runtime.Input().SetPointer(OnScreen(object.transform.Position() + Vec3(0.0f, 0.7f, 0.0f)));
        runtime.Input().FeedMouseButton(0, true);
        Run(1.0 / 60.0);
        runtime.Input().FeedMouseButton(0, false);
        Run(1.0 / 60.0);
    }
    game::EnemyHealth& Health(const std::string& target) {
        return *runtime.FindIncludingInactive(target)->GetComponent<game::EnemyHealth>();
    }
};

TEST_F(ShootingRange, StartScreenThenPointerShotsBringATargetDown) {
    Open(4);
    EXPECT_TRUE(Shown("CanvasStart"));
    EXPECT_FALSE(Shown("GameplayCanvas"));
    EXPECT_FALSE(Shown("RangePlayer"));
    EXPECT_FALSE(Shown("Level1Environment"));
    EXPECT_EQ(TextNamed("Objective").text, "Shoot the targets");

    ASSERT_TRUE(Click("OnStartClick"));
    Run(0.1);
    EXPECT_TRUE(Shown("RangePlayer"));
    EXPECT_TRUE(Shown("GameplayCanvas"));
    EXPECT_FALSE(Shown("CanvasStart"));
    EXPECT_FALSE(Shown("CanvasCam"));

    // Three hits bring the boar down; the deer beside it is untouched.
    for (int shot = 0; shot < 3; ++shot) ClickOn("BoarTarget");
    // The deer's 5 is its full health, so this also shows that no shot aimed at the boar strayed.
    EXPECT_FLOAT_EQ(Health("BoarTarget").Health, 0.0f);
    EXPECT_FLOAT_EQ(Health("DeerTarget").Health, 5.0f);
    Run(0.5);
    EXPECT_EQ(runtime.Find("BoarTarget")->GetComponent<Animation>()->playing, "Death");
    EXPECT_EQ(runtime.Find("DeerTarget")->GetComponent<Animation>()->playing, "Idle");
    // A shot at the fence by the targets is no hit.
    runtime.Input().SetPointer(
        OnScreen(runtime.Find("Fence0")->transform.Position() + Vec3(0.0f, 0.6f, 0.0f)));
    runtime.Input().FeedMouseButton(0, true);
    Run(0.1);
    EXPECT_FLOAT_EQ(Health("DeerTarget").Health, 5.0f);
    EXPECT_FLOAT_EQ(Health("ZebraTarget").Health, 8.0f);
    EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "Exception"));
}

// Every click says what it did: the deer's five hits are counted down, the last one
// drops it, a shot past every target is a miss; the line and marker go after a moment.
TEST_F(ShootingRange, EveryShotTellsThePlayerWhatItDid) {
    Open(4);
    EXPECT_EQ(TextNamed("LevelTestTitle").text.find("Testers"), std::string::npos);
    ASSERT_TRUE(Click("OnStartClick"));
    Run(0.1);
    EXPECT_FALSE(Shown("RangeHitText"));
    // The deer needs five hits, so the first click leaves 4 to go and the fifth changes the
    // wording.
    const char* expected[] = {"DEER HIT: 4 MORE", "DEER HIT: 3 MORE", "DEER HIT: 2 MORE", "DEER HIT: 1 MORE",
                              "DEER DOWN!"};
    for (const char* line : expected) {
        ClickOn("DeerTarget");
        EXPECT_TRUE(Shown("RangeHitText"));
        EXPECT_EQ(TextNamed("RangeHitText").text, line);
        EXPECT_TRUE(Shown("RangeHitMarker")) << line;
    }
    // Into the sky above the targets.
    runtime.Input().SetPointer(
        Vec2(runtime.RenderSettings().screenSize.x * 0.5f, runtime.RenderSettings().screenSize.y * 0.95f));
    // Fed by hand because ClickOn needs an object to aim at.
    runtime.Input().FeedMouseButton(0, true);
    Run(1.0 / 60.0);
    runtime.Input().FeedMouseButton(0, false);
    Run(1.0 / 60.0);
    EXPECT_EQ(TextNamed("RangeHitText").text, "MISS");
    EXPECT_FALSE(Shown("RangeHitMarker"));
    Run(2.0);
    EXPECT_FALSE(Shown("RangeHitText"));
}

TEST_F(ShootingRange, ResetStandsTheTargetsUpAgainFromTheStartScreen) {
    Open(4);
    ASSERT_TRUE(Click("OnStartClick"));
    Run(0.1);
    for (int shot = 0; shot < 3; ++shot) ClickOn("BoarTarget");
    ASSERT_FLOAT_EQ(Health("BoarTarget").Health, 0.0f);
    ASSERT_TRUE(Click("ReloadLevel"));
    Run(0.1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kShootingRangeScene);
    EXPECT_TRUE(Shown("CanvasStart"));
    EXPECT_GT(Health("BoarTarget").Health, 0.0f);
}

TEST_F(ShootingRange, TheFirstLevelBringsItsOwnDeerAndObjective) {
    Open(1);
    EXPECT_EQ(TextNamed("Objective").text, "Kill 1 Deer");
    // activeSelf reads the object's own flag and ignores hidden parents; whether it is really
    // shown is checked after the start click.
    EXPECT_TRUE(runtime.FindIncludingInactive("GamePlayStart")->activeSelf());
    EXPECT_TRUE(Shown("Level1Environment"));
    ASSERT_TRUE(Click("OnStartClick"));
    Run(0.1);
    EXPECT_TRUE(Shown("GamePlayStart"));
    for (int shot = 0; shot < 3; ++shot) ClickOn("FirstHuntDeer");
    EXPECT_LE(Health("FirstHuntDeer").Health, 0.0f);
}

TEST_F(ShootingRange, TheFallenTargetDissolvesInTenSeconds) {
    Open(2);
    auto* spawner = runtime.Find("FallenTarget")->GetComponent<game::DesolvingSpawner>();
    Run(5.0);
    // Half of the ten seconds gives 0.5. The 0.1 s that Open already ran puts the spawner at about
    // 5.1 s, a hundredth off and within the 0.02 allowed.
    EXPECT_NEAR(spawner->m_fTime, 0.5f, 0.02f);
    Run(5.5);
    // About 10.6 s have passed, beyond the ten. The -1 default keeps a property that was never set
    // from passing as 0.
    EXPECT_EQ(spawner->m_Mat->GetFloat("_TimeOffs", -1.0f), 0.0f);
    EXPECT_EQ(runtime.Find("FallenTarget")->GetComponent<Animation>()->playing, "Death");
}

TEST_F(ShootingRange, LevelButtonsAndBackLeadToTheMainMenu) {
    Open(9);
    ASSERT_TRUE(Click("Level3"));
    Run(0.1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kMainMenuScene);
    // The level opened with 9, so a stored 3 must come from the button; the back button below
    // leaves the stored 6 alone.
    EXPECT_EQ(store().GetInt("LevelCount", 0), 3);

    Open(6);
    Button* back = runtime.Find("RangeBackButton")->GetComponent<Button>();
    ASSERT_TRUE(back->Press());
    Run(0.1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kMainMenuScene);
    EXPECT_EQ(store().GetInt("LevelCount", 0), 6);
}

TEST_F(ShootingRange, TheMenusRangeButtonOpensIt) {
    runtime.LoadSceneNow(scenes::kMainMenuScene);
    Run(0.1);
    GameObject& holder = runtime.CreateObject("Holder", runtime.Find("canvas"));
    // Built here under a bare holder on the menu's canvas, so the test does not depend on where
    // the menu places its button.
    Button& range = scenes::BuildRangeButton(runtime, holder);
    Run(0.1);
    ASSERT_TRUE(range.Press());
    Run(0.1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kShootingRangeScene);
    EXPECT_TRUE(Shown("CanvasStart"));
}

}  // namespace
}  // namespace ws::play
