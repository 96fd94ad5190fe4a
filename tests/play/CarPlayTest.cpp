// The car as a player finds it: in with E, W drives it forward, out with E again;
// no shot and no scope from the driver's seat; the markers read distances from the
// player on foot and from the car while driving.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"
#include "services/minimap/TargetMarkers.h"
#include "services/vehicle/VehicleController.h"

namespace ws::play {
namespace {

class CarPlay : public HuntingPlay {
  protected:
    // A wave level, armed, with the camera wait over, the player at the car.
    void StartWaveLevel() {
        StartLevel(2);
        ASSERT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
        Run(3.5);
        StandAtTheCar();
    }
    void Press(const char* key) {
        runtime.Input().FeedKeyDown(key);
        runtime.Step(kFrame);
        runtime.Input().FeedKeyUp(key);
        runtime.Step(kFrame);
    }
    std::string SwitchLabel() {
        return control().Hud().SwitchControlsButton->gameObject().GetComponentInChildren<Text>(true)->text;
    }
    GameObject& Car() { return *control().Vehicle().Car; }
    GameObject& PlayerBody() const { return kit::PlayerController::instance->gameObject(); }
    services::TargetMarkers& Markers() { return *control().Hud().targetMarkers; }
};

TEST_F(CarPlay, EKeyGetsInWDrivesForwardAndEGetsOutBesideTheCar) {
    StartWaveLevel();
    EXPECT_EQ(SwitchLabel(), "CAR");
    Press("E");
    ASSERT_EQ(control().Controls, 2);
    EXPECT_EQ(SwitchLabel(), "EXIT CAR");
    EXPECT_EQ(Markers().LocalPlayer(), &Car());

    const Vec3 start = Car().transform.Position();
    const Vec3 ahead = Car().transform.Forward();
    runtime.Input().FeedKeyDown("W");
    Run(2.0);
    runtime.Input().FeedKeyUp("W");
    Run(2.0);  // it rolls to a stop
    const Vec3 moved = Car().transform.Position() - start;
    EXPECT_GT(glm::dot(moved, ahead), 5.0f);
    EXPECT_LT(std::abs(glm::dot(moved, Car().transform.Right())), 0.5f);
    EXPECT_NEAR(control().Vehicle().vehicleController->Speed(), 0.0f, 1e-3f);

    Press("E");
    ASSERT_EQ(control().Controls, 1);
    EXPECT_EQ(SwitchLabel(), "CAR");
    EXPECT_EQ(Markers().LocalPlayer(), &PlayerBody());
    // On foot beside the car where it stopped, not back where the drive began.
    Vec3 apart = PlayerBody().transform.Position() - Car().transform.Position();
    apart.y = 0.0f;
    EXPECT_GT(glm::length(apart), 1.2f);
    EXPECT_LT(glm::length(apart), 3.0f);
    // And walking again moves the player, not the parked car.
    const Vec3 parked = Car().transform.Position();
    runtime.Input().FeedKeyDown("W");
    Run(1.0);
    runtime.Input().FeedKeyUp("W");
    EXPECT_LT(glm::distance(Car().transform.Position(), parked), 1e-3f);
    EXPECT_GT(glm::distance(PlayerBody().transform.Position(), parked), glm::length(apart) + 0.5f);
}

TEST_F(CarPlay, FromTheDriversSeatTheRifleNeitherFiresNorScopes) {
    StartWaveLevel();
    kit::PlayerController& player = *kit::PlayerController::instance;
    kit::Weapon& weapon = *player.weaponObject->GetComponent<kit::Weapon>();
    player.SetScoped(true);
    Press("E");
    ASSERT_EQ(control().Controls, 2);
    EXPECT_FALSE(player.IsScoped()) << "getting in lowers the scope";
    EXPECT_FALSE(Shown("ScopeButton"));
    EXPECT_FALSE(Shown("Crosshair"));

    const int shots = weapon.shotsFired;
    for (int button : {0, 1}) {
        runtime.Input().FeedMouseButton(button, true);
        runtime.Step(kFrame);
        runtime.Input().FeedMouseButton(button, false);
        runtime.Step(kFrame);
    }
    EXPECT_EQ(weapon.shotsFired, shots);
    EXPECT_FALSE(player.IsScoped());

    Press("E");
    EXPECT_TRUE(Shown("ScopeButton"));
    EXPECT_TRUE(Shown("Crosshair"));
}

TEST_F(CarPlay, TheKeyDoesNothingWhileTheGameIsPaused) {
    StartWaveLevel();
    ASSERT_TRUE(Click("OnPause"));
    runtime.Step(kFrame);
    Press("E");
    EXPECT_EQ(control().Controls, 1);
}

TEST_F(CarPlay, AMarkerReadsTheDistanceFromThePlayerNotFromTheLevelsStart) {
    StartWaveLevel();
    services::TargetMarkers& markers = Markers();
    ASSERT_EQ(markers.LocalPlayer(), &PlayerBody());
    const std::vector<GameObject*> targets = markers.Targets();
    ASSERT_FALSE(targets.empty());
    GameObject& animal = *targets.front();
    // An animal at the player's feet: the level's entry object stands far from here.
    const Vec3 feet = PlayerBody().transform.Position();
    ASSERT_GT(glm::length(Vec3(feet.x, 0.0f, feet.z)), 10.0f)
        << "the level starts the player away from the origin";
    animal.transform.SetPosition(feet + Vec3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(markers.DistanceTo(animal));
    EXPECT_NEAR(*markers.DistanceTo(animal), 1.0f, 0.05f);
    EXPECT_EQ(markers.TargetsByDistance().front(), &animal);

    // Walking away: the reading follows the player.
    runtime.Input().FeedKeyDown("S");
    Run(1.0);
    runtime.Input().FeedKeyUp("S");
    const float walked = glm::distance(PlayerBody().transform.Position(), feet);
    ASSERT_GT(walked, 1.0f);
    EXPECT_NEAR(*markers.DistanceTo(animal),
                glm::distance(PlayerBody().transform.Position(), animal.transform.Position()), 0.3f);

    // While driving, from the car.
    Press("E");
    const Vec3 car = Car().transform.Position();
    EXPECT_NEAR(
        *markers.DistanceTo(animal),
        glm::length(Vec3(animal.transform.Position().x - car.x, 0.0f, animal.transform.Position().z - car.z)),
        1e-3f);
}

}  // namespace
}  // namespace ws::play
