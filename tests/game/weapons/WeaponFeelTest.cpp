// Each weapon record drifts, kicks, reloads and wears a glass of its own, from its
// fields; an upgrade bought in the store changes how the weapon handles.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/Runtime.h"
#include "game/hunting/HuntingRules.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/EquippedWeapons.h"
#include "game/weapons/WeaponAbstract.h"
#include "game/weapons/WeaponInventory.h"

namespace ws::game {
namespace {

TEST(WeaponFeelTest, ARecordsFieldsGiveItsDriftKickReloadAndReticle) {
    struct Case {
        const char* what;
        float accuracy, damage, range, magazine;
        float sway, recoil, reload;
        kit::Reticle reticle;
    };
    const Case cases[] = {
        {"hunting rifle", 70, 90, 70, 5, 0.1f, 1.0f, 1.5f, kit::Reticle::Duplex},
        {"marksman", 88, 155, 90, 10, 0.0869565f, 1.4333333f, 2.1f, kit::Reticle::Post},
        {"precision", 112, 250, 118, 6, 0.0740741f, 2.0666667f, 1.62f, kit::Reticle::MilDot},
        {"pump shotgun", 45, 70, 20, 6, 0.1263158f, 0.8666667f, 1.62f, kit::Reticle::Ring},
        {"double barrel", 48, 90, 22, 2, 0.1224490f, 1.0f, 1.14f, kit::Reticle::Ring},
        {"a huge hitter kicks no more than 3 degrees", 70, 5000, 70, 60, 0.1f, 3.0f, 3.5f,
         kit::Reticle::Duplex},
        // Nothing sensible in the record: the level's weapon as it was.
        {"empty record", 0, 0, 0, 0, 0.1f, 1.2f, 1.6f, kit::Reticle::Duplex},
    };
    for (const Case& c : cases) {
        Weapons record;
        record.Name = c.what;
        record.accuracy = c.accuracy;
        record.damage = c.damage;
        record.range = c.range;
        record.ammo_Capacity = c.magazine;
        const kit::WeaponStats stats = EquippedWeapons::StatsOf(record, {});
        EXPECT_NEAR(stats.swayDegrees, c.sway, 1e-5f) << c.what;
        EXPECT_NEAR(stats.recoilDegrees, c.recoil, 1e-5f) << c.what;
        EXPECT_NEAR(stats.reloadTime, c.reload, 1e-5f) << c.what;
        EXPECT_EQ(stats.reticle, c.reticle) << c.what;
    }
}

TEST(WeaponFeelTest, NoTwoRiflesOfTheArmouryHandleAlike) {
    const WeaponAbstract inventory = WeaponInventory::BuiltIn();
    std::set<std::tuple<float, float, float>> feels;
    std::set<kit::Reticle> reticles;
    for (const Weapons& rifle : inventory.weapons.rifleWeapons) {
        const kit::WeaponStats stats = EquippedWeapons::StatsOf(rifle, {});
        feels.insert({stats.swayDegrees, stats.recoilDegrees, stats.reloadTime});
        reticles.insert(stats.reticle);
    }
    EXPECT_EQ(feels.size(), inventory.weapons.rifleWeapons.size());
    // The first rifle's plain glass, the middle ones' post, the finest ones' dots.
    EXPECT_EQ(reticles.size(), 3u);
}

TEST(WeaponFeelTest, TheRangeUpgradeSteadiesTheHoldAndTheBulletsUpgradeSpeedsTheReload) {
    // Sniper 2 (weapon 7): accuracy 92, damage 100 at damage level 0.
    const kit::WeaponStats plain = *HuntingRules::StoreWeapon(7, 0, 0, 0);
    EXPECT_NEAR(plain.swayDegrees, 0.0845070f, 1e-5f);
    EXPECT_NEAR(plain.recoilDegrees, 1.0666667f, 1e-5f);
    EXPECT_NEAR(plain.reloadTime, 2.4f, 1e-5f);
    EXPECT_EQ(plain.reticle, kit::Reticle::Post);

    const kit::WeaponStats ranged = *HuntingRules::StoreWeapon(7, 0, 0, 5);
    EXPECT_NEAR(ranged.swayDegrees, 0.0507042f, 1e-5f);
    EXPECT_NEAR(ranged.recoilDegrees, 0.64f, 1e-5f);
    EXPECT_NEAR(ranged.reloadTime, 2.4f, 1e-5f);

    const kit::WeaponStats loaded = *HuntingRules::StoreWeapon(7, 0, 5, 0);
    EXPECT_NEAR(loaded.reloadTime, 1.68f, 1e-5f);
    EXPECT_NEAR(loaded.swayDegrees, plain.swayDegrees, 1e-6f);

    // Levels past the top count as the top one.
    EXPECT_NEAR(HuntingRules::StoreWeapon(2, 0, 9, 0)->reloadTime, 1.26f, 1e-5f);
}

TEST(WeaponFeelTest, TheCarriedWeaponTakesItsUpgradesFromTheStore) {
    Runtime runtime{RuntimeOptions{}};
    InstallGame(runtime);
    runtime.Store().SetInt(keys::RifleOwned(3), 1);
    runtime.Store().SetInt(keys::RifleBullets(3), 3);
    runtime.Store().SetInt(keys::RifleRange(3), 2);
    const kit::WeaponStats stats = kit::Rules(runtime).CarriedStats(3);
    // Rifle 3: reload 1.8 s less 18 %, drift of accuracy 65 less 16 %.
    EXPECT_NEAR(stats.reloadTime, 1.476f, 1e-5f);
    EXPECT_NEAR(stats.swayDegrees, 0.0876522f, 1e-5f);
}

}  // namespace
}  // namespace ws::game
