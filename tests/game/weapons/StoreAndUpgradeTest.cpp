// The mission weapons' store and its upgrade screen, built as the menu builds
// them and driven by clicks; everything they keep is in the progress store.
#include <gtest/gtest.h>

#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponUpgradation.h"
#include "game/weapons/WeaponsFixture.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponScreens.h"

namespace ws::game {
namespace {

// Drives the store and the upgrade screen through their buttons and checks the result in the
// progress store and in what is shown. A test sets keys for money, ownership, levels or slots,
// opens the scene, clicks by name and reads the keys back. Weapons are numbered across both kinds,
// 1 to 5 for rifles and 6 to 10 for snipers, while ownership and level keys use the position
// within a kind. Where the screen must follow a key changed directly, a frame has to run before
// the check.
class StoreTest : public testing::WeaponsFixture {
  protected:
    // May be called more than once in a test: each call loads the scene again, so the panels start
    // afresh while the progress store keeps its keys. The frame at the end lets the new components
    // run before the first click.
    void Open() {
        runtime.RegisterScene(41, [](Runtime& r) {
            GameObject& canvas = scenes::ui::MakeCanvas(r, "MenuCanvas", 0);
            scenes::BuildStorePanel(r, canvas);
        });
        runtime.LoadSceneNow(41);
        Frames(1);
    }
    // A missing key reads as 0, which here means not owned, level zero, no money or an empty slot.
    int Key(const std::string& key) { return store().GetInt(key, 0); }
    // Opens the upgrade screen on a weapon, as the store's Upgrade button does.
    void Upgrade(int weaponNumber) {
        // The key named Rifle holds the number for snipers too, so 9 means sniper 4. It is set
        // before the panel is shown and a frame runs. This also works with the upgrade screen
        // already open, which then moves to the new weapon.
        store().SetInt("Rifle", weaponNumber);
        runtime.FindIncludingInactive("weaponBuyPanel")->SetActive(false);
        runtime.FindIncludingInactive("RupgradePanel")->SetActive(true);
        Frames(1);
    }
};

// One row of the price table: the button, the key that pays and the amount, then what the purchase
// should leave behind.
struct Purchase {
    const char* handler;
    const char* currency;
    int price;
    const char* kind;  // "R" or "S"
    // Position within the kind, from 2 to 5; together with the kind it forms the level keys, such
    // as S3D.
    int position;
    // The burst level after buying: 0 for rifles, and 1 for snipers, whose burst is full from the
    // start.
    int burst;
};

const Purchase kPurchases[] = {
    {"Rifle2Buy", "cash", 1500, "R", 2, 0},  {"Rifle3Buy", "gold", 120, "R", 3, 0},
    {"Rifle4Buy", "cash", 3000, "R", 4, 0},  {"Rifle5Buy", "gold", 180, "R", 5, 0},
    {"Sniper2Buy", "cash", 2500, "S", 2, 1}, {"Sniper3Buy", "gold", 150, "S", 3, 1},
    {"Sniper4Buy", "cash", 4000, "S", 4, 1}, {"Sniper5Buy", "gold", 220, "S", 5, 1},
};

class PurchaseTest : public StoreTest, public ::testing::WithParamInterface<Purchase> {};

// Presses the same button twice, first one unit short and then with the exact price. For
// Rifle2Buy, 1499 cash opens cashPanel and changes no key, while 1500 leaves 0, sets rifle2 and
// starts R2D, R2Bu and R2R at 1 with R2B at 0.
TEST_P(PurchaseTest, OneShortShowsTheCurrencysPanelAndExactlyThePriceBuysWithStartingLevels) {
    const Purchase& p = GetParam();
    const std::string owned = std::string(p.kind[0] == 'R' ? "rifle" : "sniper") + std::to_string(p.position);
    const std::string prefix = p.kind + std::to_string(p.position);
    const std::string list = p.kind[0] == 'R' ? "rifles" : "snipers";
    Open();
    // The store shows one kind at a time and opens on rifles, so the sniper list has to be brought
    // up before its button can be clicked.
    if (list == "snipers") {
        ASSERT_TRUE(Click("OnSniper"));
    }
    store().SetInt(p.currency, p.price - 1);
    ASSERT_TRUE(Click(p.handler));
    EXPECT_TRUE(Shown(std::string(p.currency) + "Panel"));
    EXPECT_EQ(Key(owned), 0);
    EXPECT_EQ(Key(p.currency), p.price - 1);

    store().SetInt(p.currency, p.price);
    ASSERT_TRUE(Click(p.handler));
    EXPECT_EQ(Key(p.currency), 0);
    EXPECT_EQ(Key(owned), 1);
    EXPECT_EQ(Key(prefix + "D"), 1);
    EXPECT_EQ(Key(prefix + "B"), p.burst);
    EXPECT_EQ(Key(prefix + "Bu"), 1);
    EXPECT_EQ(Key(prefix + "R"), 1);
    const std::string kind = p.kind[0] == 'R' ? "Rifle" : "Sniper";
    EXPECT_FALSE(Shown(kind + std::to_string(p.position) + "Buy"));
    EXPECT_TRUE(Shown(kind + std::to_string(p.position) + "Upgrade"));
    EXPECT_TRUE(Shown(kind + std::to_string(p.position) + "Equip"));
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseTest, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.handler); });

// The sums fix the package prices: the first costs 120 and two of the second use up the remaining
// 600, so 300 each. The kits grow the same way, from 10 to 70 in two steps of 30.
TEST_F(StoreTest, PackagesAddTheirKitsAndGrantTheirWeaponsAtStartingLevels) {
    Open();
    store().SetInt("gold", 119);
    ASSERT_TRUE(Click("OnPackages"));
    ASSERT_TRUE(Click("FresherPackage"));
    EXPECT_TRUE(Shown("goldPanel"));
    EXPECT_EQ(Key("health"), 0);

    store().SetInt("gold", 120 + 600);
    ASSERT_TRUE(Click("FresherPackage"));
    EXPECT_EQ(Key("gernade"), 10);
    EXPECT_EQ(Key("health"), 10);
    EXPECT_EQ(Key("rifle2"), 1);
    EXPECT_EQ(Key("sniper2"), 1);
    EXPECT_TRUE(Shown("rewardedPanel"));
    EXPECT_TRUE(Shown("fresher"));
    EXPECT_FALSE(Shown("elite"));

    // Raises one level above its start, so that the reset made by the grant can be seen.
    store().SetInt("R5D", 4);
    ASSERT_TRUE(Click("LuxuryPackage"));
    ASSERT_TRUE(Click("LuxuryPackage"));
    EXPECT_EQ(Key("gold"), 0);
    EXPECT_EQ(Key("gernade"), 70);
    EXPECT_EQ(Key("health"), 70);
    EXPECT_EQ(Key("R5D"), 1) << "a granted weapon goes back to its starting levels";
    EXPECT_EQ(Key("S5B"), 1);
    EXPECT_TRUE(Shown("elite"));

    ASSERT_TRUE(Click("BigCollection"));
    EXPECT_TRUE(Shown("particles"));
    // Nothing is clicked here: the reward panel and its particles go away by themselves within
    // these frames.
    Frames(61);
    EXPECT_FALSE(Shown("rewardedPanel"));
    EXPECT_FALSE(Shown("particles"));
}

// Each step lists both slots after its click, with 0 for empty. From empty, sniper 1 takes the
// primary slot and rifle 2 the secondary. With both kinds carried, a new weapon replaces the one
// of its own kind: rifle 3 for rifle 1, sniper 4 for sniper 1. With a lone rifle, a sniper takes
// its primary slot and the secondary stays empty.
TEST_F(StoreTest, EquipFollowsTheSlotRuleAndTheBadgesFollowTheSlotKeys) {
    struct Step {
        const char* press;
        int primary, secondary;
    };
    struct Case {
        const char* name;
        int primary, secondary;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"FromEmpty", 0, 0, {{"OnEquipSniper1", 6, 0}, {"OnEquipRifle2", 6, 2}}},
        {"RifleAndSniper", 1, 6, {{"OnEquipRifle3", 3, 6}, {"OnEquipSniper4", 3, 9}}},
        {"SniperReplacesTheRifle", 1, 0, {{"OnEquipSniper2", 7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 2 because the first rifle and the first sniper can be equipped without an
        // ownership key.
        for (int p = 2; p <= 5; ++p) {
            store().SetInt("rifle" + std::to_string(p), 1);
            store().SetInt("sniper" + std::to_string(p), 1);
        }
        store().SetInt("PrimaryWeapon", c.primary);
        store().SetInt("SecondaryWeapon", c.secondary);
        Open();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.press);
            const bool sniper = std::string(step.press).find("Sniper") != std::string::npos;
            ASSERT_TRUE(Click(sniper ? "OnSniper" : "OnRifle"));
            ASSERT_TRUE(Click(step.press));
            EXPECT_EQ(Key("PrimaryWeapon"), step.primary);
            EXPECT_EQ(Key("SecondaryWeapon"), step.secondary);
            Frames(1);
            for (int w = 1; w <= 10; ++w) {
                // Turns the running number back into a button name, so 9 becomes Sniper4.
                const std::string name = (w <= 5 ? "Rifle" : "Sniper") + std::to_string(w <= 5 ? w : w - 5);
                const bool carried = w == step.primary || w == step.secondary;
                // Reads the object's own flag instead of asking whether it is shown, because one
                // kind's list is hidden at this point and its badges must be right as well.
                EXPECT_EQ(runtime.FindIncludingInactive(name + "Equiped")->activeSelf(), carried) << name;
                EXPECT_EQ(runtime.FindIncludingInactive(name + "Equip")->activeSelf(), !carried) << name;
            }
        }
    }
}

// Sniper 1 is stored as 6, the running number, and the model shown is chosen by that same number.
TEST_F(StoreTest, UpgradeButtonsOpenTheUpgradeScreenOnTheirWeaponAndBackReturns) {
    Open();
    ASSERT_TRUE(Click("OnSniper"));
    ASSERT_TRUE(Click("Sniper1Upgrade"));
    EXPECT_EQ(Key("Rifle"), 6);
    EXPECT_TRUE(Shown("RupgradePanel"));
    EXPECT_FALSE(Shown("weaponBuyPanel"));
    Frames(1);
    EXPECT_EQ(TextOf("GunName"), "AS50");
    EXPECT_TRUE(Shown("WeaponModel6"));
    EXPECT_FALSE(Shown("WeaponModel1"));
    ASSERT_TRUE(Click("OnBack"));
    EXPECT_TRUE(Shown("weaponBuyPanel"));
    EXPECT_FALSE(Shown("RupgradePanel"));
}

TEST_F(StoreTest, TheUpgradePricesFollowTheTableInCashThenGold) {
    // Rows are positions 1 to 5 and columns are levels 0 to 2, the steps paid in cash.
    const int cash[5][3] = {
        {300, 600, 900}, {400, 700, 1000}, {500, 900, 1200}, {600, 1000, 1400}, {700, 1200, 1500}};
    // Columns are levels 3 and 4, so a level is reduced by 3 to index them: position 2 at level 3
    // costs gold[1][0] = 40.
    const int gold[5][2] = {{30, 40}, {40, 60}, {50, 70}, {60, 80}, {70, 100}};
    const int burst[5] = {30, 50, 80, 120, 150};
    for (int p = 1; p <= 5; ++p) {
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(WeaponUpgradation::UpgradePrice(p, level), cash[p - 1][level]);
        for (int level = 3; level < 5; ++level)
            EXPECT_EQ(WeaponUpgradation::UpgradePrice(p, level), gold[p - 1][level - 3]);
        EXPECT_EQ(WeaponUpgradation::BurstPrice(p), burst[p - 1]);
    }
    // What the screen shows for each level of rifle 4's range, and of sniper 4's.
    for (int w : {4, 9}) {
        // Weapons 4 and 9 are both at position 4, so both use row 3 of the tables: 600, 1000 and
        // 1400 cash, then 60 and 80 gold.
        for (int p = 2; p <= 5; ++p) store().SetInt((w > 5 ? "sniper" : "rifle") + std::to_string(p), 1);
        Open();
        Upgrade(w);
        ASSERT_TRUE(Click("OnRange"));
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE(std::to_string(w) + " at " + std::to_string(level));
            // The level changes under the open screen, and one frame later the rate, the bar and
            // the price must agree with it. Level 3 gives 3/5, a bar at 0.6 and a price of 60
            // gold.
            store().SetInt((w > 5 ? "S4R" : "R4R"), level);
            Frames(1);
            EXPECT_EQ(TextOf("OnRangeRate"), std::to_string(level) + "/5");
            EXPECT_FLOAT_EQ(FillOf("OnRangeBar"), 0.2f * static_cast<float>(level));
            // At level 5 there is no next step, so neither currency's price is checked; the sign
            // and the missing buy button stand for the end.
            if (level < 5) {
                EXPECT_EQ(Shown("cashRate"), level < 3);
                EXPECT_EQ(Shown("goldRate"), level >= 3);
            }
            EXPECT_EQ(Shown("fullyUpgraded"), level == 5);
            EXPECT_EQ(Shown("buyUpgrade"), level < 5);
            if (level < 3) {
                EXPECT_EQ(TextOf("cashRate"), std::to_string(cash[3][level]));
            } else if (level < 5) {
                EXPECT_EQ(TextOf("goldRate"), std::to_string(gold[3][level - 3]));
            }
        }
    }
}

// Walks through the currency change and the top level. Damage on rifle 3 goes from 2 to 3 for the
// last cash price, 1200, and the screen then offers the next step for 50 gold.
TEST_F(StoreTest, UpgradingChargesTheStepAndShowsTheNextPriceOrTheTopSign) {
    store().SetInt("rifle2", 1);
    store().SetInt("rifle3", 1);
    store().SetInt("R3D", 2);
    store().SetInt("cash", 1200);
    Open();
    Upgrade(3);
    ASSERT_TRUE(Click("OnDamage"));
    ASSERT_TRUE(Click("OnUpgrade"));
    EXPECT_EQ(Key("R3D"), 3);
    EXPECT_EQ(Key("cash"), 0);
    EXPECT_EQ(TextOf("goldRate"), "50");
    EXPECT_TRUE(Shown("particleEffect"));
    Frames(18);
    EXPECT_FALSE(Shown("particleEffect"));

    // Rifle 1's bullets at 4: one gold short shows the cash offer and changes nothing.
    store().SetInt("R1Bu", 4);
    // The last bullets step of rifle 1 costs 40 gold, so 39 is the nearest amount that must be
    // refused.
    store().SetInt("gold", 39);
    Upgrade(1);
    ASSERT_TRUE(Click("OnBullets"));
    ASSERT_TRUE(Click("OnUpgrade"));
    EXPECT_TRUE(Shown("cashBuy"));
    EXPECT_EQ(Key("R1Bu"), 4);
    EXPECT_EQ(Key("gold"), 39);
    // The offer is closed before the second try, which then succeeds with exactly 40 gold and
    // brings the level to 5, where buying ends.
    ASSERT_TRUE(Click("Close"));
    store().SetInt("gold", 40);
    ASSERT_TRUE(Click("OnUpgrade"));
    EXPECT_EQ(Key("R1Bu"), 5);
    EXPECT_EQ(Key("gold"), 0);
    EXPECT_FALSE(Shown("OnBulletsCan"));
    EXPECT_TRUE(Shown("fullyUpgraded"));
    EXPECT_FALSE(Shown("buyUpgrade"));

    // Rifle 2's burst for gold; a sniper's burst is always full and free of charge.
    store().SetInt("gold", 50);
    Upgrade(2);
    ASSERT_TRUE(Click("OnBurst"));
    ASSERT_TRUE(Click("OnUpgrade"));
    EXPECT_EQ(Key("R2B"), 1);
    EXPECT_EQ(TextOf("OnBurstRate"), "1/1");
    store().SetInt("sniper4", 1);
    store().SetInt("sniper3", 1);
    store().SetInt("sniper2", 1);
    store().SetInt("gold", 1000);
    Upgrade(9);
    ASSERT_TRUE(Click("OnBurst"));
    EXPECT_FALSE(Shown("buyUpgrade"));
    // The buy button is hidden at this point, so the handler is called directly. Even then a full
    // burst must cost nothing and leave the gold at 1000.
    runtime.FindComponents<WeaponUpgradation>(true).at(0)->OnUpgrade();
    EXPECT_EQ(TextOf("OnBurstRate"), "1/1");
    EXPECT_FLOAT_EQ(FillOf("OnBurstBar"), 1.0f);
    EXPECT_TRUE(Shown("fullyUpgraded"));
    EXPECT_EQ(Key("gold"), 1000);
}

// From rifle 2, left reaches rifle 1 and its arrow disappears; two steps right reach rifle 3,
// where the right arrow goes because the next rifle is not owned.
TEST_F(StoreTest, TheArrowsStepOnlyBetweenOwnedWeaponsOfOneKindAndEquipUsesItsOwnSlotRule) {
    store().SetInt("rifle2", 1);
    store().SetInt("rifle3", 1);
    Open();
    Upgrade(2);
    ASSERT_TRUE(Click("OnLeft"));
    EXPECT_EQ(TextOf("GunName"), "mp5");
    EXPECT_EQ(TextOf("gunType"), "Assualt");
    EXPECT_FALSE(Shown("left"));
    ASSERT_TRUE(Click("OnRight"));
    ASSERT_TRUE(Click("OnRight"));
    EXPECT_EQ(Key("Rifle"), 3);
    EXPECT_FALSE(Shown("right")) << "rifle 4 is not owned";

    store().SetInt("sniper3", 1);
    // Weapon 7 is a sniper in the primary slot. Equipping sniper 3, number 8, from this screen
    // fills the secondary slot and keeps 7, so two snipers are carried at once.
    store().SetInt("PrimaryWeapon", 7);
    Upgrade(8);
    ASSERT_TRUE(Click("OnEquip"));
    EXPECT_EQ(Key("SecondaryWeapon"), 8);
    EXPECT_EQ(Key("PrimaryWeapon"), 7);
    EXPECT_TRUE(Shown("equiped"));
}

}  // namespace
}  // namespace ws::game
