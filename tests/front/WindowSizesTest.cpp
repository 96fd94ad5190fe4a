// The window resized to the common desktop sizes while each main screen is open:
// every button a player could press stays inside the window, none lies over
// another, and the interface grows with the window past 1080 lines.
#include <SDL.h>

#include <string>
#include <vector>

#include "FrontFixture.h"
#include "game/hunting/GameplayControl.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {1024, 768}, {800, 600}};

class WindowSizesTest : public FrontTest {
  protected:
    void LoadFirstScene() override {}

    bool ResizeTo(Size size) {
        SDL_SetWindowSize(frontEnd->Window().Sdl(), size.width, size.height);
        for (int frames = 0; frames < 120; ++frames) {
            Frames(1);
            if (frontEnd->Window().PointWidth() == size.width &&
                frontEnd->Window().PointHeight() == size.height) {
                Frames(3);  // the interface is laid out again for the new size
                return true;
            }
        }
        return false;
    }

    // Resizes through every size with the screen open and checks its buttons at each.
    void CheckScreen(const std::string& screen) {
        for (const Size size : kSizes) {
            const std::string at =
                screen + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
            ASSERT_TRUE(ResizeTo(size)) << at;
            Keep("size_" + screen + "_" + std::to_string(size.width) + "x" + std::to_string(size.height));
            const auto widgets = frontEnd->Ui().Pressables();
            EXPECT_FALSE(widgets.empty()) << at;
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const front::ScreenRect& r = widgets[i].rect;
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
                            r.y + r.height <= h + 0.5f)
                    << at << ": " << widgets[i].object->name << " leaves the window (" << r.x << ", " << r.y
                    << ", " << r.width << " x " << r.height << ")";
                for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                    const front::ScreenRect& o = widgets[j].rect;
                    const float across = std::min(r.x + r.width, o.x + o.width) - std::max(r.x, o.x);
                    const float down = std::min(r.y + r.height, o.y + o.height) - std::max(r.y, o.y);
                    EXPECT_FALSE(across > 1.0f && down > 1.0f)
                        << at << ": " << widgets[i].object->name << " and " << widgets[j].object->name
                        << " overlap";
                }
            }
        }
        ASSERT_TRUE(ResizeTo(kSizes[0]));
    }

    // Clicks a button and closes any advertisement it asked for, as a player would.
    void Open(const char* button) {
        ClickOnWidget(button, 4);
        for (int frames = 0; frames < 600 && frontEnd->Ads().Covering(); ++frames) {
            const front::ScreenRect close = frontEnd->Ads().CloseButton();
            if (frames % 20 == 19) ClickAt(close.Center().x, close.Center().y);
            Frames(1);
        }
        ASSERT_FALSE(frontEnd->Ads().Covering()) << "an advertisement stays over " << button;
        Frames(2);
    }
};

TEST_F(WindowSizesTest, TheMainMenusScreensLayOutAtEverySize) {
    runtime->Store().SetInt("tutorial", 1);
    OpenGameScene(scenes::kMainMenuScene);
    for (int frames = 0; frames < 600 && !ActiveObject("CloseUTMCrossPromotionButton"); ++frames) Frames(1);
    Open("CloseUTMCrossPromotionButton");
    CheckScreen("menu");
    Open("SettingButton");
    ASSERT_TRUE(ActiveObject("crossSettingButton"));
    CheckScreen("settings");
    Open("crossSettingButton");
    Open("ShopButton");
    ASSERT_TRUE(ActiveObject("OnBackGunshopButton"));
    CheckScreen("shop");
    Open("OnBackGunshopButton");
    Open("PlayButton");
    ASSERT_TRUE(ActiveObject("ClassicModeButton"));
    CheckScreen("modes");
    Open("ClassicModeButton");
    Frames(70);
    ASSERT_TRUE(ActiveObject("OnBackLevelsButton"));
    CheckScreen("levels");
    Open("OnBackLevelsButton");
    Open("OnBackModesButton");
}

TEST_F(WindowSizesTest, TheHuntingLevelAndItsPausePanelLayOutAtEverySize) {
    runtime->Store().SetInt("LevelCount", 2);
    OpenGameScene(scenes::kHuntingScene);
    for (int frames = 0; frames < 900; ++frames) {
        Frames(1);
        if (frames > 30 && !ActiveObject("StartLoadingPanel") && !ActiveObject("loadingPanel") &&
            game::GameplayControl::instance && game::GameplayControl::instance->allowUpdate)
            break;
    }
    CheckScreen("hunt");
    game::GameplayControl::instance->OnPauseOut();
    Frames(3);
    CheckScreen("pause");
}

// A label whose word is wider than its box, on a dark panel: drawn smaller so that it
// stays inside the box instead of spilling over what lies beside it.
class LabelFitTest : public FrontTest {};

TEST_F(LabelFitTest, AWordWiderThanItsBoxIsSetSmallerToStayInside) {
    GameObject& canvas = *TestSceneParts::Object("Canvas");
    GameObject& panel = runtime->CreateObject("FitPanel", &canvas);
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.anchorMin = panelRect.anchorMax = Vec2(0.5f, 0.5f);
    panelRect.sizeDelta = Vec2(500.0f, 100.0f);
    panel.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    GameObject& label = runtime->CreateObject("FitLabel", &panel);
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.anchorMin = labelRect.anchorMax = Vec2(0.5f, 0.5f);
    labelRect.sizeDelta = Vec2(120.0f, 60.0f);
    Text& text = label.AddComponent<Text>();
    text.text = "SNIPERS";  // some 190 pixels wide at 40
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    Frames(2);
    const auto box = frontEnd->Ui().DrawnRect(label);
    ASSERT_TRUE(box.has_value());
    Keep("label_fit");
    const Picture picture = Capture();
    const int top = static_cast<int>(box->y), bottom = static_cast<int>(box->y + box->height);
    const int left = static_cast<int>(box->x), right = static_cast<int>(box->x + box->width);
    EXPECT_GT(picture.CountNear(left, top, right, bottom, 255, 255, 255, 60), 100) << "no label drawn";
    EXPECT_EQ(picture.CountNear(left - 120, top, left - 2, bottom, 255, 255, 255, 60), 0) << "spilled left";
    EXPECT_EQ(picture.CountNear(right + 2, top, right + 120, bottom, 255, 255, 255, 60), 0)
        << "spilled right";
}

TEST(InterfaceScale, GrowsWithTheHeightPast1080Lines) {
    struct Case {
        float height, scale;
    };
    for (const Case c : {Case{600, 1.0f}, Case{1080, 1.0f}, Case{1440, 1.3333f}, Case{2160, 2.0f}})
        EXPECT_NEAR(front::UiDrawer::InterfaceScale(c.height), c.scale, 1e-3f) << c.height;
}

// The range lays its canvas out for the window's own size: opened on a large window its
// text and buttons still grow, by the interface scale.
TEST_F(WindowSizesTest, TheRangeOpenedOnALargeWindowKeepsItsInterfaceReadable) {
    ASSERT_TRUE(ResizeTo({2560, 1440}));
    OpenGameScene(scenes::kShootingRangeScene);
    Frames(5);
    const auto widgets = frontEnd->Ui().Pressables();
    ASSERT_FALSE(widgets.empty());
    EXPECT_NEAR(frontEnd->Ui().ScaleOf(*widgets.front().object), 1.3333f, 1e-3f);
    CheckScreen("range");
}

}  // namespace
}  // namespace ws::test
