// The poachers' camp in its landscape: each chapter of missions has its own biome and
// sky, the camp stands on a clearing the landscape keeps free of trees and rocks, and
// every pose, spawn point, camp prop and poacher stands on the rolling ground.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "HuntingPlayFixture.h"
#include "engine/Physics.h"
#include "engine/Sky.h"
#include "kit/SoldierAi.h"
#include "scenes/MissionLevels.h"
#include "scenes/landscape/Biomes.h"

namespace ws::play {
namespace {

using scenes::landscape::Biome;

// Fixture for the camp checks. OpenMission loads a mission, Named fetches its scenery by name, and
// ExpectOnGround compares a found object's height with the physics ground beneath it.
class MissionCamp : public HuntingPlay {
  protected:
    // The number is stored before the scene loads, since the load call itself carries no mission.
    // One step then gives the new scene a frame before it is examined. The player is not tapped
    // in; a test that needs the fight running must do that itself.
    void OpenMission(int mission) {
        store().SetInt("LevelCount", mission);
        runtime.LoadSceneNow(scenes::kMissionScene);
        runtime.Step(kFrame);
    }
    // Inactive objects are found too. A function that returns a reference cannot use ASSERT, so a
    // missing name is recorded as a failure and the throw then ends the test before a null is
    // dereferenced.
    GameObject& Named(const std::string& name) {
        GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) throw std::runtime_error("no object named " + name);
        return *object;
    }
    // How far the object's base is above (+) or below the ground under it.
    float AboveGround(const GameObject& object) {
        // Measured from the transform's position, so the result means "base" only for objects
        // whose origin lies at their foot.
        const Vec3 at = object.transform.Position();
        return at.y - runtime.Physics().GroundHeight(at.x, at.z, -1000.0f);
    }
    void ExpectOnGround(const GameObject& object, const std::string& where) {
        EXPECT_NEAR(AboveGround(object), 0.0f, 0.03f)
            << where << "/" << object.name << " at " << object.transform.Position().x << ", "
            << object.transform.Position().z;
    }
};

TEST(MissionChapters, TenMissionsShareABiomeAndTheCampaignCrossesThree) {
    std::set<Biome> seen;
    for (int chapter = 0; chapter < 3; ++chapter) {
        // The chapter's first mission sets the biome the other nine must match: chapter 1 compares
        // missions 11 to 20 with mission 11. Had two chapters shared a biome, the set would end
        // with two entries instead of three.
        const Biome biome = scenes::MissionLevel(chapter * 10 + 1).biome;
        for (int mission = chapter * 10 + 1; mission <= chapter * 10 + 10; ++mission)
            EXPECT_EQ(scenes::MissionLevel(mission).biome, biome) << "mission " << mission;
        seen.insert(biome);
    }
    EXPECT_EQ(scenes::MissionLevel(1).biome, Biome::Savanna);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MissionCamp, EveryPoseSpawnPointAndCampPropStandsOnTheGroundOfEachChapter) {
    // One mission from each chapter of ten: 1 from 1 to 10, 14 from 11 to 20, 27 from 21 to 30.
    for (const int mission : {1, 14, 27}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        OpenMission(mission);
        const Biome biome = scenes::MissionLevel(mission).biome;
        const std::vector<Sky*> skies = runtime.FindComponents<Sky>();
        ASSERT_EQ(skies.size(), 1u);
        EXPECT_EQ(skies.front()->zenith, scenes::landscape::Look(biome).zenith);

        // The first pose replaces both extremes. With no poses at all the difference stays hugely
        // negative, so the rolling check below fails instead of passing on an empty list.
        float lowest = 1e9f, highest = -1e9f;
        for (const GameObject* pose : Named("Players").Children()) {
            ExpectOnGround(*pose, "Players");
            lowest = std::min(lowest, pose->transform.Position().y);
            highest = std::max(highest, pose->transform.Position().y);
        }
        // The clearing rolls: a pose left at the flat plan's height would be caught.
        EXPECT_GT(highest - lowest, 0.1f);
        for (const GameObject* prop : Named("PoachersCamp").Children()) ExpectOnGround(*prop, "PoachersCamp");
        // Target groups are looked up for the whole campaign in each opened scene, not just for
        // the mission being played.
        for (int group = 1; group <= scenes::MissionCount(); ++group) {
            const std::string name = "Targets" + std::to_string(group);
            for (const GameObject* point : Named(name).Children()) ExpectOnGround(*point, name);
        }
    }
}

TEST_F(MissionCamp, NoTreeOrRockOfTheLandscapeStandsOnTheCampOrAmongThePoses) {
    OpenMission(5);
    int trees = 0;
    for (const GameObject* tree : Named("Trees").Children()) {
        ++trees;
        // Height is dropped: the distance is taken on the ground plane from the world origin, with
        // five units to spare beyond the ring.
        const Vec3 at = tree->transform.Position();
        EXPECT_GT(glm::length(Vec2(at.x, at.z)), scenes::kMissionRingRadius + 5.0f) << tree->name;
    }
    // Guards the loop above, which would pass without checking anything if the landscape had no
    // trees.
    EXPECT_GT(trees, 20);
    for (const GameObject* prop : Named("Props").Children()) {
        if (prop->name.rfind("Grass", 0) == 0) continue;  // grass stops no shot
        const Vec3 at = prop->transform.Position();
        EXPECT_GT(glm::length(Vec2(at.x, at.z)), scenes::kMissionRingRadius + 5.0f) << prop->name;
    }
    EXPECT_EQ(runtime.FindIncludingInactive("HuntersHide"), nullptr);
}

TEST_F(MissionCamp, ThePoachersOfAMissionStandAndWalkOnTheGround) {
    OpenMission(9);
    ASSERT_TRUE(Click("TapClick"));
    Run(0.5);
    std::vector<kit::SoldierAi*> soldiers = runtime.FindComponents<kit::SoldierAi>();
    ASSERT_GE(soldiers.size(), 3u);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        // Stepping singly catches a poacher who leaves the ground for one frame, which a longer
        // Run would hide. The soldiers are looked up again after each step, and the ASSERT stops
        // at the first bad frame.
        runtime.Step(kFrame);
        for (const kit::SoldierAi* soldier : runtime.FindComponents<kit::SoldierAi>())
            ASSERT_NEAR(AboveGround(soldier->gameObject()), 0.0f, 0.03f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace ws::play
