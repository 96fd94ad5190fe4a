// The game's answers to the kit, seen through the kit's own components in a
// runtime with the game's rules installed.
#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "kit/DamageReceiver.h"
#include "kit/KitRules.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace ws::game {
namespace {

// Installs the game's rules in a runtime and checks them through the kit's components. Stored
// values shape hit points and weapon stats as components come up, while deaths write counters and
// flags back to the store. The single-scenario tests use the fixture's runtime. The table tests
// build a local runtime for each case, so nothing one case stores can reach the next.
class HuntingRulesTest : public ::testing::Test {
  protected:
    HuntingRulesTest() { InstallGame(runtime); }
    Runtime runtime{RuntimeOptions{}};
};

// Each level adds 4 to the component's own 100, with the level held to 1 to 60: level 10 gives
// 140, level 0 plays as 1 and gives 104, level 1000 plays as 60 and gives 340.
TEST_F(HuntingRulesTest, AnimalsToughenByFourALevelAndOutOfRangeLevelsPlayAsTheNearest) {
    struct Case {
        const char* name;
        std::optional<int> level;
        float expected;
    };
    for (const Case& c :
         {Case{"level 10", 10, 140.0f}, Case{"missing key", std::nullopt, 104.0f}, Case{"level 0", 0, 104.0f},
          Case{"level -5", -5, 104.0f}, Case{"level 60", 60, 340.0f}, Case{"level 1000", 1000, 340.0f}}) {
        SCOPED_TRACE(c.name);
        Runtime local{RuntimeOptions{}};
        InstallGame(local);
        // The level must be stored before Instantiate, because the hit points are checked as soon
        // as that returns, with no frame stepped. The missing-key case leaves the store untouched.
        if (c.level) local.Store().SetInt("LevelCount", *c.level);
        kit::DamageReceiver* receiver = nullptr;
        local.Instantiate([&](GameObject& root) {
            receiver = &root.AddComponent<kit::DamageReceiver>();
            receiver->hitPoints = 100.0f;
        });
        EXPECT_FLOAT_EQ(receiver->hitPoints, c.expected);
        EXPECT_FLOAT_EQ(receiver->initialHitPoints, c.expected);
    }
}

TEST_F(HuntingRulesTest, KillsCountTowardsTheTargetAndTheCounterNeverWraps) {
    kit::DamageReceiver* first = nullptr;
    kit::DamageReceiver* second = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        first = &root.AddComponent<kit::DamageReceiver>();
        first->hitPoints = 10.0f;
    });
    runtime.Instantiate([&](GameObject& root) {
        second = &root.AddComponent<kit::DamageReceiver>();
        second->hitPoints = 10.0f;
    });
    runtime.Store().SetInt("EnemyKilled", 4);
    // 1000 is far beyond the toughened 10 + 4 hit points, so one blow kills.
    first->ApplyDamage(1000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(runtime.Store().GetInt("EnemyKilled", 0), 5);
    // This is the largest int. Adding one more would overflow, so the kill must leave the counter
    // where it is.
    runtime.Store().SetInt("EnemyKilled", 2147483647);
    second->ApplyDamage(1000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(runtime.Store().GetInt("EnemyKilled", 0), 2147483647);
}

TEST_F(HuntingRulesTest, ThePlayersDeathRaisesTheFailFlag) {
    kit::PlayerBody* body = nullptr;
    runtime.Instantiate([&](GameObject& root) { body = &root.AddComponent<kit::PlayerBody>(); });
    body->ApplyDamage(99.5f, Vec3(0.0f));
    // The flag is read without stepping a frame, so the death must be recorded within ApplyDamage
    // itself.
    EXPECT_EQ(runtime.Store().GetInt("PlayerKill", 0), 1);
}

// Damage grows by 2.5 a level from 60 at level 1: level 7 gives 60 + 6 * 2.5 = 75. Level 61 is
// held to 60 and gives 207.5. The magazine grows more slowly, from 5 to 8.
TEST_F(HuntingRulesTest, TheDefaultRifleGrowsWithTheLevelInTheArmourysFirstRifleSlot) {
    struct Case {
        int level;
        float damage;
        int magazine;
    };
    for (const Case& c : {Case{1, 60.0f, 5}, Case{7, 75.0f, 5}, Case{20, 107.5f, 6}, Case{40, 157.5f, 8},
                          Case{60, 207.5f, 8}, Case{61, 207.5f, 8}}) {
        SCOPED_TRACE(c.level);
        Runtime local{RuntimeOptions{}};
        InstallGame(local);
        local.Store().SetInt("LevelCount", c.level);
        kit::Weapon* weapon = nullptr;
        kit::WeaponHolder* holder = nullptr;
        local.Instantiate([&](GameObject& root) {
            weapon = &root.AddComponent<kit::Weapon>();
            holder = &root.AddComponent<kit::WeaponHolder>();
            holder->weapon = Handle<kit::Weapon>(*weapon);
            holder->carriesDefaultWeapon = true;
        });
        local.Step(1.0 / 60.0);
        EXPECT_EQ(holder->SlotCount(), 14);
        EXPECT_EQ(holder->Selected(), 1);
        EXPECT_EQ(holder->secondarySlot, 8);
        EXPECT_FLOAT_EQ(weapon->stats.damage, c.damage);
        EXPECT_EQ(weapon->stats.magazineSize, c.magazine);
    }
}

TEST_F(HuntingRulesTest, SettingsComeFromTheStoreAndAFreshStoreHasNoSensitivity) {
    // The rules are fetched once, before the store is written. The later answers must change with
    // it, so a value read at installation and kept would fail here.
    kit::KitRules& rules = kit::Rules(runtime);
    EXPECT_FALSE(rules.Autofire());
    // An absent sensitivity is an empty optional, which callers can tell apart from a stored 0.
    EXPECT_FALSE(rules.LookSensitivity().has_value());
    runtime.Store().SetInt("Autofire", 1);
    runtime.Store().SetFloat("MouseSensitivity", 0.25f);
    EXPECT_TRUE(rules.Autofire());
    EXPECT_EQ(rules.LookSensitivity(), 0.25f);
}

}  // namespace
}  // namespace ws::game
