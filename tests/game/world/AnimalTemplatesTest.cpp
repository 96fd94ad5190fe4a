/*
 * Checks the animal templates against the kit they are built from, first by structure and then in
 * play. One test builds each species standing and running and inspects its components and hit
 * zones. The other two let the game run frame by frame: a lion has to reach and kill the player,
 * and an autoplaying player has to shoot two animals. WorldTest supplies the runtime, the builders
 * and the stepping.
 */
#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "engine/Animation.h"
#include "engine/Rendering.h"
#include "game/world/RunAnimal.h"
#include "kit/AutoplayBot.h"
#include "kit/BodyPartReceiver.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws::game::testing {
namespace {

using AnimalTemplatesTest = WorldTest;

TEST_F(AnimalTemplatesTest, EverySpeciesIsAKillableAnimalWithFleshParts) {
    const std::vector<std::pair<Species, const char*>> meshes = {
        {Species::Deer, "deer"},   {Species::Zebra, "zebra"},         {Species::Boar, "boar"},
        {Species::Lion, "lion"},   {Species::Alligator, "alligator"}, {Species::Hippo, "hippopotamus"},
        {Species::Rhino, "rhino"}, {Species::Elephant, "elephant"}};
    for (const auto& [species, mesh] : meshes) {
        SCOPED_TRACE(mesh);
        for (bool running : {false, true}) {
            GameObject& animal = Animal(species, Vec3(0, 0, 20), nullptr, running);
            EXPECT_EQ(animal.GetComponent<MeshRenderer>()->mesh, mesh);
            auto* receiver = animal.GetComponent<kit::DamageReceiver>();
            // A null here has to end the test, because the hit zones are read through this pointer
            // below.
            ASSERT_NE(receiver, nullptr);
            ASSERT_NE(animal.GetComponent<kit::NpcAi>(), nullptr);
            EXPECT_TRUE(animal.GetComponent<Animator>()->bools.contains("Dead"));
            EXPECT_EQ(animal.GetComponent<RunAnimal>() != nullptr, running);
            // Every zone has to lead back to this animal's own receiver; otherwise a hit on that
            // part would not count against the animal.
            ASSERT_EQ(receiver->hitZones.size(), 3u);
            for (const Handle<GameObject>& zone : receiver->hitZones) {
                EXPECT_EQ(zone->tag, kit::kFleshTag);
                ASSERT_NE(zone->GetComponent<kit::BodyPartReceiver>(), nullptr);
                EXPECT_EQ(zone->GetComponent<kit::BodyPartReceiver>()->Receiver(), receiver);
            }
            // Destroying the animal and stepping once clears the scene before the next variant is
            // built.
            runtime.Destroy(animal);
            Step();
        }
    }
}

TEST_F(AnimalTemplatesTest, PredatorKillsThePlayerRigWithinALevel) {
    scenes::PlayerRig rig = Rig();
    Animal(Species::Lion, Vec3(5, 0, 25), nullptr, false, 180.0f);
    // 60 * 30 frames are thirty seconds of play at sixty frames a second, an upper limit and not
    // an expected time.
    ASSERT_TRUE(StepUntil(60 * 30, [&] { return runtime.Store().GetInt("PlayerKill", 0) == 1; }));
    EXPECT_TRUE(rig.playerBody->IsDead());
}

TEST_F(AnimalTemplatesTest, AutoplayRigKillsWithItsWeaponAndPublishesBullets) {
    // Records each bullet count that is published, in order, in place of the inherited handling.
    struct PublishingRules : HuntingRules {
        using HuntingRules::HuntingRules;
        void BulletsLeft(int bulletsLeft) override { published.push_back(bulletsLeft); }
        std::vector<int> published;
    };
    auto rules = std::make_shared<PublishingRules>(runtime);
    // The rules go in before the rig is built, so counts published from its first frame on are
    // recorded.
    runtime.Context().Install<kit::KitRules>(rules);
    const std::vector<int>& published = rules->published;
    scenes::PlayerRig rig = Rig(Vec3(0.0f), 30.0f);
    GameObject& deer = Animal(Species::Deer, Vec3(-30, 0, 60));
    Animal(Species::Zebra, Vec3(40, 0, 90));
    kit::SetAutoplay(true);
    ASSERT_TRUE(StepUntil(60 * 30, [&] { return Killed() == 2; }));
    EXPECT_FALSE(deer.GetComponent<kit::DamageReceiver>()->IsAlive());
    EXPECT_GT(rig.weapon->shotsFired, 1);
    // Equal counts mean that every shot of the weapon came from the bot.
    EXPECT_EQ(rig.bot->shotsFired, rig.weapon->shotsFired);
    ASSERT_FALSE(published.empty());
    EXPECT_GE(published.back(), 0);
    EXPECT_LE(published.back(), rig.weapon->stats.magazineSize);
    EXPECT_EQ(kit::PlayerController::instance.TryGet(), rig.controller.TryGet());
}

}  // namespace
}  // namespace ws::game::testing
