// The hunting levels' landscapes as a player meets them: each level's animals live
// in a fitting biome and the campaign crosses four of them; a level stands its
// hunter on level ground in a hide with its animals on the ground in plain sight,
// trees and rocks colliding on the layers the animals steer round, water where the
// biome has it, and hills that hide what stands behind them.
#include <cmath>
#include <set>

#include "HuntingPlayFixture.h"
#include "engine/Physics.h"
#include "engine/Sky.h"
#include "engine/TerrainCollider.h"
#include "game/progress/LevelProgress.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "scenes/HuntingLevels.h"
#include "scenes/landscape/Biomes.h"
#include "scenes/landscape/LandscapeBuilder.h"

namespace ws::play {
namespace {

using scenes::landscape::Biome;

TEST(LandscapeCampaign, EveryAnimalOfALevelLivesInItsBiomeAndTheCampaignCrossesFour) {
    std::set<Biome> seen;
    for (int level = 1; level <= game::LastLevel(); ++level) {
        const scenes::HuntingLevelPlan& plan = scenes::HuntingLevel(level);
        seen.insert(plan.biome);
        if (plan.herd) {
            EXPECT_TRUE(scenes::landscape::Fits(plan.herdPlan.species, plan.biome)) << "level " << level;
            continue;
        }
        for (const scenes::WavePlan& wave : plan.waves)
            for (const scenes::SpawnPoint& spawn : wave.spawns)
                EXPECT_TRUE(scenes::landscape::Fits(spawn.species, plan.biome))
                    << "level " << level << ": " << scenes::AnimalDisplayName(spawn.species) << " in "
                    << scenes::landscape::Look(plan.biome).name;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(LandscapeShape, TheSameSpecGivesTheSameGroundAndAnotherSeedAnother) {
    scenes::landscape::LandscapeSpec spec;
    spec.biome = Biome::Autumn;
    spec.seed = 7;
    spec.stand = Vec3(12, 0, -5);
    const HeightField a = scenes::landscape::ShapeTerrain(spec), b = scenes::landscape::ShapeTerrain(spec);
    spec.seed = 8;
    const HeightField c = scenes::landscape::ShapeTerrain(spec);
    int same = 0, differ = 0;
    for (int j = 0; j < a.Rows(); j += 7)
        for (int i = 0; i < a.Columns(); i += 7) {
            same += a.Sample(i, j) == b.Sample(i, j) ? 1 : 0;
            differ += a.Sample(i, j) != c.Sample(i, j) ? 1 : 0;
        }
    EXPECT_EQ(same, ((a.Rows() + 6) / 7) * ((a.Columns() + 6) / 7));
    EXPECT_GT(differ, same / 2);
    // The stand is level ground at its own height, and hills rise round the field.
    EXPECT_NEAR(a.HeightAt(12, -5), 0.0f, 1e-4f);
    EXPECT_NEAR(a.HeightAt(16, -2), 0.0f, 1e-4f);
    EXPECT_GT(a.MaxHeight(), 10.0f);
}

// A look from the eye at an animal's body meets an animal (this one, or one of the herd
// before it), never the ground, a tree or a rock.
void ExpectALookMeetsAnAnimal(Runtime& runtime, const Vec3& eye, const Vec3& body, const std::string& name) {
    RaycastHit hit;
    ASSERT_TRUE(runtime.Physics().Raycast(Ray{eye, glm::normalize(body - eye)}, hit, 1000.0f,
                                          ~(1u << kit::Weapon::kPlayerLayer), TriggerQuery::Ignore));
    bool onAnAnimal = false;
    for (const GameObject* part = &hit.collider->gameObject(); part; part = part->Parent())
        onAnAnimal = onAnAnimal || part->GetComponent<kit::NpcAi>() != nullptr;
    EXPECT_TRUE(onAnAnimal) << name << " hidden by " << hit.collider->gameObject().name;
}

class LandscapeLevelTest : public HuntingPlay, public ::testing::WithParamInterface<int> {
  protected:
    TerrainCollider* Ground() const {
        const auto grounds = runtime.FindComponents<TerrainCollider>();
        return grounds.empty() ? nullptr : grounds.front();
    }
    std::vector<kit::NpcAi*> Animals() const { return runtime.FindComponents<kit::NpcAi>(); }
};

TEST_P(LandscapeLevelTest, TheHunterSeesEveryAnimalStandingOnTheGround) {
    StartLevel(GetParam());
    ASSERT_TRUE(RunUntil(2.0, [&] { return ArmedAndCounting() && !Animals().empty(); }));
    Run(0.2);
    TerrainCollider* ground = Ground();
    ASSERT_NE(ground, nullptr);
    const Vec3 feet = kit::PlayerBody::instance->transform().Position();
    EXPECT_NEAR(feet.y, runtime.Physics().GroundHeight(feet.x, feet.z, -100.0f), 1e-3f);
    ASSERT_NE(runtime.Find("HuntersHide"), nullptr);
    const Vec3 eye = feet + Vec3(0.0f, 1.7f, 0.0f);
    for (kit::NpcAi* animal : Animals()) {
        const Vec3 at = animal->transform().Position();
        EXPECT_NEAR(at.y, runtime.Physics().GroundHeight(at.x, at.z, -100.0f), 1e-3f)
            << animal->gameObject().name;
        const Vec3 body = at + Vec3(0.0f, 0.8f, 0.0f);
        ExpectALookMeetsAnAnimal(runtime, eye, body, animal->gameObject().name);
    }
}

TEST_P(LandscapeLevelTest, TreesAndRocksStandOnTheLayersAnimalsSteerRound) {
    StartLevel(GetParam());
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    int trunks = 0, props = 0;
    for (Collider* collider : runtime.FindComponents<Collider>()) {
        const std::string& name = collider->gameObject().name;
        if (name == "Trunk") {
            ++trunks;
            EXPECT_EQ(collider->gameObject().layer, kit::kCoverLayer);
        } else if (name == "RockShape" || name == "LogShape") {
            ++props;
            EXPECT_EQ(collider->gameObject().layer, kit::kSmallPropsLayer);
        }
    }
    EXPECT_GT(trunks, 30);
    EXPECT_GT(props, 5);
    const scenes::landscape::BiomeLook& look =
        scenes::landscape::Look(scenes::HuntingLevel(GetParam()).biome);
    const bool hasWater = look.river || look.pools > 0;
    EXPECT_EQ(runtime.FindIncludingInactive("Water_Pool_0") != nullptr ||
                  runtime.FindIncludingInactive("Water_River_1") != nullptr,
              hasWater);
    ASSERT_EQ(runtime.FindComponents<Sky>().size(), 1u);
}

// One level of each biome: grassland, savanna, wetland, autumn.
INSTANTIATE_TEST_SUITE_P(Biomes, LandscapeLevelTest, ::testing::Values(2, 11, 16, 31));

// Level 1, the player's first sight of the game: the herd runs up a wooded valley on
// its own scrolling ground; the landscape keeps off the run and every runner stays in
// plain sight.
TEST_F(HuntingPlay, TheFirstHuntsHerdRunsUpAWoodedValley) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(15.0, [&] { return ArmedAndCounting(); }));
    Run(4.0);  // the herd is in place
    const GameObject* landscape = runtime.Find("FirstHuntLandscape");
    ASSERT_NE(landscape, nullptr);
    const GameObject* run = runtime.Find("HerdGround");
    ASSERT_NE(run, nullptr);
    const float runHalfWidth = run->transform.localScale.x * 0.5f;
    int nearTrees = 0, nearProps = 0;
    for (Collider* collider : landscape->GetComponentsInChildren<Collider>()) {
        const std::string& name = collider->gameObject().name;
        const Vec3 at = collider->BoundsCenter();
        if (name != "Trunk" && name != "RockShape" && name != "LogShape") continue;
        EXPECT_GT(std::abs(at.x), runHalfWidth) << name << " on the run at " << at.x << ", " << at.z;
        // Inside the herd run's 60 m of fog, where the player sees them.
        if (glm::length(Vec2(at.x, at.z)) < 60.0f) ++(name == "Trunk" ? nearTrees : nearProps);
    }
    EXPECT_GE(nearTrees, 15);
    EXPECT_GE(nearProps, 3);
    // The run's ground lies over the landscape's, and slopes rise beside it.
    const TerrainCollider* ground = landscape->GetComponentInChildren<TerrainCollider>();
    ASSERT_NE(ground, nullptr);
    float beside = -1e9f;
    for (float z = -30.0f; z <= 150.0f; z += 6.0f) {
        for (float x = -runHalfWidth; x <= runHalfWidth; x += 4.0f)
            EXPECT_LE(runtime.Physics().GroundHeight(x, z, -100.0f), run->transform.Position().y + 1e-3f)
                << x << ", " << z;
        for (float side : {-1.0f, 1.0f})
            beside =
                std::max(beside, runtime.Physics().GroundHeight(side * (runHalfWidth + 30.0f), z, -100.0f));
    }
    EXPECT_GT(beside, 3.0f);
    // Herd levels stand the hunter at the world's middle.
    const Vec3 eye(0.0f, 1.7f, 0.0f);
    int runners = 0;
    for (kit::NpcAi* animal : runtime.FindComponents<kit::NpcAi>()) {
        const Vec3 body = animal->transform().Position() + Vec3(0.0f, 0.8f, 0.0f);
        ExpectALookMeetsAnAnimal(runtime, eye, body, animal->gameObject().name);
        ++runners;
    }
    EXPECT_GE(runners, 5);
    // A fallen runner slides back over the landscape's ground: on the run, not under it.
    kit::DamageReceiver* first = runtime.FindComponents<kit::DamageReceiver>().front();
    first->ApplyDamage(1e6f, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, nullptr, 0.0f);
    Run(0.5);
    EXPECT_GT(first->transform().Position().y, run->transform.Position().y - 0.05f);
}

TEST_F(HuntingPlay, AHillBesideTheFieldHidesWhatStandsBehindIt) {
    StartLevel(2);
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    // Herd levels stand the hunter at the world's middle.
    const Vec3 eye(0.0f, 1.7f, 0.0f);
    int hidden = 0;
    // Round the hunter, 120 m out, a point a metre over the ground: is the ground in the way?
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const float a = glm::radians(static_cast<float>(degrees));
        const Vec3 far = eye + Vec3(std::sin(a), 0.0f, std::cos(a)) * 120.0f;
        const Vec3 target(far.x, runtime.Physics().GroundHeight(far.x, far.z, 0.0f) + 1.0f, far.z);
        RaycastHit hit;
        if (runtime.Physics().Raycast(Ray{eye, glm::normalize(target - eye)}, hit,
                                      glm::length(target - eye) - 0.5f, 1u << 0, TriggerQuery::Ignore) &&
            dynamic_cast<TerrainCollider*>(hit.collider))
            ++hidden;
    }
    EXPECT_GT(hidden, 3);
    EXPECT_LT(hidden, 36);  // and the field ahead lies open
}

}  // namespace
}  // namespace ws::play
