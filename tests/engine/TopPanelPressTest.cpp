// Who may be pressed: an open modal panel keeps every press from what is drawn
// beneath it; a button greys while an operation it calls cannot run.
#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace ws::test {
namespace {

class Menu : public Component {
  public:
    Menu() {
        Bind("Open", &Menu::Open);
        Bind("Watch", &Menu::Watch);
    }
    void Open() { ++opened; }
    void Watch() { ++watched; }
    int opened = 0;
    int watched = 0;
};

// canvas "Back" (order 0): Main { OffersButton }, Offers { AllLevels }, Bar
// canvas "Popups" (order 20): Popup { Claim }
struct Menus {
    explicit Menus(Runtime& rt) {
        GameObject& back = rt.CreateObject("Back");
        back.AddComponent<Canvas>();
        GameObject& main = rt.CreateObject("Main", &back);
        offersButton = &Button(rt, main, "OffersButton");
        offers = &rt.CreateObject("Offers", &back);
        allLevels = &Button(rt, *offers, "AllLevels");
        bar = &Button(rt, rt.CreateObject("Bar", &back), "BarButton");
        GameObject& popups = rt.CreateObject("Popups");
        popups.AddComponent<Canvas>().sortingOrder = 20;
        popup = &rt.CreateObject("Popup", &popups);
        claim = &Button(rt, *popup, "Claim");
        menu = &rt.CreateObject("Menu").AddComponent<Menu>();
    }
    ws::Button& Button(Runtime& rt, GameObject& parent, const char* name) {
        auto& button = rt.CreateObject(name, &parent).AddComponent<ws::Button>();
        button.gameObject().AddComponent<RectTransform>();
        return button;
    }
    ws::Button* offersButton;
    ws::Button* allLevels;
    ws::Button* bar;
    ws::Button* claim;
    GameObject* offers;
    GameObject* popup;
    Menu* menu;
};

TEST_F(EngineTest, TheDrawingOrderPutsLaterCanvasesChildrenAndLaterSiblingsOnTop) {
    Menus m(runtime);
    const GameObject& offersButton = m.offersButton->gameObject();
    const GameObject& allLevels = m.allLevels->gameObject();
    EXPECT_TRUE(IsDrawnOver(*m.popup, allLevels));  // a higher canvas
    EXPECT_FALSE(IsDrawnOver(allLevels, *m.popup));
    EXPECT_TRUE(IsDrawnOver(*m.offers, offersButton));  // a later sibling's branch
    EXPECT_FALSE(IsDrawnOver(offersButton, *m.offers));
    EXPECT_TRUE(IsDrawnOver(allLevels, *m.offers));  // a child over its parent
    EXPECT_FALSE(IsDrawnOver(*m.offers, allLevels));
    EXPECT_FALSE(IsDrawnOver(*m.offers, *m.offers));
    EXPECT_FALSE(IsDrawnOver(m.menu->gameObject(), allLevels)) << "not on a canvas: not drawn";
}

TEST_F(EngineTest, AnOpenModalPanelKeepsPressesFromEverythingBeneathItOnly) {
    Menus m(runtime);
    m.offersButton->onClick.AddBinding(*m.menu, "Open");
    m.allLevels->onClick.AddBinding(*m.menu, "Open");
    m.claim->onClick.AddBinding(*m.menu, "Open");
    m.popup->AddComponent<ModalPanel>();
    EXPECT_FALSE(m.offersButton->CanBePressed());
    EXPECT_FALSE(m.offersButton->Press());
    EXPECT_FALSE(m.allLevels->Press());
    EXPECT_TRUE(m.claim->Press()) << "what the popup holds stays pressable";
    EXPECT_TRUE(m.offersButton->IsInteractable()) << "covered is not greyed";

    m.popup->SetActive(false);  // closed: it covers nothing
    EXPECT_TRUE(m.offersButton->Press());

    // A modal panel in the same canvas covers what comes before it, not what comes after.
    m.offers->AddComponent<ModalPanel>();
    EXPECT_FALSE(m.offersButton->Press());
    EXPECT_TRUE(m.allLevels->Press());
    EXPECT_TRUE(m.bar->CanBePressed());
    EXPECT_EQ(m.menu->opened, 3);
}

TEST_F(EngineTest, AButtonGreysWhileAnOperationItCallsCannotRun) {
    Menus m(runtime);
    bool adReady = false;
    m.menu->GetOperations().Require("Watch", [&] { return adReady; });
    m.allLevels->onClick.AddBinding(*m.menu, "Open");
    m.allLevels->onClick.AddBinding(*m.menu, "Watch");
    m.offersButton->onClick.AddBinding(*m.menu, "Open");
    EXPECT_FALSE(m.allLevels->IsInteractable());
    EXPECT_FALSE(m.allLevels->Press());
    EXPECT_TRUE(m.allLevels->interactable) << "the button's own flag is the screen's";
    EXPECT_TRUE(m.offersButton->Press());
    adReady = true;
    EXPECT_TRUE(m.allLevels->Press());
    EXPECT_EQ(m.menu->watched, 1);
    EXPECT_EQ(m.menu->opened, 2);
}

}  // namespace
}  // namespace ws::test
