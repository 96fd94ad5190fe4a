// The menu's weapon shop played headless through its buttons: its tabs, its ways
// out when the mission briefing opened it, and what it shows as equipped.
#include <string>

#include "engine/GameObject.h"
#include "game/weapons/WeaponData.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class WeaponShopPlay : public HuntingPlay {
  protected:
    void OpenMenu() {
        runtime.LoadSceneNow(scenes::kMainMenuScene);
        runtime.Step(kFrame);
    }
    void OpenFromTheBriefing(const std::string& tab) {
        if (!Shown("missionPanel")) {
            ASSERT_TRUE(Click("OnMissions"));
        }
        ASSERT_TRUE(Shown("missionPanel"));
        ASSERT_TRUE(Click(tab));
        ASSERT_EQ(store().GetInt("WeaponStore", 0), 1);
        ASSERT_TRUE(Shown("shopPanel"));
    }
    // Back on the briefing, with nothing of the shop or the hunting menus left over it.
    void ExpectTheBriefing() {
        EXPECT_TRUE(Shown("missionPanel"));
        EXPECT_FALSE(Shown("shopPanel"));
        EXPECT_FALSE(Shown("ModesSelectionPanel"));
        EXPECT_EQ(store().GetInt("WeaponStore", -1), 0);
    }
    bool DetailSays(const char* button) {
        GameObject* object = game::WeaponData::instance->equip.TryGet();
        if (std::string(button) == "EQUIPPED") object = game::WeaponData::instance->equiped.TryGet();
        return object && object->activeInHierarchy();
    }
};

TEST_F(WeaponShopPlay, ProceedFromAShopTheBriefingOpenedGoesBackToTheBriefing) {
    OpenMenu();
    ASSERT_TRUE(Click("OnMissions"));
    const bool menuUnderTheBriefing = Shown("MainPanel1");
    OpenFromTheBriefing("OnWeaponSelectionP");
    // Nothing of the menu stands under the shop, where its model stage shows through.
    EXPECT_FALSE(Shown("MainPanel1"));
    EXPECT_FALSE(Shown("MainPanel2"));
    ASSERT_TRUE(Click("OnProceed"));
    ExpectTheBriefing();
    EXPECT_EQ(Shown("MainPanel1"), menuUnderTheBriefing);
    EXPECT_EQ(Shown("MainPanel2"), menuUnderTheBriefing);

    // Opened from the menu, proceed still leads on to the hunting modes.
    ASSERT_TRUE(Click("OnBack"));
    ASSERT_TRUE(Click("OnShop"));
    ASSERT_TRUE(Click("OnProceed"));
    EXPECT_TRUE(Shown("ModesSelectionPanel"));
    EXPECT_FALSE(Shown("shopPanel"));
    EXPECT_FALSE(Shown("missionPanel"));
}

TEST_F(WeaponShopPlay, TheStoresBackFromAShopTheBriefingOpenedLeavesNoEmptyFrame) {
    OpenMenu();
    OpenFromTheBriefing("OnWeaponSelectionS");
    ASSERT_TRUE(Click("OnStoreTab"));
    ASSERT_TRUE(Shown("weaponBuyPanel"));
    ASSERT_TRUE(Click("OnBackBuy"));
    ExpectTheBriefing();

    // The next visit opens on the armoury, whatever screen was up when the shop was left.
    OpenFromTheBriefing("OnWeaponSelectionP");
    EXPECT_TRUE(Shown("armouryPanel"));
    EXPECT_FALSE(Shown("storePanel"));
    EXPECT_TRUE(Shown("ArmouryTabButtonLook"));
    EXPECT_FALSE(Shown("StoreTabButtonLook"));
}

TEST_F(WeaponShopPlay, TheTabsSwitchScreensAndShowWhichIsUp) {
    OpenMenu();
    ASSERT_TRUE(Click("OnShop"));
    ASSERT_TRUE(Click("OnStoreTab"));
    EXPECT_TRUE(Shown("weaponBuyPanel"));
    EXPECT_FALSE(Shown("armouryPanel"));
    EXPECT_TRUE(Shown("StoreTabButtonLook"));
    EXPECT_FALSE(Shown("ArmouryTabButtonLook"));
    ASSERT_TRUE(Click("Rifle1Upgrade"));
    ASSERT_TRUE(Shown("RupgradePanel"));

    ASSERT_TRUE(Click("OnArmouryTab"));
    EXPECT_TRUE(Shown("armouryPanel"));
    EXPECT_FALSE(Shown("storePanel"));
    EXPECT_TRUE(Shown("ArmouryTabButtonLook"));
    // The store's tab opens on its list, not on the upgrade screen left behind.
    ASSERT_TRUE(Click("OnStoreTab"));
    EXPECT_TRUE(Shown("weaponBuyPanel"));
    EXPECT_FALSE(Shown("RupgradePanel"));
}

TEST_F(WeaponShopPlay, TheShotgunCarriedFromTheStartShowsEquippedNotEquip) {
    OpenMenu();
    OpenFromTheBriefing("OnWeaponSelectionS");
    EXPECT_EQ(TextNamed("gunName").text, "Pump Shotgun");
    EXPECT_TRUE(DetailSays("EQUIPPED"));
    EXPECT_FALSE(DetailSays("EQUIP"));
    EXPECT_TRUE(Shown("secondaryBottomSlot1Equiped"));
    EXPECT_FALSE(Shown("secondaryBottomSlot1Owned"));
    // The briefing shows the same shotgun.
    ASSERT_TRUE(Click("OnProceed"));
    EXPECT_TRUE(Shown("SecondaryWeapon1"));
}

}  // namespace
}  // namespace ws::play
