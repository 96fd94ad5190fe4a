// The weapon screens in a window: the armoury bought from and equipped by clicks,
// and the store and upgrade screens drawn with their turning model.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/Application.h"
#include "front/FrontFixture.h"
#include "game/hunting/HuntingRules.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponInventory.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponScreens.h"

namespace ws::test {
namespace {

constexpr float kWidth = 1280.0f, kHeight = 720.0f;

class WeaponScreensTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        char pattern[] = "/tmp/ws-weapon-window-XXXXXX";
        dataDirectory = ::mkdtemp(pattern);
        runtime->Application().dataDirectory = dataDirectory;
        game::InstallGame(*runtime);
        runtime->RegisterScene(42, [](Runtime& r) {
            GameObject& canvas = scenes::ui::MakeCanvas(r, "MenuCanvas", 0);
            scenes::BuildArmouryPanel(r, canvas);
            scenes::BuildStorePanel(r, canvas, false);
        });
        runtime->LoadSceneNow(42);
    }
    void TearDown() override {
        FrontTest::TearDown();
        std::filesystem::remove_all(dataDirectory);
    }
    // A click at anchor fractions of the window (y up, as the canvas lays out).
    void ClickFraction(float x, float y) {
        ClickAt(x * kWidth, (1.0f - y) * kHeight);
        Frames(3);
    }
    // The centre of a box inside the detail panel.
    void ClickDetail(float x0, float y0, float x1, float y1) {
        ClickFraction(0.56f + 0.43f * (x0 + x1) / 2, 0.31f + 0.54f * (y0 + y1) / 2);
    }

    std::filesystem::path dataDirectory;
};

TEST_F(WeaponScreensTest, ThePlayerBuysAndEquipsARifleByClicking) {
    Frames(3);
    Keep("armoury-rifles");
    runtime->Store().SetInt("gold", 700);
    ClickFraction(1.5f / 7.0f, 0.15f);  // the second rifle's slot
    ASSERT_EQ(game::WeaponData::instance->weaponNumber, 2);
    Keep("armoury-rifle2-locked");
    ClickDetail(0.03f, 0.0f, 0.48f, 0.1f);  // Buy
    ASSERT_TRUE(TestSceneParts::Object("permissionPanel")->activeSelf());
    Keep("armoury-confirm");
    ClickFraction(0.3f + 0.4f * 0.275f, 0.35f + 0.3f * 0.225f);  // Yes
    EXPECT_EQ(runtime->Store().GetInt("gold", 0), 100);
    ClickDetail(0.03f, 0.0f, 0.48f, 0.1f);  // Equip, where Buy was
    Keep("armoury-rifle2-equipped");
    const game::WeaponAbstract file =
        game::WeaponInventory::ReadFile(dataDirectory / game::WeaponInventory::kFileName);
    EXPECT_TRUE(file.weapons.rifleWeapons[1].buy);
    EXPECT_TRUE(file.weapons.rifleWeapons[1].equiped);
    EXPECT_TRUE(TestSceneParts::Object("equiped")->activeInHierarchy());

    // The model stage is painted by its own camera: more than the flat background.
    const Picture picture = Capture();
    EXPECT_GT(picture.DistinctColours(100, 150, 600, 420), 6);

    ClickFraction(3.5f / 7.0f, 0.15f);  // a rifle out of reach
    ClickDetail(0.03f, 0.0f, 0.48f, 0.1f);
    EXPECT_TRUE(TestSceneParts::Object("NotEnoughGoldPanel")->activeSelf());
    Keep("armoury-not-enough-gold");
}

TEST_F(WeaponScreensTest, TheStoreAndTheUpgradeScreenDrawTheirLists) {
    TestSceneParts::Object("weaponBuy")->SetActive(false);
    TestSceneParts::Object("weaponBuyPanel")->SetActive(true);
    runtime->Store().SetInt("cash", 1000);
    runtime->Store().SetInt("gold", 90);
    Frames(3);
    Keep("store-rifles");
    runtime->Store().SetInt("gold", 100);
    ClickFraction(0.02f + 0.96f * 0.45f, 0.05f + 0.71f * 0.51f);  // Rifle3Buy
    Frames(2);
    Keep("store-not-enough-gold");
    EXPECT_TRUE(TestSceneParts::Object("goldPanel")->activeSelf());
    runtime->Store().SetInt("Rifle", 1);
    TestSceneParts::Object("weaponBuyPanel")->SetActive(false);
    TestSceneParts::Object("RupgradePanel")->SetActive(true);
    Frames(30);
    Keep("upgrade-rifle1");
    const Picture picture = Capture();
    EXPECT_GT(picture.DistinctColours(700, 150, 1200, 480), 6);
}

}  // namespace
}  // namespace ws::test
