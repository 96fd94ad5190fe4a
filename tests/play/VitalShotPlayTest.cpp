// The hunter's own rifle in a hunting level: a shot into the heart kills and is named
// with its range on the HUD; a body shot into a lion sends it at the hunter, wounded
// and named by the charge warning; each kill counts once.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "game/hunting/HuntStats.h"
#include "game/world/AnimalWound.h"
#include "game/world/ShotOutcomeFeed.h"
#include "game/world/VitalZones.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class VitalShotPlay : public HuntingPlay {
  protected:
    // The level armed, every animal but the first of `species` switched off and out of the way.
    kit::NpcAi& Alone(int level, const std::string& species) {
        StartLevel(level);
        EXPECT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
        kit::NpcAi* found = nullptr;
        EXPECT_TRUE(RunUntil(3.0, [&] {
            for (kit::NpcAi* ai : runtime.FindComponents<kit::NpcAi>())
                if (ai->GetComponent<kit::DamageReceiver>()->npcType == species) found = ai;
            return found != nullptr;
        }));
        for (kit::NpcAi* other : runtime.FindComponents<kit::NpcAi>())
            if (other != found) other->gameObject().SetActive(false);
        return *found;
    }
    kit::MouseLook& Look() const { return *kit::PlayerController::instance->look; }
    kit::Weapon& Weapon() const { return *runtime.FindComponents<kit::Weapon>().front(); }
    // Side on to the hunter's view, `distance` ahead, on the ground.
    void PlaceSideOn(kit::NpcAi& animal, float distance) {
        const Transform& eye = Look().transform();
        const float yaw = glm::radians(Look().Yaw());
        const Vec3 ahead(std::sin(yaw), 0.0f, std::cos(yaw));
        Vec3 at = eye.Position() + ahead * distance;
        at.y = Physics::GroundHeight(at.x, at.z, kit::PlayerBody::instance->transform().Position().y);
        animal.transform().SetPosition(at);
        animal.transform().SetRotation(EulerDegrees(Vec3(0.0f, Look().Yaw() + 90.0f, 0.0f)));
        animal.SetEnabled(false);  // it stands still for the shot
    }
    // Aims the view at a point of the animal's own space and fires, unscoped.
    bool FireAt(kit::NpcAi& animal, const Vec3& local) {
        const Vec3 target = animal.transform().TransformPoint(local);
        const Vec2 angles = Look().AnglesTowards(target);
        Look().SetAngles(angles.x, angles.y);
        RunUntil(2.0, [&] { return Weapon().CanFire(); });
        return Weapon().Fire();
    }
    const game::SpeciesZones& Zones(const std::string& species) { return *game::VitalZones::For(species); }
};

TEST_F(VitalShotPlay, AHeartShotKillsAtOnceAndTheHudNamesItWithItsRange) {
    kit::NpcAi& deer = Alone(2, "deer");
    Run(1.2);
    PlaceSideOn(deer, 80.0f);
    ASSERT_TRUE(FireAt(deer, Zones("deer").boxes[1].center));
    EXPECT_TRUE(deer.GetComponent<kit::DamageReceiver>()->IsDead());
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), 1);
    const game::ShotOutcome& outcome = game::ShotOutcomeFeed::Of(runtime).Last();
    EXPECT_EQ(outcome.zone, game::VitalZone::Heart);
    EXPECT_TRUE(outcome.killed);
    // The shot report and the trophy board know it for a heart shot, though the heart
    // lies inside the body's collider.
    ASSERT_TRUE(game::HuntStats::instance.TryGet());
    EXPECT_EQ(game::HuntStats::instance->Tally().vitalHits, 1);
    EXPECT_EQ(store().GetInt("TrophyBestZonedeer", 0), 3) << "3 is the heart";
    ASSERT_TRUE(Shown("VitalShotNotice"));
    const std::string text = TextNamed("VitalShotNotice").text;
    EXPECT_TRUE(text == "HEART SHOT 80 m" || text == "HEART SHOT 79 m") << text;
    Run(3.0);
    EXPECT_FALSE(Shown("VitalShotNotice")) << "gone after a moment";
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), 1);
}

TEST_F(VitalShotPlay, ALionShotInTheBodyChargesTheHunterWoundedAndIsNamed) {
    kit::NpcAi& lion = Alone(11, "lion");
    Run(1.2);
    PlaceSideOn(lion, 110.0f);
    lion.SetEnabled(true);
    const game::ZoneBox& body = Zones("lion").boxes[2];
    ASSERT_TRUE(FireAt(lion, body.center - Vec3(0.0f, 0.0f, body.halfSize.z * 0.5f)));
    auto& receiver = *lion.GetComponent<kit::DamageReceiver>();
    ASSERT_TRUE(receiver.IsAlive());
    EXPECT_TRUE(lion.GetComponent<game::AnimalWound>()->IsBleeding());
    EXPECT_TRUE(lion.IsChargingPlayer());
    const Vec3 hunter = kit::PlayerBody::instance->transform().Position();
    const float before = glm::length(lion.transform().Position() - hunter);
    Run(0.5);
    EXPECT_LT(glm::length(lion.transform().Position() - hunter), before - 1.5f) << "it comes";
    ASSERT_TRUE(Shown("PredatorWarningBanner"));
    EXPECT_NE(TextNamed("PredatorWarningText").text.find("LION CHARGING"), std::string::npos);
    // Shot again as it comes: dead, and counted once.
    ASSERT_TRUE(FireAt(lion, body.center));
    EXPECT_TRUE(receiver.IsDead());
    Run(11.0);
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), 1);
}

}  // namespace
}  // namespace ws::play
