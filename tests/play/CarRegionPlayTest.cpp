// The parked car at the hunter's stand as a player on foot meets it: the car button
// shows only while he stands in the zone round the car, stays up while he drives, and
// leaving the car puts him beside it, in the zone, with the button there to get back in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class CarRegionPlay : public HuntingPlay {
  protected:
    void StartWaveLevel() {
        StartLevel(2);
        ASSERT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
        Run(3.5);
    }
    GameObject& Body() const { return kit::PlayerController::instance->gameObject(); }
    GameObject& Parked() const { return *runtime.FindIncludingInactive("ParkedCar"); }
    // Turns the player to face the point, or away from it, as the mouse would.
    void Face(const Vec3& point, bool away = false) {
        const Vec3 to = point - Body().transform.Position();
        float yaw = glm::degrees(std::atan2(to.x, to.z));
        if (away) yaw += 180.0f;
        kit::PlayerController::instance->look->SetAngles(yaw, 0.0f);
    }
    // Holds W until the car button is in the state asked for.
    bool WalkUntilButton(bool shown, double maxSeconds) {
        runtime.Input().FeedKeyDown("W");
        const bool reached = RunUntil(maxSeconds, [&] { return Shown("SwitchControlsButton") == shown; });
        runtime.Input().FeedKeyUp("W");
        runtime.Step(kFrame);
        return reached;
    }
    float FromCar() const {
        Vec3 apart = Body().transform.Position() - Parked().transform.Position();
        apart.y = 0.0f;
        return glm::length(apart);
    }
};

TEST_F(CarRegionPlay, TheButtonShowsOnlyWhileThePlayerStandsInTheZoneRoundTheParkedCar) {
    StartWaveLevel();
    EXPECT_TRUE(Shown("ParkedCar")) << "the car stands at the hunter's stand";
    EXPECT_FALSE(control().Vehicle().vehicleParent->activeSelf());
    ASSERT_GT(FromCar(), 6.0f);
    EXPECT_FALSE(Shown("SwitchControlsButton")) << "out of the zone at the level's start";
    const int shown = control().Controls;

    Face(Parked().transform.Position());
    ASSERT_TRUE(WalkUntilButton(true, 6.0)) << FromCar() << " m from the car";
    EXPECT_LT(FromCar(), 6.0f);
    EXPECT_TRUE(log.Contains("CarRegion TrigggerEnter: PlayerBody"));

    Face(Parked().transform.Position(), true);
    ASSERT_TRUE(WalkUntilButton(false, 6.0));
    EXPECT_TRUE(log.Contains("CarRegion TrigggerExit: PlayerBody"));
    EXPECT_EQ(control().Controls, shown);
    // Out of the zone the key no more gets the player in than a click does.
    runtime.Input().FeedKeyDown("E");
    runtime.Step(kFrame);
    runtime.Input().FeedKeyUp("E");
    runtime.Step(kFrame);
    EXPECT_EQ(control().Controls, 1);
}

TEST_F(CarRegionPlay, WhileDrivingTheExitButtonStaysAndLeavingPutsThePlayerInTheZone) {
    StartWaveLevel();
    Face(Parked().transform.Position());
    ASSERT_TRUE(WalkUntilButton(true, 6.0));
    const Vec3 parkedAt = Parked().transform.Position();
    ASSERT_TRUE(Click("SwitchControls"));
    ASSERT_EQ(control().Controls, 2);
    EXPECT_FALSE(Shown("ParkedCar")) << "the drivable car takes its place";
    EXPECT_LT(glm::distance(control().Vehicle().Car->transform.Position(), parkedAt), 1e-3f);

    runtime.Input().FeedKeyDown("W");
    Run(2.0);
    runtime.Input().FeedKeyUp("W");
    Run(2.0);
    const Vec3 stopped = control().Vehicle().Car->transform.Position();
    ASSERT_GT(glm::distance(stopped, parkedAt), 8.0f) << "driven out of where the zone stood";
    EXPECT_TRUE(Shown("SwitchControlsButton")) << "the way out stays while driving";
    EXPECT_EQ(log.Count("CarRegion TrigggerExit: PlayerBody"), 0);

    ASSERT_TRUE(Click("SwitchControls"));
    ASSERT_EQ(control().Controls, 1);
    Run(0.2);
    EXPECT_TRUE(Shown("ParkedCar"));
    EXPECT_LT(glm::distance(Parked().transform.Position(), stopped), 1e-3f) << "parked where it stopped";
    EXPECT_TRUE(Shown("SwitchControlsButton")) << "beside the car, in its zone";
    EXPECT_EQ(log.Count("CarRegion TrigggerEnter: PlayerBody"), 2);
    EXPECT_LT(FromCar(), 3.0f);

    // The zone went with the car: walking off the new spot hides the button.
    Face(Parked().transform.Position(), true);
    ASSERT_TRUE(WalkUntilButton(false, 6.0));
    EXPECT_EQ(log.Count("CarRegion TrigggerExit: PlayerBody"), 1);
}

}  // namespace
}  // namespace ws::play
