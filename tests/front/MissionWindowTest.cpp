// A mission in the window: the keys press the combat buttons, Escape pauses and
// resumes at every moment, the panels of a won or lost mission included, and the
// panels' buttons lead out.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "engine/Time.h"
#include "game/missions/CountDown.h"
#include "game/missions/GameController.h"
#include "kit/MissionPlayer.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

class MissionWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        runtime->Store().SetInt("LevelCount", 3);
        runtime->Store().SetInt("gernade", 2);
        OpenGameScene(scenes::kMissionScene);
    }
    static bool Active(const char* name) { return ActiveObject(name); }
    void ClickOn(const char* name) {
        const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object(name));
        ASSERT_TRUE(rect.has_value()) << name;
        ClickAt(rect->Center().x, rect->Center().y);
        Frames(3);
    }
    void Key(SDL_Keycode sym) {
        for (bool down : {true, false}) {
            SDL_Event key{};
            key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            key.key.keysym.sym = sym;
            key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
            SDL_PushEvent(&key);
            Frames(2);
        }
    }
    game::GameController& control() { return *runtime->FindComponents<game::GameController>().front(); }
};

TEST_F(MissionWindowTest, KeysPlayEscapePausesAndTheWinPanelLeadsOut) {
    for (int i = 0; i < 30 && !Active("tapStart"); ++i) Frames(1);
    ASSERT_TRUE(Active("tapStart"));
    Frames(2);  // drawn once, so its place is known
    ClickOn("TapToStartButton");
    EXPECT_FALSE(Active("tapStart"));
    Frames(20);
    Keep("mission-playing");

    // While playing the mouse aims and fires; the keys press the other buttons.
    kit::MissionPlayer& player = *kit::MissionPlayer::instance;
    Key(SDLK_c);
    EXPECT_TRUE(player.IsCrouched());
    EXPECT_FALSE(Active("reloader"));
    Key(SDLK_g);
    EXPECT_EQ(runtime->Store().GetInt("gernade", 0), 1);
    Frames(90);  // the fuse and the blast
    Keep("mission-grenade");

    // Escape pauses, and on the pause panel resumes (not restarts or quits).
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Active("pausePanell"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Keep("mission-paused");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Active("pausePanell"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(runtime->ActiveSceneIndex(), scenes::kMissionScene);

    runtime->Store().SetInt("EnemyKilled", control().totalEnemies);
    for (int i = 0; i < 300 && !Active("winPanel"); ++i) Frames(1);
    ASSERT_TRUE(Active("winPanel"));
    Frames(90);
    Keep("mission-won");
    EXPECT_TRUE(Active("star1"));
    ClickOn("WinNextButton");
    Frames(2);
    EXPECT_EQ(runtime->ActiveSceneIndex(), scenes::kStartScene);
    EXPECT_EQ(runtime->Store().GetInt("LevelCount", 0), 4);
}

// Esc at the ends of a mission: on the lose panel, and over the win panel, it pauses,
// and again gives the panel back; the lose panel's buttons take clicks.
TEST_F(MissionWindowTest, EscapePausesOnTheLosePanelAndItsRestartPlaysTheMissionAgain) {
    for (int i = 0; i < 30 && !Active("tapStart"); ++i) Frames(1);
    Frames(2);
    ClickOn("TapToStartButton");
    Frames(5);
    game::CountDown::timeLeft = 0.0f;
    Frames(3);
    ASSERT_TRUE(Active("losePanel"));
    EXPECT_FALSE(frontEnd->MouseCaptured());
    Keep("mission-lost");
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Active("pausePanell"));
    EXPECT_FALSE(Active("losePanel"));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Active("pausePanell"));
    EXPECT_TRUE(Active("losePanel"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ClickOn("LoseRestartButton");
    Frames(2);
    EXPECT_EQ(runtime->ActiveSceneIndex(), scenes::kStartScene);
    EXPECT_EQ(runtime->Store().GetInt("InGame", 0), 1);
}

TEST_F(MissionWindowTest, EscapePausesOverTheWinPanel) {
    for (int i = 0; i < 30 && !Active("tapStart"); ++i) Frames(1);
    Frames(2);
    ClickOn("TapToStartButton");
    runtime->Store().SetInt("EnemyKilled", control().totalEnemies);
    for (int i = 0; i < 300 && !Active("winPanel"); ++i) Frames(1);
    ASSERT_TRUE(Active("winPanel"));
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Active("pausePanell"));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Active("pausePanell"));
    EXPECT_TRUE(Active("winPanel"));
}

}  // namespace
}  // namespace ws::test
