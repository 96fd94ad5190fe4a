// From the armoury to the field: a rifle bought with gold and equipped is the
// weapon the player fires in the next hunting level, with the record's damage.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Physics.h"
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

// Buys and equips a rifle through the buttons of an armoury panel, then starts a hunting level and
// fires that rifle at a target set on its aim line. Both halves use the one fixture with its
// runtime and store, so the purchase has to be complete before the level starts. The data
// directory is made for the test and removed after it.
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

}  // namespace
}  // namespace ws::play
