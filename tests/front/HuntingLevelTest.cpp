// A hunting level in the window: look around, scope in, fire.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "engine/Time.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

class HuntingWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", 2);
        runtime->LoadSceneNow(scenes::kHuntingScene);
        // Without a window manager nothing gives the window the keyboard and mouse.
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
    }
    float CameraYaw() const { return TestSceneParts::MainCamera()->transform().EulerAngles().y; }
};

TEST_F(HuntingWindowTest, TheLevelIsSeenLookedAroundScopedAndShotIn) {
    // The loading bar fills for two seconds, then "GET READY" stays up for three and a half.
    int frames = 0;
    for (; frames < 900; ++frames) {
        Frames(1);
        const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
        const GameObject* loading = TestSceneParts::Object("loadingPanel");
        if (frames > 30 && ready && !ready->activeInHierarchy() && loading && !loading->activeInHierarchy())
            break;
    }
    ASSERT_LT(frames, 900);
    ASSERT_NE(TestSceneParts::MainCamera(), nullptr);
    const Picture open = Capture();
    Keep("hunting");
    EXPECT_GT(open.DistinctColours(0, 0, open.width, open.height), 500);
    EXPECT_GT(frontEnd->LastWorld().objectsDrawn, 5);

    // Looking: the mouse is taken while the level plays, and its travel turns the view.
    // (A display shared by tests running side by side may give the window no focus.)
    if (frontEnd->MouseCaptured()) {
        const glm::quat before = TestSceneParts::MainCamera()->transform().Rotation();
        MoveMouse(150, 0);
        Frames(2);
        const glm::quat after = TestSceneParts::MainCamera()->transform().Rotation();
        EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f);
    }

    // Scoping: the right button narrows the view behind the black mask.
    // Clicks below the crosshair: with the mouse free they must miss the interface.
    ClickAt(640.0f, 520.0f, SDL_BUTTON_RIGHT);
    Frames(3);
    EXPECT_TRUE(frontEnd->LastWorld().scoped);
    const Picture scoped = Capture();
    Keep("hunting-scope");
    EXPECT_TRUE(scoped.IsBlack(3, scoped.height / 2));
    EXPECT_TRUE(scoped.IsBlack(scoped.width - 4, scoped.height / 2));
    EXPECT_GT(scoped.DistinctColours(scoped.width / 2 + 30, scoped.height / 2 + 30, scoped.width / 2 + 150,
                                     scoped.height / 2 + 150),
              10);

    // Firing: the left button shoots, and the shot is heard.
    const int shotsBefore = frontEnd->Sound().OneShotsPlayed();
    ClickAt(640.0f, 520.0f, SDL_BUTTON_LEFT);
    Frames(3);
    EXPECT_GT(frontEnd->Sound().OneShotsPlayed(), shotsBefore);
}

TEST_F(HuntingWindowTest, EscapePressesThePauseButton) {
    Frames(10);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.state = SDL_PRESSED;
    key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
    SDL_PushEvent(&key);
    Frames(3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(frontEnd->MouseCaptured());
}

}  // namespace
}  // namespace ws::test
