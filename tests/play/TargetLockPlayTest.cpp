// "ON TARGET" under the sights as a player sees it: while a shot fired now would hit a
// living animal's body, scoped or not, and never on a dead one, on the grass at its
// feet, in the gap between two, or on one the fog hides.
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "kit/DamageReceiver.h"
#include "kit/PlayerController.h"
#include "play/HuntingPlayFixture.h"
#include "services/minimap/TargetMarker.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::play {
namespace {

class TargetLockPlay : public HuntingPlay {
  protected:
    void StartWaveLevel() {
        StartLevel(2);
        ASSERT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
        Run(3.5);
    }
    // The live animal, held still this far along the view and this far across it, its
    // body's middle on the line of the sights (or `drop` below it).
    void Hold(GameObject& animal, float distance, float across, float drop = 0.0f) {
        const Transform& eye = Camera::Main()->transform();
        const Vec3 at = eye.Position() + eye.Forward() * distance + eye.Right() * across;
        const Collider* body = nullptr;
        for (Collider* c : animal.GetComponentsInChildren<Collider>())
            if (!c->isTrigger && (!body || c->BoundsRadius() > body->BoundsRadius())) body = c;
        const float height = body ? body->BoundsCenter().y - animal.transform.Position().y : 0.8f;
        animal.transform.SetPosition(Vec3(at.x, at.y - height - drop, at.z));
        // Head on to the hunter: its narrowest side.
        const Vec3 toEye = eye.Position() - at;
        animal.transform.SetRotation(
            EulerDegrees(Vec3(0.0f, glm::degrees(std::atan2(toEye.x, toEye.z)), 0.0f)));
    }
    bool HintAfter(GameObject& animal, float distance, float across, float drop = 0.0f) {
        for (int frame = 0; frame < 6; ++frame) {
            Hold(animal, distance, across, drop);
            runtime.Step(kFrame);
        }
        return Shown("TargetLockHint");
    }
};

struct LockCase {
    const char* name;
    float distance, across;
    bool scoped, shown;
};

class TargetLock : public TargetLockPlay, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TargetLock, ShowsWhileTheSightsRestOnALivingAnimal) {
    const LockCase& c = GetParam();
    StartWaveLevel();
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_FALSE(targets.empty());
    // The others far behind, out of the view.
    for (std::size_t i = 1; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    kit::PlayerController::instance->SetScoped(c.scoped);
    EXPECT_EQ(HintAfter(*targets.front(), c.distance, c.across), c.shown);
    EXPECT_EQ(log.Contains("called"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Views, TargetLock,
                         ::testing::Values(LockCase{"Near", 25.0f, 0.0f, false, true},
                                           LockCase{"FarScoped", 150.0f, 0.0f, true, true},
                                           LockCase{"BesideTheSights", 25.0f, 6.0f, false, false},
                                           LockCase{"BesideScoped", 150.0f, 8.0f, true, false},
                                           LockCase{"Behind", -25.0f, 0.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A big near animal just beside the sights and a small far one right under them: the
// far one is the target, whichever the level lists first.
TEST_F(TargetLockPlay, OfSeveralInViewTheOneUnderTheSightsIsTheTarget) {
    StartWaveLevel();
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_GE(targets.size(), 3u);
    for (std::size_t i = 2; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    GameObject* sight = runtime.Find("SightTarget");
    ASSERT_NE(sight, nullptr);
    for (std::size_t near : {0u, 1u}) {
        for (int frame = 0; frame < 6; ++frame) {
            Hold(*targets[near], 20.0f, 2.0f);
            Hold(*targets[1 - near], 150.0f, 0.0f);
            runtime.Step(kFrame);
        }
        EXPECT_NEAR(sight->transform.localPosition.x, 0.0f, 0.05f) << "near animal listed " << near;
        EXPECT_TRUE(Shown("TargetLockHint")) << "near animal listed " << near;
    }
}

TEST_F(TargetLockPlay, GoesWhenTheSightsLeaveTheAnimalOrItDiesOrTheCrosshairGoes) {
    StartWaveLevel();
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_GE(targets.size(), 1u);
    for (std::size_t i = 1; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    GameObject& animal = *targets.front();
    ASSERT_TRUE(HintAfter(animal, 30.0f, 0.0f));
    EXPECT_FALSE(HintAfter(animal, 30.0f, 8.0f));
    EXPECT_TRUE(log.Contains("called exit"));
    ASSERT_TRUE(HintAfter(animal, 30.0f, 0.0f)) << "and back";

    kit::DamageReceiver* receiver = animal.GetComponentInChildren<kit::DamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    receiver->ApplyDamage(1e6f, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, nullptr, 0.0f);
    EXPECT_FALSE(HintAfter(animal, 30.0f, 0.0f)) << "a dead animal is no target";
}

// What once showed the hint with nothing to shoot: the sights on the grass at an
// animal's feet, in the gap between two standing side by side, on one in the fog.
TEST_F(TargetLockPlay, NotOnTheGrassAtItsFeetNorBetweenTwoNorInTheFog) {
    StartWaveLevel();
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_GE(targets.size(), 2u);
    for (std::size_t i = 2; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    GameObject& first = *targets[0];
    GameObject& second = *targets[1];
    Hold(second, -200.0f, 0.0f);
    ASSERT_TRUE(HintAfter(first, 25.0f, 0.0f));
    // Half a metre beside its hooves, a little above the ground.
    EXPECT_FALSE(HintAfter(first, 25.0f, 0.55f, 0.9f)) << "at its feet";
    // Two abreast with a metre and a half between their middles, the sights between.
    for (int frame = 0; frame < 6; ++frame) {
        Hold(first, 30.0f, -0.75f);
        Hold(second, 30.0f, 0.75f);
        runtime.Step(kFrame);
    }
    EXPECT_FALSE(Shown("TargetLockHint")) << "between two";
    Hold(second, -200.0f, 0.0f);
    // The fog leaves little more than an eighth of an animal at 175 m; the rifle reaches 400.
    kit::PlayerController::instance->SetScoped(true);
    EXPECT_TRUE(HintAfter(first, 120.0f, 0.0f));
    EXPECT_FALSE(HintAfter(first, 175.0f, 0.0f)) << "in the fog";
}

// A herd level's brown air is thick: an animal at 60 m is all but gone in it.
TEST_F(TargetLockPlay, NotOnAnAnimalTheHerdLevelsFogHides) {
    StartLevel(5);
    ASSERT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
    Run(3.5);
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_FALSE(targets.empty());
    for (std::size_t i = 1; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    kit::PlayerController::instance->SetScoped(true);
    EXPECT_TRUE(HintAfter(*targets.front(), 40.0f, 0.0f));
    EXPECT_FALSE(HintAfter(*targets.front(), 60.0f, 0.0f));
}

TEST_F(TargetLockPlay, HidesWithTheCrosshair) {
    StartWaveLevel();
    const std::vector<GameObject*> targets = services::TargetMarkers::instance->Targets();
    ASSERT_FALSE(targets.empty());
    for (std::size_t i = 1; i < targets.size(); ++i) Hold(*targets[i], -200.0f, 0.0f);
    ASSERT_TRUE(HintAfter(*targets.front(), 30.0f, 0.0f));
    StandAtTheCar();
    ASSERT_TRUE(Click("SwitchControls"));
    Run(0.1);
    EXPECT_FALSE(Shown("TargetLockHint"));
}

}  // namespace
}  // namespace ws::play
