// The soft patches on the ground of a hunt and of the poachers' camp: under every
// animal, alive or dead, and under the bigger things that stand on the ground (trees,
// rocks, logs, termite mounds, the hunter's hide, the camp's wet rocks, tents, trucks,
// crates), not under bushes, grass, reeds or water; long under a long body, and on
// the ground under it.
#include <set>
#include <string>
#include <vector>

#include "HuntingPlayFixture.h"
#include "engine/Animation.h"
#include "engine/BlobShadow.h"
#include "engine/Physics.h"
#include "kit/DamageReceiver.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::play {
namespace {

class BlobShadowPlay : public HuntingPlay {
  protected:
    // The part of an object's name before its number: "Tree_12" is a "Tree".
    static std::string Kind(const GameObject& object) { return object.name.substr(0, object.name.find('_')); }
    void ExpectPatches(const std::set<std::string>& shadowed, const std::set<std::string>& bare,
                       const std::string& where) {
        std::set<std::string> seenShadowed, seenBare;
        for (MeshRenderer* model : runtime.FindComponents<MeshRenderer>()) {
            const GameObject& object = model->gameObject();
            const std::string kind = Kind(object);
            const bool has = object.GetComponent<BlobShadow>() != nullptr;
            if (shadowed.count(kind)) {
                EXPECT_TRUE(has) << where << ": " << object.name << " has no patch";
                seenShadowed.insert(kind);
            } else if (bare.count(kind)) {
                EXPECT_FALSE(has) << where << ": " << object.name << " has a patch";
                seenBare.insert(kind);
            }
        }
        EXPECT_EQ(seenShadowed, shadowed) << where << ": some kinds were not in the scene";
        EXPECT_EQ(seenBare, bare) << where << ": some kinds were not in the scene";
    }
    // The level's animals come once its start panels are gone.
    std::vector<kit::DamageReceiver*> Animals() {
        std::vector<kit::DamageReceiver*> found;
        for (kit::DamageReceiver* animal : runtime.FindComponents<kit::DamageReceiver>())
            if (scenes::animals::SpeciesByName(animal->gameObject().name)) found.push_back(animal);
        return found;
    }
    bool OpenHunt(int level) {
        StartLevel(level);
        return RunUntil(15.0, [this] { return !Animals().empty(); });
    }
    BlobFootprint FootprintOf(const GameObject& object) {
        BlobFootprint patch;
        const BlobShadow* shadow = object.GetComponent<BlobShadow>();
        EXPECT_NE(shadow, nullptr) << object.name;
        if (shadow) {
            EXPECT_TRUE(shadow->Footprint(runtime.Physics(), patch)) << object.name;
        }
        return patch;
    }
};

TEST_F(BlobShadowPlay, AHuntsAnimalsAndBigPropsCastAPatchAndItsBushesGrassAndWaterNone) {
    // Two biomes: a grassland with logs and a savanna with termite mounds.
    struct Case {
        int level;
        std::set<std::string> shadowed, bare;
    };
    // The hunters' camp of every level has its wet rocks too.
    for (const Case& c :
         {Case{49, {"Tree", "Rock", "HuntersHide", "WetRock"}, {"Bush", "Grass", "Water"}},
          Case{11, {"Tree", "Rock", "TermiteMound", "HuntersHide", "WetRock"}, {"Bush", "Grass"}}}) {
        const std::string where = "level " + std::to_string(c.level);
        ASSERT_TRUE(OpenHunt(c.level)) << where;
        ExpectPatches(c.shadowed, c.bare, where);
        for (kit::DamageReceiver* animal : Animals()) {
            const GameObject& object = animal->gameObject();
            const BlobFootprint patch = FootprintOf(object);
            const Vec3 at = object.transform.Position();
            EXPECT_NEAR(patch.center.y, runtime.Physics().GroundHeight(at.x, at.z, at.y), 0.06f)
                << where << ": " << object.name << "'s patch is not on the ground";
            // The body's own size: longer than wide for every species here.
            EXPECT_GT(glm::length(patch.along), glm::length(patch.across) * 1.2f) << object.name;
        }
    }
}

TEST_F(BlobShadowPlay, TheLogsOfAGrasslandAreLongerThanWide) {
    StartLevel(49);
    runtime.Step(kFrame);
    int logs = 0;
    for (MeshRenderer* model : runtime.FindComponents<MeshRenderer>()) {
        if (Kind(model->gameObject()) != "Log") continue;
        ++logs;
        const BlobFootprint patch = FootprintOf(model->gameObject());
        EXPECT_GT(glm::length(patch.along), glm::length(patch.across) * 3.0f);
    }
    EXPECT_GT(logs, 0);
}

TEST_F(BlobShadowPlay, AnAnimalShotDeadKeepsItsPatchSpreadUnderItsSide) {
    ASSERT_TRUE(OpenHunt(49));
    kit::DamageReceiver* victim = Animals().front();
    const GameObject& body = victim->gameObject();
    const BlobFootprint alive = FootprintOf(body);
    victim->ApplyDamage(victim->hitPoints * 10.0f, Vec3(0, 0, 1), Vec3(0, 1.7f, 0), nullptr, true, false);
    ASSERT_TRUE(victim->IsDead());
    Run(1.0);
    ASSERT_TRUE(body.GetComponent<BlobShadow>()->Lying()) << "the corpse is posed dead";
    const BlobFootprint dead = FootprintOf(body);
    EXPECT_GT(glm::length(dead.across), glm::length(alive.across) * 1.3f);
    EXPECT_GT(dead.strength, 0.9f);
}

TEST_F(BlobShadowPlay, TheCampsTentsTrucksAndCratesCastAPatchAndItsLampsNone) {
    store().SetInt("LevelCount", 1);
    runtime.LoadSceneNow(scenes::kMissionScene);
    runtime.Step(kFrame);
    ExpectPatches({"tent", "truck", "crate"}, {"campLight", "Fence1"}, "mission 1");
    // A truck is long, a crate square.
    const BlobFootprint truck = FootprintOf(*runtime.Find("truck"));
    EXPECT_GT(glm::length(truck.along), glm::length(truck.across) * 2.0f);
    const BlobFootprint crate = FootprintOf(*runtime.Find("crate"));
    EXPECT_NEAR(glm::length(crate.along), glm::length(crate.across), 1e-3f);
}

}  // namespace
}  // namespace ws::play
