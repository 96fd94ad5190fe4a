// Animals that turn on the hunter do it fairly: he is told which one and from which
// side, hears it, has time to turn and shoot, and learns what killed him.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class PredatorPlay : public HuntingPlay {
  protected:
    void ArmLevel(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    }
    kit::NpcAi* Find(const std::string& species) const {
        for (kit::NpcAi* ai : runtime.FindComponents<kit::NpcAi>())
            if (ai->GetComponent<kit::DamageReceiver>()->npcType == species) return ai;
        return nullptr;
    }
    kit::MouseLook& Look() const { return *kit::PlayerController::instance->look; }
    kit::PlayerBody& Body() const { return *kit::PlayerBody::instance; }
    kit::Weapon& Weapon() const { return *runtime.FindComponents<kit::Weapon>().front(); }
    Vec3 BodyCentre(const kit::NpcAi& animal) const {
        const Collider* biggest = nullptr;
        for (Collider* c : animal.gameObject().GetComponentsInChildren<Collider>())
            if (!biggest || c->BoundsRadius() > biggest->BoundsRadius()) biggest = c;
        return biggest->BoundsCenter();
    }
    // Turns the view so that the animal stands this many degrees to the right of it.
    void LookAwayFrom(const kit::NpcAi& animal, float degreesRight) {
        const Vec2 towards = Look().AnglesTowards(animal.transform().Position());
        Look().SetAngles(towards.x - degreesRight, 0.0f);
    }
    void Place(kit::NpcAi& animal, float distance, float degreesRight) {
        const Transform& eye = Look().transform();
        const float yaw = glm::radians(Look().Yaw() + degreesRight);
        const Vec3 at = eye.Position() + Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * distance;
        animal.transform().SetPosition(Vec3(at.x, Body().transform().Position().y, at.z));
    }
    bool Heard(const std::string& clip) {
        bool heard = false;
        for (const SoundEvent& event : runtime.Audio().TakeEvents()) heard = heard || event.clip == clip;
        return heard;
    }
    std::string Warning() const {
        return Shown("PredatorWarningBanner") ? TextNamed("PredatorWarningText").text : std::string();
    }
    // A player answering the warning: a moment to take it in, then he turns as a
    // mouse does, scopes in and fires whenever his shot would land.
    void Answer(kit::NpcAi& animal) {
        Run(0.3);
        kit::PlayerController::instance->SetScoped(true);
        const auto* receiver = animal.GetComponent<kit::DamageReceiver>();
        RunUntil(10.0, [&] {
            const Vec2 wanted = Look().AnglesTowards(BodyCentre(animal));
            const float step = 240.0f * static_cast<float>(kFrame);
            const float yaw = std::fmod(wanted.x - Look().Yaw() + 540.0f, 360.0f) - 180.0f;
            Look().SetAngles(Look().Yaw() + std::clamp(yaw, -step, step),
                             Look().Pitch() + std::clamp(wanted.y - Look().Pitch(), -step, step));
            if (Weapon().TargetInSights() == receiver && Weapon().CanFire()) Weapon().Fire();
            return receiver->IsDead() || Body().IsDead();
        });
    }
};

// Level 7: the alligator prowls just beyond its notice of the hunter, low in the grass.
TEST_F(PredatorPlay, TheAlligatorThatTurnsOnTheHunterIsNamedWithItsSideAndHeardLongBeforeItBites) {
    ArmLevel(7);
    kit::NpcAi* alligator = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (alligator = Find("alligator")) != nullptr; }));
    Place(*alligator, 17.0f, -90.0f);
    LookAwayFrom(*alligator, -90.0f);
    Heard("predator_warning");
    ASSERT_TRUE(RunUntil(5.0, [&] { return alligator->IsChargingPlayer(); }));
    runtime.Step(kFrame);
    const float warned = Time::TimeSinceStart();
    EXPECT_EQ(Warning(), "<<  ALLIGATOR CHARGING  -  LEFT");
    EXPECT_TRUE(Heard("predator_warning"));
    LookAwayFrom(*alligator, 170.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(Warning(), "vv  ALLIGATOR CHARGING  -  BEHIND  vv");
    LookAwayFrom(*alligator, 60.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(Warning(), "ALLIGATOR CHARGING  -  RIGHT  >>");
    LookAwayFrom(*alligator, 10.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(Warning(), "ALLIGATOR CHARGING  -  AHEAD");
    EXPECT_FALSE(Heard("predator_warning")) << "one charge, one warning sound";

    ASSERT_TRUE(RunUntil(10.0, [&] { return Body().lastDamageTime >= 0.0f; }));
    EXPECT_GE(Body().lastDamageTime - warned, 2.4f);
    EXPECT_EQ(Warning(), "ALLIGATOR CHARGING  -  AHEAD") << "it bites: still named";
}

struct ChargeCase {
    const char* name;
    int level;
    const char* species;
    float distance;  // from the hunter when it turns on him
    float side;      // degrees right of his view
};

class PredatorAnswered : public PredatorPlay, public ::testing::WithParamInterface<ChargeCase> {};

// However near the animal is when it turns, a hunter who answers the warning as a
// player would (a moment's thought, a mouse's turn, the scope) kills it before its
// first bite.
TEST_P(PredatorAnswered, AHunterWhoTurnsAtTheWarningKillsItBeforeItBites) {
    const ChargeCase& c = GetParam();
    ArmLevel(c.level);
    kit::NpcAi* animal = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (animal = Find(c.species)) != nullptr; }));
    for (kit::NpcAi* other : runtime.FindComponents<kit::NpcAi>())
        if (other != animal) other->SetEnabled(false);
    Place(*animal, c.distance, c.side);
    runtime.Step(kFrame);
    if (!animal->IsChargingPlayer()) animal->Alert(Body().transform().Position(), true);
    runtime.Step(kFrame);
    ASSERT_TRUE(animal->IsChargingPlayer());
    ASSERT_NE(Warning(), "");
    Answer(*animal);
    EXPECT_TRUE(animal->GetComponent<kit::DamageReceiver>()->IsDead());
    EXPECT_EQ(animal->attacksDealt, 0);
}

INSTANTIATE_TEST_SUITE_P(Charges, PredatorAnswered,
                         ::testing::Values(ChargeCase{"AlligatorBehindAtTen", 7, "alligator", 10.0f, 180.0f},
                                           ChargeCase{"BoarBesideAtFour", 7, "boar", 4.0f, 100.0f},
                                           ChargeCase{"LionBehindAtSix", 11, "lion", 6.0f, -170.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredatorPlay, TheDeathCauseNamesTheAnimalWhoseBiteKilled) {
    ArmLevel(7);
    kit::NpcAi* boar = nullptr;
    kit::NpcAi* alligator = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (boar = Find("boar")) && (alligator = Find("alligator")); }));
    Run(0.1);
    // The alligator far off, out of its notice; the wounded boar at four metres.
    Place(*alligator, 150.0f, 180.0f);
    Place(*boar, 4.0f, 0.0f);
    boar->Alert(Body().transform().Position(), true);
    ASSERT_TRUE(RunUntil(30.0, [&] { return Body().IsDead(); }));
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("DeathCauseText").text, "Killed by a boar");
    EXPECT_EQ(Warning(), "") << "a dead hunter is warned of nothing";
}

// Auto-fire is on from the first run; the herd of level 60 runs in under the sights.
TEST_F(PredatorPlay, AutofireShootsNothingBeforeThePlayerScopesIn) {
    store().SetInt("Autofire", 1);
    ArmLevel(60);
    Run(20.0);
    EXPECT_EQ(Weapon().shotsFired, 0);
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), 0);
}

}  // namespace
}  // namespace ws::play
