// A hunting level in the window: look around, scope in, fire.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "engine/Time.h"
#include "game/hunting/GameplayControl.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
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
    // Frames until the loading bar and "GET READY" are gone and the level plays.
    bool PlayUntilReady() {
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            const GameObject* loading = TestSceneParts::Object("loadingPanel");
            if (frames > 30 && ready && !ready->activeInHierarchy() && loading &&
                !loading->activeInHierarchy() && game::GameplayControl::instance->allowUpdate)
                return true;
        }
        return false;
    }
    void Key(SDL_Keycode sym, bool down) {
        SDL_Event key{};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.sym = sym;
        key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
        SDL_PushEvent(&key);
    }
    // Clicks the middle of where an object's widget was drawn last.
    void ClickOn(const char* name, int button = SDL_BUTTON_LEFT) {
        const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object(name));
        ASSERT_TRUE(rect.has_value()) << name;
        ClickAt(rect->Center().x, rect->Center().y, button);
    }
    // Tests side by side share the display and take its focus from each other.
    void Focus() {
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
        Frames(2);
    }
    int ShotsFired() const { return runtime->FindComponents<kit::Weapon>(true).front()->shotsFired; }
    bool Active(const char* name) const {
        const GameObject* object = TestSceneParts::Object(name);
        return object && object->activeInHierarchy();
    }
};

// Without focus the window never takes the mouse, and the tests below have nothing to free.
#define SKIP_WITHOUT_CAPTURE() \
    if (!frontEnd->MouseCaptured()) GTEST_SKIP() << "the display gave the window no focus"

TEST_F(HuntingWindowTest, AClearedLevelsPanelFreesTheCursorAndItsButtonsTakeClicksNotShots) {
    ASSERT_TRUE(PlayUntilReady());
    Focus();
    SKIP_WITHOUT_CAPTURE();
    EXPECT_FALSE(frontEnd->InterfaceWantsPointer());  // the sights at the centre take no clicks
    game::GameplayControl& control = *game::GameplayControl::instance;
    runtime->Store().SetInt("EnemyKilled", control.totalEnemies);
    for (int i = 0; i < 600 && !Active("winPanel"); ++i) Frames(1);
    ASSERT_TRUE(Active("winPanel"));
    Focus();
    Keep("win-panel");
    EXPECT_FALSE(frontEnd->MouseCaptured());
    EXPECT_TRUE(frontEnd->InterfaceWantsPointer());
    const int shots = ShotsFired();
    ClickOn("WinMainMenuButton");
    Frames(3);
    EXPECT_EQ(ShotsFired(), shots);
    EXPECT_TRUE(Active("loadingPanel"));
}

TEST_F(HuntingWindowTest, TabAndAltFreeTheCursorForTheHudAndAClickOnTheViewTakesItBackWithoutAShot) {
    ASSERT_TRUE(PlayUntilReady());
    Focus();
    SKIP_WITHOUT_CAPTURE();
    const int shots = ShotsFired();
    Focus();
    Key(SDLK_TAB, true);
    Key(SDLK_TAB, false);
    Frames(2);
    EXPECT_FALSE(frontEnd->MouseCaptured());
    Keep("hunting-freed");
    ClickAt(640.0f, 520.0f);
    Frames(2);
    EXPECT_TRUE(frontEnd->MouseCaptured());
    EXPECT_EQ(ShotsFired(), shots);

    // Holding Alt, the SCOPE button is pressed like any button: it scopes and fires nothing.
    Focus();
    Key(SDLK_LALT, true);
    Frames(2);
    EXPECT_FALSE(frontEnd->MouseCaptured());
    ClickOn("ScopeButton");
    Frames(3);
    EXPECT_TRUE(kit::PlayerController::instance->IsScoped());
    EXPECT_EQ(ShotsFired(), shots);
    ClickAt(640.0f, 520.0f);  // the view ignores clicks while Alt is held
    Frames(2);
    EXPECT_EQ(ShotsFired(), shots);
    Key(SDLK_LALT, false);
    Focus();
    EXPECT_TRUE(frontEnd->MouseCaptured());
}

// "GET READY" stays up for the level's first seconds, while an animal may already be
// on its way: the level shows through it and the mouse turns the view under it.
TEST_F(HuntingWindowTest, TheMouseLooksRoundWhileGetReadyIsUp) {
    bool ready = false;
    for (int frames = 0; frames < 900 && !ready; ++frames) {
        Frames(1);
        const GameObject* loading = TestSceneParts::Object("OtherCanvas");
        ready = Active("StartLoadingPanel") && !(loading && loading->activeInHierarchy());
    }
    ASSERT_TRUE(ready);
    Focus();
    ASSERT_TRUE(Active("StartLoadingPanel"));
    if ((SDL_GetWindowFlags(frontEnd->Window().Sdl()) & SDL_WINDOW_INPUT_FOCUS) == 0)
        GTEST_SKIP() << "the display gave the window no focus";
    ASSERT_TRUE(frontEnd->MouseCaptured()) << "the panel takes the mouse from the look";
    Keep("get-ready");
    const glm::quat before = TestSceneParts::MainCamera()->transform().Rotation();
    MoveMouse(200, 0);
    Frames(2);
    EXPECT_TRUE(Active("StartLoadingPanel"));
    EXPECT_LT(std::abs(glm::dot(before, TestSceneParts::MainCamera()->transform().Rotation())), 0.9999f);
    const Picture picture = Capture();
    EXPECT_GT(picture.DistinctColours(0, 0, picture.width, picture.height), 500) << "the level shows through";
}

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
    // The hip sights: light strokes on a dark rim, readable on fog and on grass.
    EXPECT_GT(open.CountNear(620, 340, 660, 380, 255, 255, 255, 25), 10);
    EXPECT_GT(open.CountNear(620, 340, 660, 380, 0, 0, 0, 90), 10);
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
    EXPECT_FALSE(Active("Crosshair"));  // the reticle takes its place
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
    EXPECT_TRUE(Active("pausePanel"));
    // And back: Esc on the pause panel resumes.
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frames(3);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active("pausePanel"));
}

}  // namespace
}  // namespace ws::test
