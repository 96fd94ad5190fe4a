// The game's answers to the mission player: the carried store weapons with their
// upgrades, the burst, the player's health and the head shots in the store, seen
// through the mission templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "kit/Autoplay.h"
#include "kit/AutoplayBot.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/MissionPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/SoldierAi.h"
#include "kit/Weapon.h"
#include "scenes/MissionTemplates.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

// Each test gets a fresh runtime with the game installed and the mission templates registered. The
// tests write weapon, upgrade or level keys into the store first, then either ask the rules
// directly or spawn objects from the templates and step frames. Outcomes are read back from the
// components or from the same store, so a test checks the stored keys as well as the behaviour.
class MissionRulesTest : public ::testing::Test {
  protected:
    MissionRulesTest() {
        InstallGame(runtime);
        scenes::RegisterMissionTemplates(runtime.Context());
    }
    // Precondition: the context holds a KitRules and that object is a HuntingRules. Neither the
    // found pointer nor the downcast is checked.
    HuntingRules& Rules() { return static_cast<HuntingRules&>(*runtime.Context().Find<kit::KitRules>()); }
    ProgressStore& Store() { return runtime.Store(); }

    Runtime runtime{RuntimeOptions{}};
};

TEST_F(MissionRulesTest, UpgradeLevelsRaiseDamageBulletsAndRange) {
    struct Case {
        const char* name;
        int weapon;
        int damage, bullets, range;  // levels
        float expectDamage;
        int expectMagazine;
        float expectRange;
    };
    // The expected numbers follow a fixed step per level: 15 per cent damage, 10 per cent range
    // and, for rifles, four rounds. Rifle 3 at level 5 throughout thus has 30 * 1.75 = 52.5
    // damage, 30 + 20 = 50 rounds and 150 * 1.5 = 225 range.
    const Case cases[] = {
        {"rifle 1 bare", 1, 0, 0, 0, 22.0f, 24, 120.0f},
        {"rifle 3 damage 3", 3, 3, 0, 0, 30.0f * 1.45f, 30, 150.0f},
        {"rifle 3 fully upgraded", 3, 5, 5, 5, 30.0f * 1.75f, 50, 150.0f * 1.5f},
        {"sniper 1 range 5", 6, 0, 1, 5, 85.0f, 6, 525.0f},
        {"sniper 3 bullets 2", 8, 1, 2, 1, 115.0f * 1.15f, 8, 450.0f * 1.1f},
        // Levels outside 0 to 5 come from a damaged store: held to the range.
        {"rifle 2 levels too high", 2, 9, 9, 9, 26.0f * 1.75f, 47, 135.0f * 1.5f},
        {"rifle 2 levels negative", 2, -3, -3, -3, 26.0f, 27, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers 1 to 5 are rifles and those above are snipers, each kind counted from 1 in its
        // keys: weapon 8 becomes S3, so its levels go to S3D, S3Bu and S3R.
        const bool sniper = c.weapon > 5;
        const std::string p = std::to_string(sniper ? c.weapon - 5 : c.weapon);
        const std::string kind = sniper ? "S" : "R";
        // The cases share one store and some share a weapon, so each case writes all three levels;
        // otherwise the second rifle 3 case would inherit levels from the first.
        Store().SetInt(kind + p + "D", c.damage);
        // The bullets level needs the longer suffix because a plain B, as in R1B, is the burst
        // flag.
        Store().SetInt(kind + p + "Bu", c.bullets);
        Store().SetInt(kind + p + "R", c.range);
        // No frame is stepped between the writes and this call, so the rules have to take the
        // levels from the store when asked.
        const kit::WeaponStats stats = Rules().CarriedStats(c.weapon);
        EXPECT_FLOAT_EQ(stats.damage, c.expectDamage);
        EXPECT_EQ(stats.magazineSize, c.expectMagazine);
        EXPECT_FLOAT_EQ(stats.range, c.expectRange);
    }
    // Numbers outside the weapon list must give a result that tests false, not the stats of a
    // neighbouring weapon.
    EXPECT_FALSE(HuntingRules::StoreWeapon(0, 0, 0, 0));
    EXPECT_FALSE(HuntingRules::StoreWeapon(11, 0, 0, 0));
}

TEST_F(MissionRulesTest, OnlyARifleWithItsBurstBoughtFiresInBursts) {
    Store().SetInt("R1B", 1);
    Store().SetInt("R3B", 0);
    // Sniper 1 is weapon 6. Its flag is set so that the false answer for 6 comes from its being a
    // sniper and not from a missing key.
    Store().SetInt("S1B", 1);
    // Of the values 0, 1 and 2 tried here, 1 alone counts as bought; a plain non-zero check would
    // fail the case for weapon 5.
    Store().SetInt("R5B", 2);
    const struct {
        int weapon;
        bool burst;
    } cases[] = {{1, true}, {3, false}, {6, false}, {5, false}, {0, false}, {11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(Rules().BurstFire(c.weapon), c.burst);
    }
}

TEST_F(MissionRulesTest, TheCarriedWeaponsAreTheEquippedOnesThatAreOwned) {
    struct Case {
        const char* name;
        int primary, secondary;
        bool ownsRifle3, ownsSniper2;
        int expectPrimary, expectSecondary;
    };
    // An equipped weapon that is not owned leaves its slot at 0 while the other slot is still
    // filled. When neither slot holds a usable number, rifle 1 is carried as primary. The slots
    // are not tied to a kind, so a sniper may be primary.
    const Case cases[] = {
        {"both owned", 3, 7, true, true, 3, 7},         {"rifle not owned", 3, 6, false, true, 0, 6},
        {"nothing equipped", 0, 0, false, false, 1, 0}, {"numbers out of range", 42, -1, false, false, 1, 0},
        {"sniper first", 6, 1, false, false, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetInt("PrimaryWeapon", c.primary);
        Store().SetInt("SecondaryWeapon", c.secondary);
        // Both ownership flags are rewritten for each case because the store is shared: the second
        // case has to take back the rifle the first one owned.
        Store().SetInt("rifle3", c.ownsRifle3 ? 1 : 0);
        Store().SetInt("sniper2", c.ownsSniper2 ? 1 : 0);
        const kit::CarriedWeapons carried = Rules().Carried();
        EXPECT_EQ(carried.primary, c.expectPrimary);
        EXPECT_EQ(carried.secondary, c.expectSecondary);
    }
}

TEST_F(MissionRulesTest, TheMissionPlayerCarriesTheUpgradedWeaponAndKeepsItsHealthInTheStore) {
    Store().SetInt("rifle2", 1);
    Store().SetInt("PrimaryWeapon", 2);
    Store().SetInt("SecondaryWeapon", 6);
    Store().SetInt("R2D", 5);
    Store().SetInt("R2B", 1);
    GameObject& root = scenes::SpawnFromTemplate(runtime, scenes::kMissionPlayerTemplate, Vec3(0.0f), 0.0f);
    // The frames let the spawned components start and put the health into the store before
    // anything is read.
    test::StepFrames(runtime, 2);
    EXPECT_EQ(root.tag, std::string(kit::kPlayerTag));
    auto* player = root.GetComponent<kit::MissionPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(root.GetComponent<kit::PlayerBody>(), nullptr);
    ASSERT_NE(runtime.FindWithTag(kit::kMainCameraTag), nullptr);
    // The search goes upwards from the camera, so this proves that the main camera hangs under
    // this very player.
    EXPECT_EQ(runtime.FindWithTag(kit::kMainCameraTag)->GetComponentInParent<kit::MissionPlayer>(), player);
    kit::Weapon* weapon = player->weapon.TryGet();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(weapon->stats.damage, 26.0f * 1.75f);
    EXPECT_TRUE(player->IsBurst());
    // The fallback of -1 tells a missing key from a stored health.
    EXPECT_FLOAT_EQ(Store().GetFloat("PlayerHealth", -1.0f), 100.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("PlayerMax", -1.0f), 100.0f);
    player->body->ApplyDamage(35.0f);
    // The body takes the damage at once, but the store is read after a further frame: 100 - 35
    // leaves 65.
    test::StepFrames(runtime, 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("PlayerHealth", -1.0f), 65.0f);
    ASSERT_TRUE(player->SwitchWeapon());
    // The pointer from before the switch is used again on purpose: switching changes the stats of
    // the same Weapon component, here to the 85 of an unimproved sniper 1.
    EXPECT_FLOAT_EQ(weapon->stats.damage, 85.0f);
    EXPECT_FALSE(player->IsBurst());
}

TEST_F(MissionRulesTest, EachHeadShotThatKillsASoldierAddsOneHeadShot) {
    // Starting from 2 shows that a kill adds to the count instead of setting it.
    Store().SetInt("HeadShots", 2);
    GameObject& root = scenes::SpawnFromTemplate(runtime, scenes::kMissionPlayerTemplate, Vec3(0.0f), 0.0f);
    GameObject& soldier =
        scenes::SpawnFromTemplate(runtime, scenes::kSoldierTemplate, Vec3(0, 0, 15), 180.0f);
    // With its AI off the soldier neither moves nor shoots, so the one aim set below serves for
    // all the shots.
    soldier.GetComponent<kit::SoldierAi>()->SetEnabled(false);
    test::StepFrames(runtime, 2);
    auto* player = root.GetComponent<kit::MissionPlayer>();
    auto* look = runtime.FindWithTag(kit::kMainCameraTag)->GetComponent<kit::MouseLook>();
    const Vec2 angles = look->AnglesTowards(Vec3(0.0f, 1.62f, 15.0f));
    look->SetAngles(angles.x, angles.y);
    auto* receiver = soldier.GetComponent<kit::DamageReceiver>();
    ASSERT_TRUE(player->Shoot());
    // The soldier lives through the first: no head-shot kill yet.
    EXPECT_EQ(Store().GetInt("HeadShots", 0), 2);
    // Mission soldiers toughen with the level like the animals.
    EXPECT_FLOAT_EQ(receiver->hitPoints, receiver->initialHitPoints - 22.0f * scenes::kSoldierHeadMultiplier);
    // Half a second at 60 frames a second, after which the weapon has to accept the next shot.
    test::StepFrames(runtime, 30);
    ASSERT_TRUE(player->Shoot());
    // Read without stepping a frame: the kill has to be counted within the shot itself.
    EXPECT_EQ(Store().GetInt("HeadShots", 0), 3);
    EXPECT_TRUE(receiver->IsDead());
    EXPECT_EQ(Store().GetInt("EnemyKilled", 0), 1);
    // The corpse's head is no target any more.
    test::StepFrames(runtime, 30);
    player->Shoot();
    EXPECT_EQ(Store().GetInt("HeadShots", 0), 3);
}

TEST_F(MissionRulesTest, AutoplayClearsACampWhoseSoldiersFightFromCover) {
    Store().SetInt("LevelCount", 5);
    using scenes::SpawnFromTemplate;
    GameObject& root = SpawnFromTemplate(runtime, scenes::kMissionPlayerTemplate, Vec3(0.0f), 0.0f);
    // The crates stand five units in front of the first two soldiers, and the tent stands between
    // the player and the patrol.
    SpawnFromTemplate(runtime, scenes::kCrateTemplate, Vec3(-4.0f, 0.0f, 18.0f), 0.0f);
    SpawnFromTemplate(runtime, scenes::kCrateTemplate, Vec3(4.0f, 0.0f, 20.0f), 0.0f);
    SpawnFromTemplate(runtime, scenes::kTentTemplate, Vec3(0.0f, 0.0f, 34.0f), 180.0f);
    SpawnFromTemplate(runtime, scenes::kSoldierTemplate, Vec3(-4.0f, 0.0f, 23.0f), 180.0f);
    SpawnFromTemplate(runtime, scenes::kSoldierTemplate, Vec3(5.0f, 0.0f, 25.0f), 200.0f);
    SpawnFromTemplate(runtime, scenes::kPatrolSoldierTemplate, Vec3(0.0f, 0.0f, 40.0f), 180.0f);
    // The camp takes a moment to notice the player and take aim; autoplay joins once it has.
    test::StepFrames(runtime, 60 * 4);
    kit::SetAutoplay(true);
    // The wait ends with the third kill, or gives up after 14,400 frames, which is four minutes of
    // play.
    const bool cleared =
        test::StepUntil(runtime, 60 * 240, [&] { return Store().GetInt("EnemyKilled", 0) == 3; });
    // Autoplay is switched by a free function and not on the runtime, so it is turned off before
    // the assertion; a failure there would otherwise leave it on for later tests.
    kit::SetAutoplay(false);
    ASSERT_TRUE(cleared);
    const auto* body = root.GetComponent<kit::PlayerBody>();
    EXPECT_FALSE(body->IsDead());
    // They fought back, and what they did to the player is in the store.
    int shots = 0;
    for (const kit::SoldierAi* soldier : runtime.FindComponents<kit::SoldierAi>())
        shots += soldier->shotsFired;
    EXPECT_GT(shots, 0);
    // The outcome of the fight is not fixed in advance, so the store is compared with the body and
    // not with a number.
    EXPECT_FLOAT_EQ(Store().GetFloat("PlayerHealth", -1.0f), body->hitPoints);
}

// Autoplay plays by the player's eye: a poacher wholly behind a crate draws no shot
// and takes no hit, and one in the open is shot only after a reaction's pause.
TEST_F(MissionRulesTest, AutoplayCannotHitWhatThePlayersRayCannotReachAndReactsAsAPlayer) {
    Store().SetInt("LevelCount", 3);
    using scenes::SpawnFromTemplate;
    GameObject& root = SpawnFromTemplate(runtime, scenes::kMissionPlayerTemplate, Vec3(0.0f), 0.0f);
    GameObject& wall = SpawnFromTemplate(runtime, scenes::kTentTemplate, Vec3(0.0f, 0.0f, 18.0f), 0.0f);
    // Doubling the width and height makes the tent cover the whole soldier three units behind it.
    wall.transform.localScale = Vec3(2.0f, 2.0f, 1.0f);
    GameObject& hidden =
        SpawnFromTemplate(runtime, scenes::kSoldierTemplate, Vec3(0.0f, 0.0f, 21.0f), 180.0f);
    hidden.GetComponent<kit::SoldierAi>()->SetEnabled(false);
    test::StepFrames(runtime, 2);
    auto* bot = root.GetComponent<kit::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    kit::SetAutoplay(true);
    // Ten seconds is far longer than the reaction pause, so a count of zero shots cannot come from
    // the bot still waiting to react.
    test::StepFrames(runtime, 60 * 10);
    const auto* hiddenHealth = hidden.GetComponent<kit::DamageReceiver>();
    EXPECT_EQ(bot->shotsFired, 0);
    EXPECT_FLOAT_EQ(hiddenHealth->hitPoints, hiddenHealth->initialHitPoints);

    // In the open, right under the sights: still a pause before the first shot.
    GameObject& open = SpawnFromTemplate(runtime, scenes::kSoldierTemplate, Vec3(0.5f, 0.0f, 12.0f), 180.0f);
    open.GetComponent<kit::SoldierAi>()->SetEnabled(false);
    int frames = 0;
    const bool fired = test::StepUntil(runtime, 60 * 5, [&] {
        // StepUntil hands back a bool alone, so the condition counts its own calls to measure the
        // wait.
        ++frames;
        return bot->shotsFired > 0;
    });
    kit::SetAutoplay(false);
    ASSERT_TRUE(fired);
    EXPECT_GE(frames, 12) << "fired before a reaction's 0.2 s";
}

}  // namespace
}  // namespace ws::game
