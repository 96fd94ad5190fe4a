// The armoury as the player meets it: built as the menu builds it, driven by clicks.
#include <gtest/gtest.h>

#include "engine/PlayerNotices.h"
#include "engine/ScratchDisk.h"
#include "game/ads/AdsManager.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponFile.h"
#include "game/weapons/WeaponInventory.h"
#include "game/weapons/WeaponsFixture.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponScreens.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::game {
namespace {

// Drives the armoury panel by clicks on named handlers and then checks that the places a purchase
// or an equip touches agree: the widgets shown, the gold in the store and the weapons file read
// back from disk. Open has to come before any use of armoury(), which dereferences
// WeaponData::instance unchecked. Tests that need another starting state write an edited file and
// call RefreshArmoury. The last two tests put the data directory on a small scratch disk before
// Open, so that saves can be refused.
class ArmouryTest : public testing::WeaponsFixture {
  protected:
    // Registers a scene holding a canvas and the armoury panel, loads it at once and runs one
    // frame before the first click. The disk tests choose their data directory before this call,
    // so that the panel starts out on it.
    void Open() {
        runtime.RegisterScene(40, [](Runtime& r) {
            GameObject& canvas = scenes::ui::MakeCanvas(r, "MenuCanvas", 0);
            scenes::BuildArmouryPanel(r, canvas);
        });
        runtime.LoadSceneNow(40);
        Frames(1);
    }
    WeaponData& armoury() { return *WeaponData::instance; }
    // Gives an empty list when the runtime has no PlayerNotices, so a test can count notices
    // without knowing whether anything was ever reported.
    std::vector<std::string> Notices() {
        const PlayerNotices* notices = PlayerNotices::Find(runtime);
        return notices ? notices->Current() : std::vector<std::string>{};
    }
    // The file in the data directory in use (a test may move it to a disk of its own).
    std::filesystem::path FileInUse() { return runtime.Application().dataDirectory / "Weapons.xml"; }
    // Reads the disk and not the panel's memory, so an expectation on the result shows that a
    // change was really saved.
    WeaponAbstract FileNow() { return WeaponInventory::ReadFile(FileInUse()); }
    // Selects the weapon, asks to buy and answers yes. It checks just that the clicks landed, so a
    // refused save passes through here too and the caller has to check gold and flags. A shotgun
    // needs OnSecondaryWeapons clicked first. A failed ASSERT leaves this helper alone; the
    // calling test runs on.
    void Buy(const std::string& handler) {
        ASSERT_TRUE(Click(handler));
        ASSERT_TRUE(Click("OnBuyWeapon"));
        ASSERT_TRUE(Click("OnYesPermission"));
    }
};

TEST_F(ArmouryTest, EveryHandlerShowsItsWeaponAndTheButtonsOfItsState) {
    Open();
    // The starting rifle owned, the starting shotgun equipped, rifle 4 equipped; the rest locked.
    WeaponAbstract edited = FileNow();
    // Index 3 is rifle 4: the records count from 0, the handlers and weaponNumber from 1. Both
    // flags are set, as for a weapon that was bought and then taken.
    edited.weapons.rifleWeapons[3].buy = true;
    edited.weapons.rifleWeapons[3].equiped = true;
    // The write goes past the panel, which still holds what it loaded in Open, so the refresh has
    // to follow before the screen can match the edited records.
    WeaponInventory::WriteFile(WeaponsFile(), edited);
    armoury().RefreshArmoury();
    struct Case {
        const char* handler;
        bool rifle;
        int n;
        const char* state;  // locked, owned, equipped
    };
    const Case cases[] = {
        {"OnRifle1", true, 1, "owned"},     {"OnRifle2", true, 2, "locked"},
        {"OnRifle3", true, 3, "locked"},    {"OnRifle4", true, 4, "equipped"},
        {"OnRifle5", true, 5, "locked"},    {"OnRifle6", true, 6, "locked"},
        {"OnRifle7", true, 7, "locked"},    {"OnShotGun1", false, 1, "equipped"},
        {"OnShotGun2", false, 2, "locked"}, {"OnShotGun3", false, 3, "locked"},
        {"OnShotGun4", false, 4, "locked"}, {"OnShotGun5", false, 5, "locked"},
        {"OnShotGun6", false, 6, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Shotgun handlers are clicked with the secondary list open. The end of the loop body goes
        // back to the primary list, so the next case starts from the same place.
        if (!c.rifle) {
            ASSERT_TRUE(Click("OnSecondaryWeapons"));
        }
        ASSERT_TRUE(Click(c.handler));
        const Weapons& record = (c.rifle ? edited.weapons.rifleWeapons : edited.weapons.shotWeapons)[c.n - 1];
        EXPECT_EQ(armoury().weaponType, c.rifle ? 1 : 2);
        EXPECT_EQ(armoury().weaponNumber, c.n);
        EXPECT_EQ(TextOf("gunName"), record.Name);
        EXPECT_EQ(TextOf("gunPrice"), std::to_string(record.price));
        // A bar shows its value as a share of a fixed full scale: 300 for damage, 120 for range
        // and accuracy, 100 for ammunition. A damage of 110 fills about 0.37 of its bar.
        EXPECT_FLOAT_EQ(FillOf("gunDamageBar"), record.damage / 300.0f);
        EXPECT_FLOAT_EQ(FillOf("gunRangeBar"), record.range / 120.0f);
        EXPECT_FLOAT_EQ(FillOf("gunAccuracyBar"), record.accuracy / 120.0f);
        EXPECT_FLOAT_EQ(FillOf("gunAmmoBar"), record.ammo_Capacity / 100.0f);
        const std::string state = c.state;
        // The states exclude one another. Of these five widgets a locked weapon shows the
        // purchase, the advertisement and the lock, an owned one just the equip button, an
        // equipped one just its mark.
        EXPECT_EQ(Shown("buy"), state == "locked");
        EXPECT_EQ(Shown("buyByAdBtn"), state == "locked");
        EXPECT_EQ(Shown("lockImage"), state == "locked");
        EXPECT_EQ(Shown("equip"), state == "owned");
        EXPECT_EQ(Shown("equiped"), state == "equipped");
        const std::string model = (c.rifle ? "RifleModel" : "ShotGunModel") + std::to_string(c.n);
        EXPECT_TRUE(Shown(model));
        // The slot repeats the state on widgets of its own, found by adding a suffix: OnRifle4
        // leads to primaryBottomSlot4HighLight and primaryBottomSlot4Equiped.
        const std::string slot =
            (c.rifle ? "primaryBottomSlot" : "secondaryBottomSlot") + std::to_string(c.n);
        EXPECT_TRUE(Shown(slot + "HighLight"));
        EXPECT_EQ(Shown(slot + "Locked"), state == "locked");
        EXPECT_EQ(Shown(slot + "Owned"), state == "owned");
        EXPECT_EQ(Shown(slot + "Equiped"), state == "equipped");
        if (!c.rifle) {
            ASSERT_TRUE(Click("OnPrimaryWeapons"));
        }
    }
}

TEST_F(ArmouryTest, BuyingAtExactlyThePriceLeavesNoGoldAndOneGoldShortShowsThePanel) {
    Open();
    const int price = FileNow().weapons.rifleWeapons[1].price;
    // One gold short has to stop at the first click: the panel about missing gold opens in place
    // of the permission panel, so there is no yes to press.
    store().SetInt("gold", price - 1);
    ASSERT_TRUE(Click("OnRifle2"));
    ASSERT_TRUE(Click("OnBuyWeapon"));
    EXPECT_TRUE(Shown("NotEnoughGoldPanel"));
    EXPECT_FALSE(Shown("permissionPanel"));
    ASSERT_TRUE(Click("Close"));

    // Rifle 2 stays selected while the panel closes, so the second attempt needs no new click on
    // its handler.
    store().SetInt("gold", price);
    ASSERT_TRUE(Click("OnBuyWeapon"));
    EXPECT_EQ(TextOf("permissionText"), "Want to unlock weapon by " + std::to_string(price) + " Gold");
    ASSERT_TRUE(Click("OnYesPermission"));
    // The default of -1 differs from the expected 0, so a missing key cannot pass for an empty
    // purse.
    EXPECT_EQ(store().GetInt("gold", -1), 0);
    EXPECT_EQ(TextOf("GoldCount"), "0");
    EXPECT_FALSE(Shown("permissionPanel"));
    const Weapons bought = FileNow().weapons.rifleWeapons[1];
    EXPECT_TRUE(bought.buy);
    // Buying saves a price of 0 along with the flag. It does not equip the weapon, which is why
    // the equip button comes up next.
    EXPECT_EQ(bought.price, 0);
    EXPECT_FALSE(bought.equiped);
    EXPECT_TRUE(Shown("equip"));
    EXPECT_FALSE(Shown("buy"));
    EXPECT_TRUE(Shown("primaryBottomSlot2Owned"));
}

TEST_F(ArmouryTest, EquipLeavesExactlyOneFlaggedRifleAndTheShotgunsAlone) {
    Open();
    store().SetInt("gold", 100000);
    Buy("OnRifle3");
    Buy("OnRifle5");
    // Rifle 5 is equipped first so that equipping rifle 3 has an older flag to clear; without one,
    // a missing reset would go unnoticed.
    ASSERT_TRUE(Click("OnRifle5"));
    ASSERT_TRUE(Click("OnEquip"));
    ASSERT_TRUE(Click("OnSecondaryWeapons"));
    ASSERT_TRUE(Click("OnShotGun1"));
    ASSERT_TRUE(Shown("equiped"));  // the starting shotgun is carried already
    // Taken between the two equips, so the comparison below covers what equipping rifle 3 does to
    // the shotguns.
    const WeaponAbstract shotgunsBefore = FileNow();
    ASSERT_TRUE(Click("OnPrimaryWeapons"));
    ASSERT_TRUE(Click("OnRifle3"));
    ASSERT_TRUE(Click("OnEquip"));

    const WeaponAbstract file = FileNow();
    // Index 2 is rifle 3, which alone may carry the flag. Rifle 5 stays bought and falls back to
    // owned, as its slot shows further down.
    for (std::size_t i = 0; i < file.weapons.rifleWeapons.size(); ++i)
        EXPECT_EQ(file.weapons.rifleWeapons[i].equiped, i == 2) << "rifle " << i + 1;
    EXPECT_EQ(file.weapons.shotWeapons, shotgunsBefore.weapons.shotWeapons);
    EXPECT_TRUE(Shown("primaryBottomSlot3Equiped"));
    EXPECT_FALSE(Shown("primaryBottomSlot5Equiped"));
    EXPECT_TRUE(Shown("primaryBottomSlot5Owned"));
    EXPECT_TRUE(Shown("equiped"));
    EXPECT_FALSE(Shown("equip"));
}

TEST_F(ArmouryTest, BuyingTheLastLockedWeaponSetsCarsUnlockedDuringTheRebuild) {
    Open();
    WeaponAbstract edited = FileNow();
    for (Weapons& w : edited.weapons.rifleWeapons) w.buy = true;
    for (Weapons& w : edited.weapons.shotWeapons) w.buy = true;
    // Shotgun 6 is left as the single locked weapon, so that one purchase completes the set.
    edited.weapons.shotWeapons[5].buy = false;
    WeaponInventory::WriteFile(WeaponsFile(), edited);
    armoury().RefreshArmoury();
    // A rebuild with one weapon still locked must leave the key and the log alone, or the same
    // checks after the purchase would prove nothing.
    EXPECT_EQ(store().GetInt("carsunlocked", 0), 0);
    EXPECT_FALSE(log.Contains("ppp"));

    store().SetInt("gold", edited.weapons.shotWeapons[5].price);
    ASSERT_TRUE(Click("OnSecondaryWeapons"));
    Buy("OnShotGun6");
    EXPECT_EQ(store().GetInt("carsunlocked", 0), 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "ppp"));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(store().GetInt("secondaryWeapon" + std::to_string(i), 0), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store().GetInt("primaryWeapon" + std::to_string(i), 0), 1);
}

TEST_F(ArmouryTest, TheAdvertisementUnlocksTheWeaponShownWhenItPays) {
    Open();
    ASSERT_TRUE(Click("OnRifle2"));
    ASSERT_TRUE(Click("OnRifle6"));  // the player moved on before the reward came
    // Called directly, as if the reward had just come. The weapon is taken from the selection at
    // this moment, so index 5 (rifle 6) is unlocked and index 1 (rifle 2) is not.
    armoury().unlockGunByAd();
    EXPECT_TRUE(FileNow().weapons.rifleWeapons[5].buy);
    EXPECT_FALSE(FileNow().weapons.rifleWeapons[1].buy);
    EXPECT_EQ(store().GetInt("gold", 0), 0);
    EXPECT_TRUE(Shown("equip"));
}

TEST_F(ArmouryTest, TheAdvertisementButtonAsksForRewardCodeThirteenAndAWatchedOneUnlocks) {
    // The simulator is one instance shared by the whole process, so it is reset before this test
    // sets its own readiness and viewer.
    services::AdServiceSimulator& ads = services::AdServiceSimulator::Instance();
    ads.Reset();
    ads.SetReadiness(services::AdReadiness::Ready);
    ads.SetViewer(services::AdViewer::Watch);
    Open();
    runtime.Instantiate([&](GameObject& root) {
        root.name = "AdsManager";
        GameObject& notice = runtime.CreateObject("NoAdpanel", &root);
        notice.SetActive(false);
        root.AddComponent<AdsManager>().NoAdpanel = Handle<GameObject>(notice);
    });
    ASSERT_TRUE(test::StepUntil(runtime, 600, [&] { return log.Contains("The reward ad is loaded."); }));
    store().SetInt("gold", 5);
    ASSERT_TRUE(Click("OnRifle4"));
    // rewardType is static and may hold a value from earlier, so it is set to 0 to show that the
    // click is what puts 13 there.
    AdsManager::rewardType = 0;
    ASSERT_TRUE(Click("WatchAdToUnlockGun"));
    EXPECT_EQ(AdsManager::rewardType, 13);
    EXPECT_FALSE(FileNow().weapons.rifleWeapons[3].buy) << "nothing is granted before the advertisement ends";
    // The condition reads the file, so the stepping ends when the unlock is on disk, not merely in
    // memory.
    ASSERT_TRUE(test::StepUntil(runtime, 60 * 60, [&] { return FileNow().weapons.rifleWeapons[3].buy; }));
    EXPECT_EQ(FileNow().weapons.rifleWeapons[3].price, 0);
    EXPECT_EQ(store().GetInt("gold", 0), 5);
    EXPECT_TRUE(Shown("primaryBottomSlot4Owned"));
    EXPECT_TRUE(Shown("equip"));
}

TEST_F(ArmouryTest, BackReturnsToTheBriefingOnceWhenOpenedFromIt) {
    Open();
    store().SetInt("WeaponStore", 1);
    ASSERT_TRUE(Click("OnBack"));
    // The default of -1 tells a key set back to 0 from one that was removed.
    EXPECT_EQ(store().GetInt("WeaponStore", -1), 0);
    EXPECT_FALSE(Shown("weaponBuy"));
}

TEST_F(ArmouryTest, ABuyTheDiskRefusesTakesNoGoldAndSaysWhy) {
    WS_MOUNT_SCRATCH_DISK(disk, "1m");
    // A case holds a way to make the disk refuse, the way to undo it and the system's error text
    // expected inside the notice.
    struct Case {
        const char* name;
        bool (*refuse)(ws::testing::ScratchDisk&);
        bool (*allow)(ws::testing::ScratchDisk&);
        const char* reason;
    };
    const Case cases[] = {
        {"full", [](ws::testing::ScratchDisk& d) { return d.Fill(); },
         [](ws::testing::ScratchDisk& d) {
             d.Free();
             return true;
         },
         "No space left on device"},
        {"read-only", [](ws::testing::ScratchDisk& d) { return d.RemountReadOnly(); },
         [](ws::testing::ScratchDisk& d) { return d.RemountReadWrite(); }, "Read-only file system"},
    };
    runtime.Application().dataDirectory = disk->Dir();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.refuse(*disk));
        // Exactly the price of rifle 2, so the purchase that succeeds later leaves 0. It is set
        // again in each round because the round before spent it.
        store().SetInt("gold", 600);
        Buy("OnRifle2");
        EXPECT_EQ(store().GetInt("gold", -1), 600);
        // This looks at the panel's memory, not the file: a flag left set there would show the
        // weapon as owned although no gold was taken.
        EXPECT_FALSE(armoury().weapons.weapons.rifleWeapons[1].buy);
        EXPECT_TRUE(Shown("buy"));
        EXPECT_TRUE(Shown("primaryBottomSlot2Locked"));
        ASSERT_EQ(Notices().size(), 1u);
        EXPECT_EQ(Notices()[0], std::string("The weapon was not bought and no gold was taken: the weapons "
                                            "cannot be saved (") +
                                    c.reason + ")");
        // Once the disk takes it the same purchase goes through whole.
        ASSERT_TRUE(c.allow(*disk));
        Buy("OnRifle2");
        EXPECT_EQ(store().GetInt("gold", -1), 0);
        EXPECT_TRUE(FileNow().weapons.rifleWeapons[1].buy);
        EXPECT_TRUE(Shown("primaryBottomSlot2Owned"));
        // Sold back for the next case.
        WeaponAbstract locked = FileNow();
        // The purchase set the price to 0, so it is restored together with the flag; otherwise the
        // next round would buy for nothing and keep its 600 gold.
        locked.weapons.rifleWeapons[1].buy = false;
        locked.weapons.rifleWeapons[1].price = 600;
        WeaponInventory::WriteFile(FileInUse(), locked);
        armoury().RefreshArmoury();
        Frames(60 * 9);  // the notice has gone
        EXPECT_TRUE(Notices().empty());
    }
}

TEST_F(ArmouryTest, AnEquipTheDiskRefusesIsKeptAndSavedOnceThereIsRoom) {
    WS_MOUNT_SCRATCH_DISK(disk, "1m");
    runtime.Application().dataDirectory = disk->Dir();
    Open();
    ASSERT_TRUE(disk->Fill());
    ASSERT_TRUE(Click("OnRifle1"));
    ASSERT_TRUE(Click("OnEquip"));
    // Unlike a purchase, an equip is kept when the save fails: the file has the old flag while the
    // new one waits in memory to be written.
    EXPECT_FALSE(FileNow().weapons.rifleWeapons[0].equiped);
    EXPECT_TRUE(WeaponFile::HasUnsavedWeapons());
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0],
              "Weapons are not saved yet (No space left on device); the game keeps them and tries again");
    // Every reader sees the equip meanwhile: the screen, a level.
    armoury().RefreshArmoury();
    EXPECT_TRUE(armoury().weapons.weapons.rifleWeapons[0].equiped);
    EXPECT_TRUE(Shown("primaryBottomSlot1Equiped"));
    EXPECT_TRUE(WeaponFile::ReadForLevel(store()).weapons.rifleWeapons[0].equiped);

    disk->Free();
    Frames(45);  // the retries run on their own, in a second at most
    EXPECT_TRUE(FileNow().weapons.rifleWeapons[0].equiped);
    EXPECT_FALSE(WeaponFile::HasUnsavedWeapons());
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(log.Contains("Weapons.xml is saved again"));
}

}  // namespace
}  // namespace ws::game
