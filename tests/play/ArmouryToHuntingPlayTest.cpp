// From the armoury to the field: a rifle bought with gold and equipped is the
// weapon the player fires in the next hunting level, with the record's damage, and
// every record comes to hand as its own model with its own scope.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "game/weapons/WeaponData.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponScreens.h"

namespace ws::play {
namespace {

class ArmouryToHunting : public HuntingPlay {
  protected:
    ArmouryToHunting() {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/ws-armoury-play-XXXXXX";
        dataDirectory = ::mkdtemp(pattern);
        runtime.Application().dataDirectory = dataDirectory;
        runtime.RegisterScene(40, [](Runtime& r) {
            GameObject& canvas = scenes::ui::MakeCanvas(r, "MenuCanvas", 0);
            scenes::BuildArmouryPanel(r, canvas);
        });
    }
    ~ArmouryToHunting() override { std::filesystem::remove_all(dataDirectory); }

    // In level 2 with what the armoury has equipped: the model the weapon object wears
    // and the scope's view, for the weapon in the slot given.
    struct InHand {
        std::string model;
        float scope = 0.0f;
        float scopedCamera = 0.0f;
    };
    InHand HoldInLevel(bool secondary) {
        StartLevel(2);
        EXPECT_TRUE(RunUntil(2.0, [] { return kit::PlayerController::instance.TryGet() != nullptr; }));
        Run(0.2);
        kit::WeaponHolder& holder = *runtime.FindComponents<kit::WeaponHolder>().at(0);
        if (secondary) {
            EXPECT_TRUE(holder.Select(holder.secondarySlot));
        }
        kit::PlayerController& controller = *kit::PlayerController::instance;
        controller.SetScoped(true);
        InHand hand{holder.gameObject().GetComponent<MeshRenderer>()->mesh, controller.scopedFieldOfView,
                    controller.playerCamera->fieldOfView};
        controller.SetScoped(false);
        return hand;
    }

    std::filesystem::path dataDirectory;
};

TEST_F(ArmouryToHunting, ABoughtAndEquippedRifleFiresWithItsDamageInLevelTwo) {
    runtime.LoadSceneNow(40);
    runtime.Step(kFrame);
    store().SetInt("gold", 600);
    ASSERT_TRUE(Click("OnRifle2"));
    ASSERT_EQ(TextNamed("gunName").text, "Bolt Carbine");
    ASSERT_EQ(TextNamed("gunDamage").text, "110");
    ASSERT_TRUE(Click("OnBuyWeapon"));
    ASSERT_TRUE(Click("OnYesPermission"));
    ASSERT_TRUE(Click("OnEquip"));
    // The rifle takes the whole purse, 600 down to 0. The default of -1 keeps a missing key from
    // passing as 0.
    EXPECT_EQ(store().GetInt("gold", -1), 0);

    StartLevel(2);
    ASSERT_TRUE(RunUntil(2.0, [] { return kit::PlayerController::instance.TryGet() != nullptr; }));
    Run(0.2);
    kit::WeaponHolder& holder = *runtime.FindComponents<kit::WeaponHolder>().at(0);
    kit::Weapon& weapon = *holder.weapon;
    EXPECT_EQ(holder.Selected(), 2);
    EXPECT_EQ(weapon.stats.name, "Bolt Carbine");
    EXPECT_FLOAT_EQ(weapon.stats.damage, 110.0f);
    EXPECT_EQ(weapon.stats.magazineSize, 5);

    // A target straight down the sights takes exactly the record's damage.
    const Ray aim = weapon.AimRay();
    kit::DamageReceiver* target = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        root.tag = std::string(kit::kFleshTag);
        root.transform.SetPosition(aim.origin + aim.direction * 4.0f);
        root.AddComponent<BoxCollider>().size = Vec3(1.0f);
        target = &root.AddComponent<kit::DamageReceiver>();
        // Far more than the 110 of one shot, so the target outlives it and the full damage can be
        // read off hitPoints.
        target->hitPoints = target->initialHitPoints = 1000.0f;
    });
    runtime.Step(kFrame);
    while (!weapon.CanFire()) runtime.Step(kFrame);
    const float before = target->hitPoints;  // with the level's toughness
    ASSERT_TRUE(weapon.Fire());
    EXPECT_FLOAT_EQ(target->hitPoints, before - 110.0f);
}

TEST_F(ArmouryToHunting, EveryEquippedRecordComesToHandAsItsOwnModelWithItsOwnScope) {
    // Nothing equipped: the level's own rifle, dressed as the first, with its 15 degree glass.
    runtime.LoadSceneNow(40);
    runtime.Step(kFrame);
    const InHand first = HoldInLevel(false);
    EXPECT_EQ(first.model, "armouryRifle1");
    EXPECT_FLOAT_EQ(first.scope, 15.0f);

    struct Case {
        float rifleScope, shotgunScope;  // by the records' accuracy
    };
    const Case cases[] = {{15.0f, 18.947369f},      {14.285714f, 18.367348f}, {13.846154f, 17.647058f},
                          {13.043478f, 16.981133f}, {12.328767f, 16.071428f}, {11.842105f, 16.666666f},
                          {11.111111f, 0.0f}};
    std::set<std::string> models;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n - 1];
        runtime.LoadSceneNow(40);
        runtime.Step(kFrame);
        game::WeaponData& armoury = *game::WeaponData::instance;
        armoury.UnlockAllWeapons();
        armoury.GetOperations().Invoke("OnRifle" + std::to_string(n));
        armoury.OnEquip();
        if (n <= 6) {
            armoury.OnSecondaryWeapons();
            armoury.GetOperations().Invoke("OnShotGun" + std::to_string(n));
            armoury.OnEquip();
        }
        const InHand rifle = HoldInLevel(false);
        EXPECT_EQ(rifle.model, "armouryRifle" + std::to_string(n));
        EXPECT_FLOAT_EQ(rifle.scope, c.rifleScope);
        EXPECT_FLOAT_EQ(rifle.scopedCamera, c.rifleScope);
        models.insert(rifle.model);
        if (n > 6) continue;
        const InHand shotgun = HoldInLevel(true);
        EXPECT_EQ(shotgun.model, "armouryShotgun" + std::to_string(n));
        EXPECT_FLOAT_EQ(shotgun.scope, c.shotgunScope);
        models.insert(shotgun.model);
    }
    EXPECT_EQ(models.size(), 13u);
}

}  // namespace
}  // namespace ws::play
