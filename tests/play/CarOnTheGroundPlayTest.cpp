// The car on a landscape, driven as a player drives it: it rolls over the hills with
// its underside on or above the ground, its camera never in it, and it stays inside
// the ground's edge; getting out puts the hunter on the ground beside it, clear of
// trees, rocks and the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/TerrainCollider.h"
#include "game/progress/LevelProgress.h"
#include "kit/FPSMain.h"
#include "kit/KitTags.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/HuntingLevels.h"
#include "services/vehicle/VehicleController.h"

namespace ws::play {
namespace {

// Below the ground by more than this counts as under it.
constexpr float kGroundTolerance = 0.05f;
// The least room between the ground and a camera looking at the world.
constexpr float kCameraRoom = 0.3f;
constexpr float kOffTheGround = -1000.0f;

class CarOnTheGround : public HuntingPlay {
  protected:
    void StartOnLandscape(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
        Run(3.5);
        terrain = runtime.FindComponents<TerrainCollider>().empty()
                      ? nullptr
                      : runtime.FindComponents<TerrainCollider>().front();
        ASSERT_NE(terrain, nullptr) << "level " << level << " stands in a landscape";
        // A predator's bite is no part of this: the drive goes on for its whole length.
        kit::PlayerBody::instance->hitPoints = 1e9f;
        kit::PlayerBody::instance->maxHitPoints = 1e9f;
    }
    GameObject& Car() { return *control().Vehicle().Car; }
    GameObject& Body() const { return kit::PlayerController::instance->gameObject(); }
    GameObject& Parked() const { return *runtime.FindIncludingInactive("ParkedCar"); }
    bool Driving() { return control().Controls == 2; }
    // Holds exactly these keys from the next frame on. A key let go and pressed again
    // before one frame has seen it up would read as let go.
    void HoldOnly(const std::vector<std::string>& keys) {
        for (const std::string& key : held)
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) runtime.Input().FeedKeyUp(key);
        for (const std::string& key : keys)
            if (std::find(held.begin(), held.end(), key) == held.end()) runtime.Input().FeedKeyDown(key);
        held = keys;
    }
    void Press(const char* key) {
        runtime.Input().FeedKeyDown(key);
        runtime.Step(kFrame);
        runtime.Input().FeedKeyUp(key);
        runtime.Step(kFrame);
    }
    // The terrain's own height, not the game's question of it.
    bool Ground(const Vec3& at, float& height) const {
        Vec3 normal(0.0f);
        return terrain->GroundAt(at.x, at.z, height, normal);
    }
    // How far the point lies above the ground (negative: under it); a point past the
    // terrain's edge is reported as kOffTheGround.
    float AboveGround(const Vec3& point) const {
        float height = 0.0f;
        return Ground(point, height) ? point.y - height : kOffTheGround;
    }
    // The lowest of the car's underside (its corners, the middles of its sides, its middle).
    float CarClearance() {
        float lowest = 1000.0f;
        for (float across : {-1.0f, 0.0f, 1.0f})
            for (float along : {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f})
                lowest =
                    std::min(lowest, AboveGround(Car().transform.TransformPoint(Vec3(across, 0.0f, along))));
        return lowest;
    }
    Vec3 SeenFrom() {
        const GameObject* camera = Driving() ? control().Vehicle().vehicleCamera.TryGet()
                                             : &kit::PlayerController::instance->playerCamera->gameObject();
        return camera->transform.Position();
    }
    // Every frame's check; false (with what went wrong in `fault`) on the first fault.
    bool OnTheGround(double time) {
        std::ostringstream where;
        where << " at " << time << " s";
        if (Driving()) {
            if (const float clearance = CarClearance(); clearance == kOffTheGround)
                return Fault("the car is past the ground's edge" + where.str());
            else if (clearance < -kGroundTolerance)
                return Fault("the car is " + std::to_string(-clearance) + " m under the ground" +
                             where.str());
            // Nose up while it rolls forward (or tail up backing), no steeper than a car climbs.
            const float speed = control().Vehicle().vehicleController->Speed();
            const float climb = glm::degrees(std::asin(std::clamp(Car().transform.Forward().y, -1.0f, 1.0f)));
            if ((speed > 0.0f && climb > 30.0f) || (speed < 0.0f && -climb > 30.0f))
                return Fault("the car climbs a " + std::to_string(std::abs(climb)) + " degree slope" +
                             where.str());
        } else if (const float feet = AboveGround(Body().transform.Position()); feet < -kGroundTolerance) {
            return Fault("the hunter stands " + std::to_string(-feet) + " m under the ground" + where.str());
        }
        if (const float eye = AboveGround(SeenFrom()); eye < kCameraRoom)
            return Fault(std::string(Driving() ? "the car's" : "the hunter's") + " camera is " +
                         std::to_string(eye) + " m above the ground" + where.str());
        return true;
    }
    // Just out of the car: on the ground, clear of trunks, rocks, logs and the car.
    bool StandsClear(double time) {
        std::ostringstream where;
        where << " at " << time << " s";
        const Vec3 feet = Body().transform.Position();
        if (std::abs(AboveGround(feet)) > kGroundTolerance)
            return Fault("out of the car " + std::to_string(AboveGround(feet)) + " m off the ground" +
                         where.str());
        for (float height : {0.5f, 1.35f}) {
            const Vec3 point = feet + Vec3(0.0f, height, 0.0f);
            for (Collider* collider : runtime.Physics().OverlapSphere(point, 0.4f))
                if (!collider->isTrigger && (collider->gameObject().layer == kit::kCoverLayer ||
                                             collider->gameObject().layer == kit::kSmallPropsLayer ||
                                             &collider->gameObject() == &Parked()))
                    return Fault("out of the car into " + collider->gameObject().name + where.str());
        }
        return true;
    }
    bool Fault(const std::string& what) {
        fault = what;
        return false;
    }
    // Back to the car when the way out led beyond its zone: beside it, on the ground.
    void BackIn() {
        Press("E");
        if (Driving()) return;
        const Vec3 door = Parked().transform.Position() - Parked().transform.Right() * 2.0f;
        float height = 0.0f;
        ASSERT_TRUE(Ground(door, height));
        Body().transform.SetPosition(Vec3(door.x, height, door.z));
        Run(0.1);
        Press("E");
    }

    // A tree trunk as the landscape plants one, standing on the ground at (x, z).
    GameObject& PlantTrunk(const Vec3& at) {
        float height = 0.0f;
        EXPECT_TRUE(Ground(at, height));
        GameObject& trunk = runtime.CreateObject("PlantedTrunk");
        trunk.layer = kit::kCoverLayer;
        trunk.transform.SetPosition(Vec3(at.x, height - 0.15f, at.z));
        auto& shape = trunk.AddComponent<CapsuleCollider>();
        shape.radius = 0.35f;
        shape.height = 4.0f;
        shape.center = Vec3(0.0f, 2.0f, 0.0f);
        return trunk;
    }
    void GetIn() {
        Body().transform.SetPosition(Parked().transform.Position() - Parked().transform.Right() * 2.0f);
        Run(0.1);
        Press("E");
    }

    TerrainCollider* terrain = nullptr;
    std::string fault;
    std::vector<std::string> held;
};

TEST_F(CarOnTheGround, UpTheHillFromTheHuntersStandAndOutAgain) {
    // Level 3: the slope beside the stand that the car once drove into.
    StartOnLandscape(3);
    GetIn();
    ASSERT_TRUE(Driving());
    const Vec3 start = Car().transform.Position();
    double time = 0.0;
    auto hold = [&](const std::vector<std::string>& keys, double seconds) {
        HoldOnly(keys);
        for (int frame = 0; frame < Seconds(seconds); ++frame, time += kFrame) {
            runtime.Step(kFrame);
            ASSERT_TRUE(OnTheGround(time)) << fault;
        }
    };
    hold({"W"}, 2.5);
    hold({"W", "A"}, 1.0);
    hold({}, 0.0);
    EXPECT_GT(glm::distance(Car().transform.Position(), start), 12.0f);
    EXPECT_GT(Car().transform.Position().y, start.y + 0.5f) << "the car climbed the hill";
    Press("E");
    ASSERT_FALSE(Driving());
    EXPECT_TRUE(StandsClear(time)) << fault;
    // Facing where the car faces.
    const Vec3 looks = kit::PlayerController::instance->playerCamera->gameObject().transform.Forward();
    const Vec3 nose = Car().transform.Forward();
    EXPECT_NEAR(glm::degrees(std::atan2(looks.x, looks.z)), glm::degrees(std::atan2(nose.x, nose.z)), 1.0f);
    hold({"S"}, 1.0);
    hold({}, 0.0);
}

TEST_F(CarOnTheGround, ATrunkAheadStopsTheCarAndBackingAwayIsFree) {
    StartOnLandscape(3);
    const Vec3 ahead = Parked().transform.Position() + Parked().transform.Forward() * 14.0f;
    GameObject& trunk = PlantTrunk(ahead);
    GetIn();
    ASSERT_TRUE(Driving());
    HoldOnly({"W"});
    Run(4.0);
    const Vec3 stopped = Car().transform.Position();
    const float gap = glm::distance(Vec3(stopped.x, 0.0f, stopped.z), Vec3(ahead.x, 0.0f, ahead.z));
    EXPECT_GT(gap, 2.4f) << "the car's nose short of the trunk";
    EXPECT_LT(gap, 4.5f) << "it drove up to it";
    EXPECT_NEAR(control().Vehicle().vehicleController->Speed(), 0.0f, 0.2f);
    HoldOnly({"S"});
    Run(1.0);
    HoldOnly({});
    EXPECT_GT(glm::distance(Car().transform.Position(), trunk.transform.Position()), gap + 1.0f);
}

TEST_F(CarOnTheGround, ATreeAtTheDriversDoorSendsTheHunterOutElsewhereInTheZone) {
    StartOnLandscape(3);
    GetIn();
    ASSERT_TRUE(Driving());
    HoldOnly({"W"});
    Run(1.5);
    HoldOnly({});
    Run(2.0);
    const Vec3 door = Car().transform.Position() - Car().transform.Right() * 2.0f;
    PlantTrunk(door);
    Press("E");
    ASSERT_FALSE(Driving());
    EXPECT_TRUE(StandsClear(0.0)) << fault;
    const Vec3 feet = Body().transform.Position();
    EXPECT_GT(glm::distance(Vec3(feet.x, 0.0f, feet.z), Vec3(door.x, 0.0f, door.z)), 0.9f);
    Run(0.1);
    EXPECT_TRUE(Shown("SwitchControlsButton")) << "out within reach of the car";
}

TEST_F(CarOnTheGround, OnAHerdLevelsFlatRunTheCarDrivesOnItsGround) {
    // Level 5's herd runs on ground of its own, which carries no walkers.
    StartLevel(5);
    ASSERT_TRUE(RunUntil(12.0, [&] { return ArmedAndCounting() && kit::FPSMain::instance; }));
    Run(3.5);
    GetIn();
    ASSERT_TRUE(Driving());
    const Vec3 start = Car().transform.Position();
    HoldOnly({"W", "D"});
    Run(2.0);
    HoldOnly({});
    EXPECT_GT(glm::distance(Car().transform.Position(), start), 8.0f);
    EXPECT_FLOAT_EQ(Car().transform.Position().y, 0.0f);
    EXPECT_NEAR(Car().transform.Forward().y, 0.0f, 1e-5f) << "level, not tilted";
}

// Every landscape level's car, driven for 30 s of game time by seeded random keys,
// in and out of the car now and then.
class EveryLandscapeCar : public CarOnTheGround, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLandscapeCar, NeverGoesUnderTheGroundNorLeavesTheHunterThere) {
    const int level = GetParam();
    StartOnLandscape(level);
    float parkedLowest = 1000.0f;
    for (float across : {-1.0f, 1.0f})
        for (float along : {-2.2f, 0.0f, 2.2f})
            parkedLowest = std::min(
                parkedLowest, AboveGround(Parked().transform.TransformPoint(Vec3(across, 0.0f, along))));
    EXPECT_NEAR(parkedLowest, 0.0f, kGroundTolerance)
        << "level " << level << ": the parked car stands on the ground";
    BackIn();
    ASSERT_TRUE(Driving());
    std::mt19937 dice(static_cast<std::uint32_t>(level) * 7919u + 1u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    double time = 0.0;
    float farthest = 0.0f;
    const Vec3 start = Car().transform.Position();
    while (time < 30.0) {
        // Mostly forward, now and then back; steering half the time.
        const float pick = unit(dice);
        const bool forward = pick<0.7f, back = pick> 0.85f;
        const float turn = unit(dice);
        std::vector<std::string> keys;
        if (forward) keys.push_back("W");
        if (back) keys.push_back("S");
        if (turn < 0.25f) keys.push_back("A");
        if (turn > 0.75f) keys.push_back("D");
        HoldOnly(keys);
        const int frames = Seconds(0.3 + 1.5 * unit(dice));
        for (int frame = 0; frame < frames; ++frame, time += kFrame) {
            runtime.Step(kFrame);
            ASSERT_TRUE(OnTheGround(time)) << "level " << level << ": " << fault;
        }
        farthest = std::max(farthest, glm::distance(Car().transform.Position(), start));
        if (unit(dice) < 0.12f) {
            HoldOnly({});
            Press("E");
            ASSERT_FALSE(Driving()) << "level " << level;
            ASSERT_TRUE(StandsClear(time)) << "level " << level << ": " << fault;
            Run(0.2);
            ASSERT_TRUE(OnTheGround(time)) << "level " << level << ": " << fault;
            BackIn();
            ASSERT_TRUE(Driving()) << "level " << level;
        }
    }
    EXPECT_GT(farthest, 20.0f) << "level " << level << ": the car went somewhere";
}

std::vector<int> LandscapeLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= game::LastLevel(); ++level)
        if (!scenes::HuntingLevel(level).herd) levels.push_back(level);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(WaveLevels, EveryLandscapeCar, ::testing::ValuesIn(LandscapeLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace ws::play
