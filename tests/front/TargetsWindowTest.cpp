// The shooting range and the hunting HUD's target board in the window: pointer shots
// arrive through the window's own mouse events, and the board's picture is drawn.
#include <SDL.h>

#include <cmath>

#include "FrontFixture.h"
#include "engine/Animation.h"
#include "game/world/EnemyHealth.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

class RangeWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", 3);
        runtime->LoadSceneNow(scenes::kShootingRangeScene);
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
    }
    // Where a world point shows in the window, in pixels with y down.
    Vec2 OnScreen(const Vec3& world) const {
        const Camera* camera = Camera::Main();
        const Vec3 local = camera->transform().InverseTransformPoint(world);
        const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const float x = local.x / (local.z * tanHalf * camera->Aspect());
        const float y = local.y / (local.z * tanHalf);
        return Vec2((x + 1.0f) * 0.5f * static_cast<float>(frontEnd->Window().PointWidth()),
                    (1.0f - y) * 0.5f * static_cast<float>(frontEnd->Window().PointHeight()));
    }
    // The pointer moves there, then a left click, as the window reports a player's.
    void PointAndClick(const Vec2& point) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Sint32>(point.x);
        motion.motion.y = static_cast<Sint32>(point.y);
        motion.motion.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
        SDL_PushEvent(&motion);
        ClickAt(point.x, point.y);
        Frames(3);
    }
};

TEST_F(RangeWindowTest, ClicksOnTheViewShootWhatThePointerIsOn) {
    Frames(3);
    const auto start = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("StartButton"));
    ASSERT_TRUE(start.has_value());
    ClickAt(start->Center().x, start->Center().y);
    Frames(3);
    ASSERT_NE(TestSceneParts::Object("RangePlayer"), nullptr);
    ASSERT_TRUE(TestSceneParts::Object("RangePlayer")->activeInHierarchy());

    GameObject& boar = *TestSceneParts::Object("BoarTarget");
    const Vec2 aim = OnScreen(boar.transform.Position() + Vec3(0.0f, 0.5f, 0.0f));
    for (int shot = 0; shot < 3; ++shot) PointAndClick(aim);
    Keep("range_boar_down");
    EXPECT_FLOAT_EQ(boar.GetComponent<game::EnemyHealth>()->Health, 0.0f);
    EXPECT_EQ(boar.GetComponent<Animation>()->playing, "Death");
    EXPECT_FLOAT_EQ(TestSceneParts::Object("DeerTarget")->GetComponent<game::EnemyHealth>()->Health, 5.0f);

    // A click on the menu button is the interface's, not a shot at what lies behind it.
    const auto menu = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("RangeMenuButton"));
    ASSERT_TRUE(menu.has_value());
    ClickAt(menu->Center().x, menu->Center().y);
    Frames(3);
    EXPECT_EQ(runtime->ActiveSceneIndex(), scenes::kMainMenuScene);
}

class BoardWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", 10);
        runtime->LoadSceneNow(scenes::kHuntingScene);
    }
    // Frames until the loading cover and "GET READY" are gone and the HUD is up.
    bool PlayUntilHud() {
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* loading = TestSceneParts::Object("loadingPanel");
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            const GameObject* hud = TestSceneParts::Object("HudSystem");
            const Canvas* canvas = hud ? hud->GetComponentInParent<Canvas>() : nullptr;
            if (frames > 30 && loading && !loading->activeInHierarchy() && ready &&
                !ready->activeInHierarchy() && canvas && canvas->IsActiveAndEnabled() &&
                hud->activeInHierarchy())
                return true;
        }
        return false;
    }
};

TEST_F(BoardWindowTest, TheLevelsAnimalIsDrawnOnTheBoard) {
    ASSERT_TRUE(PlayUntilHud());
    Frames(2);
    Keep("target_board");
    EXPECT_FALSE(frontEnd->Ui().DrawnRect(*TestSceneParts::Object("HuntPicture")).has_value());
    const auto zebra = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("ZebraPicture"));
    ASSERT_TRUE(zebra.has_value());
    const Picture picture = Capture();
    const int x0 = static_cast<int>(zebra->x), y0 = static_cast<int>(zebra->y);
    const int x1 = static_cast<int>(zebra->x + zebra->width), y1 = static_cast<int>(zebra->y + zebra->height);
    // Black stripes on a white coat, over the board's dark panel.
    EXPECT_GT(picture.CountNear(x0, y0, x1, y1, 240, 240, 236, 20), 80);
    EXPECT_GT(picture.CountNear(x0, y0, x1, y1, 24, 24, 24, 16), 30);
}

}  // namespace
}  // namespace ws::test
