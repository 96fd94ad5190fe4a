// Real clicks on the main menu while a popup is open: the popup takes every click in
// the window, its CLAIM closes it and nothing else, and the panels work again after.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "game/menus/MainMenuUI.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

class TopPanelClickWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        runtime->Store().SetInt("tutorial", 1);
        OpenGameScene(scenes::kMainMenuScene);
        // The promotion of the first menu of a run is a popup too: out of the way first.
        for (int frames = 0; frames < 600 && !Active("CloseUTMCrossPromotionButton"); ++frames) Frames(1);
        ClickOn("CloseUTMCrossPromotionButton");
    }
    void ClickOn(const char* name) { ClickOnWidget(name); }
    static bool Active(const char* name) { return ActiveObject(name); }
    // What a watched free-gold advertisement pays: 2000 gold and the popup.
    void EarnFreeGold() {
        game::MainMenuUI::instance->_Get100Coins();
        Frames(2);
        ASSERT_TRUE(Active("RewardedPopup"));
    }
    int Gold() const { return runtime->Store().GetInt("gold", 0); }
};

TEST_F(TopPanelClickWindowTest, ThePopupTakesTheClicksOutsideItAndItsClaimOnlyClosesIt) {
    ASSERT_FALSE(Active("CrossPromotionPanel"));
    EarnFreeGold();
    Keep("ui-popup-over-menu");
    ClickOn("OffersButton");  // beside the popup, in plain sight
    EXPECT_FALSE(Active("buy_inapp")) << "the offers opened behind the popup";
    EXPECT_TRUE(Active("RewardedPopup"));
    ClickOn("PlayButton");
    EXPECT_FALSE(Active("ModesSelectionPanel"));

    ClickOn("RewardedPopupButtonText");  // CLAIM, where the player reads it
    EXPECT_FALSE(Active("RewardedPopup"));
    EXPECT_FALSE(Active("buy_inapp"));
    // The watch-again button shares CLAIM's spot; it must not be the one pressed.
    EXPECT_EQ(log.Count("The reward ad has not been loaded."), 0) << "CLAIM asked for an advertisement";
    EXPECT_EQ(services::AdServiceSimulator::Instance().Counters().rewardedPresents, 0);
    EXPECT_EQ(Gold(), 2000);

    ClickOn("OffersButton");  // with the popup gone the same click works
    EXPECT_TRUE(Active("buy_inapp"));
}

TEST_F(TopPanelClickWindowTest, APopupOverTheOffersKeepsTheirButtonsFromItsClicks) {
    ClickOn("OffersButton");
    ASSERT_TRUE(Active("buy_inapp"));
    EarnFreeGold();
    Keep("ui-popup-over-offers");
    // Under CLAIM lies ALL LEVELS (AD); beside the popup, BACK.
    const front::UiDrawer& ui = frontEnd->Ui();
    const auto claim = ui.DrawnRect(*TestSceneParts::Object("RewardedPopupButtonText"));
    const auto allLevels = ui.DrawnRect(*TestSceneParts::Object("UnlockAllLevelsButton"));
    ASSERT_TRUE(claim && allLevels);
    ASSERT_TRUE(allLevels->Contains(claim->Center()));
    EXPECT_EQ(ui.SelectableAt(claim->Center()), TestSceneParts::Object("okBtn")->GetComponent<Selectable>());
    ClickOn("OnBackStoreButton");
    EXPECT_TRUE(Active("buy_inapp")) << "BACK left the offers behind the popup";
    ClickOn("RewardedPopupButtonText");
    EXPECT_FALSE(Active("RewardedPopup"));
    EXPECT_TRUE(Active("buy_inapp"));
    ClickOn("OnBackStoreButton");
    EXPECT_FALSE(Active("buy_inapp"));
}

}  // namespace
}  // namespace ws::test
