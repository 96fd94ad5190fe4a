// The main menu in the window: clicks reach the panels, the wheel scrolls a
// level list, a click on the time mode's lock stays on the lock, Esc goes back.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "game/menus/MainMenuUI.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

class MainMenuWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        // Not the first visit: no hints or promotions over the panels.
        runtime->Store().SetInt("tutorial", 1);
        OpenGameScene(scenes::kMainMenuScene);
    }
    void ClickOn(const char* name) { ClickOnWidget(name); }
    void Wheel(float notches, const char* over) {
        const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object(over));
        ASSERT_TRUE(rect.has_value()) << over;
        SDL_WarpMouseInWindow(frontEnd->Window().Sdl(), static_cast<int>(rect->Center().x),
                              static_cast<int>(rect->Center().y));
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
        Frames(2);
    }
    void Escape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.keysym.sym = SDLK_ESCAPE;
            key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
            SDL_PushEvent(&key);
        }
        Frames(3);
    }
    bool Active(const char* name) const {
        const GameObject* object = TestSceneParts::Object(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(MainMenuWindowTest, TheWheelScrollsTheClassicListAndTheTimeModesLockKeepsItsClick) {
    // Waits up to 600 frames and stops as soon as the button is active.
    for (int frames = 0; frames < 600 && !Active("CloseUTMCrossPromotionButton"); ++frames) Frames(1);
    ClickOn("CloseUTMCrossPromotionButton");
    EXPECT_FALSE(Active("CrossPromotionPanel"));
    ClickOn("PlayButton");
    ASSERT_TRUE(Active("ModesSelectionPanel"));
    ClickOn("Mode2Lock");
    EXPECT_TRUE(Active("ModesSelectionPanel")) << "the locked time mode did not open";
    EXPECT_FALSE(Active("LevelPanel"));
    ClickOn("ClassicModeButton");
    ASSERT_TRUE(Active("ClassicLevels"));
    Frames(70);  // the glide to the stored level ends after a second
    Keep("menu_classic_list");
    Scrollbar& bar = *game::MainMenuUI::instance->ClassicScroll;
    EXPECT_FLOAT_EQ(bar.value, 0.0f);
    Wheel(-3.0f, "ClassicLevelsWindow");
    // Each notch down adds 0.09, so three give 0.27; the two notches up below take off 0.18 and
    // leave 0.09.
    EXPECT_NEAR(bar.value, 0.27f, 1e-4f);
    EXPECT_FALSE(Active("ClassicLevel1"));
    Wheel(2.0f, "ClassicLevelsWindow");
    EXPECT_NEAR(bar.value, 0.09f, 1e-4f);
    Escape();
    EXPECT_TRUE(Active("ModesSelectionPanel"));
    EXPECT_FALSE(Active("LevelPanel"));
}

}  // namespace
}  // namespace ws::test
