// A shot near a calm group: the animals that hear it, and their calm neighbours,
// throw their heads up facing the sound, then run from it, then calm down; one
// farther off grazes on.
#include "WorldFixture.h"
#include "kit/NpcAi.h"

namespace ws::game::testing {
namespace {

using kit::NpcAi;
using kit::NpcState;

class HerdStartleTest : public WorldTest {
  protected:
    NpcAi& Deer(const Vec3& at) {
        return *Animal(Species::Deer, at, nullptr, false, 90.0f).GetComponent<NpcAi>();
    }
    static Vec3 At(const NpcAi& ai) { return ai.transform().Position(); }
};

TEST_F(HerdStartleTest, TheGroupLooksUpThenRunsFromTheSoundThenCalms) {
    const Vec3 shooter(0.0f);
    NpcAi& nearImpact = Deer(Vec3(0, 0, 80));
    // Beyond the shot's hearing, but within a leap of the one that heard it.
    NpcAi& neighbour = Deer(Vec3(10, 0, 88));
    // Far from the impact, but the bullet cracks past it on its way.
    NpcAi& byThePath = Deer(Vec3(4, 0, 40));
    NpcAi& farOff = Deer(Vec3(45, 0, 80));
    Step();
    for (NpcAi* ai : {&nearImpact, &neighbour, &byThePath, &farOff}) ai->fleeSeconds = 4.0f;
    const std::vector<NpcAi*> group{&nearImpact, &neighbour, &byThePath};
    std::vector<Vec3> before;
    for (NpcAi* ai : group) before.push_back(At(*ai));

    NpcAi::ShotNear(Vec3(0, 0, 75), shooter);
    Step(18);
    for (std::size_t i = 0; i < group.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group[i]->State(), NpcState::HeadsUp);
        EXPECT_LT(glm::length(At(*group[i]) - before[i]), 0.05f) << "it stands";
        // Turning to face the sound.
        const Vec3 toSound = glm::normalize(shooter - At(*group[i]));
        EXPECT_GT(glm::dot(group[i]->transform().Forward(), toSound), 0.3f);
    }
    EXPECT_NE(farOff.State(), NpcState::HeadsUp);
    EXPECT_NE(farOff.State(), NpcState::Flee);

    Step(60 * 2);
    for (std::size_t i = 0; i < group.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group[i]->State(), NpcState::Flee);
        const Vec3 moved = At(*group[i]) - before[i];
        EXPECT_GT(glm::length(moved), 6.0f);
        // Away from the sound: farther from the shooter, moving along the line from him.
        EXPECT_GT(glm::length(At(*group[i]) - shooter), glm::length(before[i] - shooter) + 5.0f);
        EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(before[i] - shooter)), 0.7f);
    }
    ASSERT_TRUE(StepUntil(60 * 6, [&] {
        return std::all_of(group.begin(), group.end(), [](const NpcAi* ai) {
            return ai->State() == NpcState::Graze || ai->State() == NpcState::Wander;
        });
    }));
    // Calm again, it stays where it fled to.
    std::vector<Vec3> calm;
    for (NpcAi* ai : group) calm.push_back(At(*ai));
    Step(60);
    for (std::size_t i = 0; i < group.size(); ++i) EXPECT_LT(glm::length(At(*group[i]) - calm[i]), 2.0f);
    EXPECT_LT(glm::length(At(farOff) - Vec3(45, 0, 80)), 13.0f) << "it only wandered";
}

// A predator that hears the shot turns on the shooter rather than run.
TEST_F(HerdStartleTest, APredatorThatHearsTheShotComesForTheShooter) {
    Rig(Vec3(0.0f));
    NpcAi& lion = *Animal(Species::Lion, Vec3(0, 0, 80)).GetComponent<NpcAi>();
    NpcAi& deer = Deer(Vec3(6, 0, 82));
    Step();
    NpcAi::ShotNear(Vec3(0, 0, 78), Vec3(0.0f));
    EXPECT_TRUE(lion.IsChargingPlayer());
    EXPECT_EQ(deer.State(), NpcState::HeadsUp);
}

}  // namespace
}  // namespace ws::game::testing
