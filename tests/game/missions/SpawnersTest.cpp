// The spawners a mission's data places: the target group of the mission, soldiers and
// the player made from their templates, and a waiting rig shown.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "game/missions/MissionFixture.h"
#include "game/world/EnemiesSpawn.h"
#include "game/world/PlayerSpawn.h"
#include "game/world/SoldierSpawn.h"
#include "game/world/SpawnPlayer.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class Spawners : public ::testing::Test {
  protected:
    Spawners() {
        InstallGame(runtime);
        testing::RegisterStandInRigs(runtime);
    }
    // Builds a spawner whose groups are inactive children. Group1 sits at index 0, so level 12
    // belongs to index 11.
    EnemiesSpawn& GroupSpawner(int groups) {
        GameObject& object = runtime.CreateObject("EnemiesSpawn");
        auto& spawner = object.AddComponent<EnemiesSpawn>();
        for (int i = 0; i < groups; ++i) {
            GameObject& group = runtime.CreateObject("Group" + std::to_string(i + 1), &object);
            group.SetActive(false);
            spawner.spawnLevels.emplace_back(&group);
        }
        return spawner;
    }
    // Counts the active groups instead of finding one, so a spawner that showed a second group
    // would be noticed.
    int ShownGroups(const EnemiesSpawn& spawner) const {
        int shown = 0;
        for (const auto& group : spawner.spawnLevels) shown += group->activeSelf() ? 1 : 0;
        return shown;
    }

    // Declared before the runtime, so it is built first and destroyed last and exists for the
    // runtime's whole life.
    LogCapture log;
    Runtime runtime;
};

// Only levels 1 to 30 show a group. A missing number, zero, a negative one or 31 leaves all thirty
// hidden; none is clamped to the first or last group.
TEST_F(Spawners, EnemiesSpawnShowsTheGroupOfTheSavedNumber) {
    struct Case {
        int levelCount;  // -1: missing
        int shownIndex;  // -1: none
    };
    const Case cases[] = {{1, 0}, {30, 29}, {12, 11}, {0, -1}, {31, -1}, {-1, -1}, {-5, -1}};
    for (const Case& c : cases) {
        // The store is shared by all the cases, so the 31 of the case before would still be there
        // if the key were merely left unset. -1 is taken as the marker for missing, which is why
        // -5 stands for a negative level.
        if (c.levelCount == -1)
            runtime.Store().SetString("LevelCount", "");  // another type reads as missing
        else
            runtime.Store().SetInt("LevelCount", c.levelCount);
        EnemiesSpawn& spawner = GroupSpawner(30);
        test::StepFrames(runtime, 1);
        // A count of one together with the check of the expected index below means that this group
        // and no other is active.
        EXPECT_EQ(ShownGroups(spawner), c.shownIndex < 0 ? 0 : 1) << c.levelCount;
        if (c.shownIndex >= 0) {
            EXPECT_TRUE(spawner.spawnLevels[static_cast<std::size_t>(c.shownIndex)]->activeSelf())
                << c.levelCount;
        }
        // The old spawner and its groups are removed and a frame is run, so the next case starts
        // with its own spawner alone.
        runtime.Destroy(spawner.gameObject());
        test::StepFrames(runtime, 1);
    }
}

// Level 5 needs index 4, but three groups end at index 2. The spawner reports the shortage and
// shows nothing, without falling back on the last group.
TEST_F(Spawners, EnemiesSpawnShortOfAGroupSaysSo) {
    runtime.Store().SetInt("LevelCount", 5);
    EnemiesSpawn& spawner = GroupSpawner(3);
    test::StepFrames(runtime, 1);
    EXPECT_EQ(ShownGroups(spawner), 0);
    EXPECT_TRUE(log.Contains("has no group for level 5"));
}

// The two points have different positions, so a template made at the origin or at the other
// spawner's place would be caught.
TEST_F(Spawners, SoldierAndPlayerAreMadeAtTheSpawnersPlaceAndFacing) {
    GameObject& soldierPoint = runtime.CreateObject("SoldierPoint");
    soldierPoint.transform.SetPosition(Vec3(3.0f, 0.0f, -7.0f));
    soldierPoint.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    auto& soldier = soldierPoint.AddComponent<SoldierSpawn>();
    GameObject& playerPoint = runtime.CreateObject("PlayerPoint");
    playerPoint.transform.SetPosition(Vec3(-4.0f, 0.0f, 12.0f));
    auto& player = playerPoint.AddComponent<PlayerSpawn>();
    test::StepFrames(runtime, 1);
    // Stops here if nothing was made, since the checks below read through the handle.
    ASSERT_TRUE(soldier.spawned);
    EXPECT_EQ(soldier.spawned->name, "StandInSoldier");
    EXPECT_FLOAT_EQ(soldier.spawned->transform.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(soldier.spawned->transform.Position().z, -7.0f);
    EXPECT_NEAR(soldier.spawned->transform.EulerAngles().y, 90.0f, 0.05f);
    ASSERT_TRUE(player.spawned);
    EXPECT_EQ(player.spawned->tag, "Player");
    EXPECT_FLOAT_EQ(player.spawned->transform.Position().z, 12.0f);
    // Once, on the first frame.
    test::StepFrames(runtime, 3);
    // After four frames in all there is still one player, so the spawner does not repeat its work
    // on later frames.
    EXPECT_EQ(runtime.FindAllWithTag("Player").size(), 1u);
}

TEST_F(Spawners, AMissingTemplateIsAnErrorAndMakesNothing) {
    GameObject& point = runtime.CreateObject("SoldierPoint");
    auto& soldier = point.AddComponent<SoldierSpawn>();
    // Must be set before the step, because the template name is looked up on the first frame.
    soldier.soldier = "NoSuchSoldier";
    test::StepFrames(runtime, 1);
    // The failure stays inside the spawner: the frame completes, the handle remains empty and the
    // log names the template that was not found.
    EXPECT_FALSE(soldier.spawned);
    EXPECT_TRUE(log.Contains("NoSuchSoldier"));
}

// Unlike the spawners above, this one is handed an object that already exists and only activates
// it, so no template is involved.
TEST_F(Spawners, SpawnPlayerShowsTheWaitingRig) {
    GameObject& rig = runtime.CreateObject("WaitingRig");
    rig.SetActive(false);
    runtime.CreateObject("SpawnPlayer").AddComponent<SpawnPlayer>().player = &rig;
    test::StepFrames(runtime, 1);
    EXPECT_TRUE(rig.activeSelf());
}

}  // namespace
}  // namespace ws::game
