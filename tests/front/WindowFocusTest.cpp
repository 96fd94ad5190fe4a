// The player switches to another window: a level that was playing pauses (its pause
// panel opens, with no advertisement: switching away is not the player asking for a
// pause), the game goes quiet and the mouse is the desktop's; coming back brings the
// sound back and leaves the level paused.
#include <SDL.h>

#include "FrontFixture.h"
#include "engine/Time.h"
#include "game/hunting/GameplayControl.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

class WindowFocusTest : public FrontTest {
  protected:
    void LoadFirstScene() override {}
    void TearDown() override {
        if (other_) SDL_DestroyWindow(other_);
        FrontTest::TearDown();
    }
    // Another program's window takes the keyboard, as a click on it would.
    bool SwitchAway() {
        if (!other_)
            other_ =
                SDL_CreateWindow("another program", 0, 0, 200, 200, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
        if (!other_) return false;
        SDL_RaiseWindow(other_);
        SDL_SetWindowInputFocus(other_);
        return WaitForFocus(false);
    }
    bool ComeBack() {
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
        return WaitForFocus(true);
    }
    bool WaitForFocus(bool ours) {
        for (int frames = 0; frames < 120; ++frames) {
            Frames(1);
            const bool focused = (SDL_GetWindowFlags(frontEnd->Window().Sdl()) & SDL_WINDOW_INPUT_FOCUS) != 0;
            if (focused == ours) {
                Frames(3);
                return true;
            }
        }
        return false;
    }

  private:
    SDL_Window* other_ = nullptr;
};

TEST_F(WindowFocusTest, APlayingLevelPausesGoesQuietAndFreesTheMouse) {
    runtime->Store().SetInt("LevelCount", 2);
    OpenGameScene(scenes::kHuntingScene);
    bool ready = false;
    for (int frames = 0; frames < 900 && !ready; ++frames) {
        Frames(1);
        ready = frames > 30 && !ActiveObject("StartLoadingPanel") && !ActiveObject("loadingPanel") &&
                game::GameplayControl::instance->allowUpdate;
    }
    ASSERT_TRUE(ready);
    ASSERT_TRUE(ComeBack());
    if (!frontEnd->MouseCaptured()) GTEST_SKIP() << "the display gave the window no focus";
    ASSERT_FALSE(ActiveObject("pausePanel"));

    // An interstitial is at hand, so a pause that asks for one would show it.
    services::AdServiceSimulator& ads = services::AdServiceSimulator::Instance();
    ASSERT_TRUE(ads.HasInterstitial());
    const int interstitials = ads.Counters().interstitialPresents;
    ASSERT_TRUE(SwitchAway());
    Frames(3);
    EXPECT_TRUE(ActiveObject("pausePanel"));
    EXPECT_EQ(ads.Counters().interstitialPresents, interstitials)
        << "the focus loss asked for an advertisement";
    EXPECT_FALSE(frontEnd->Ads().Covering());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(frontEnd->MouseCaptured());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_FLOAT_EQ(frontEnd->Sound().OutputVolume(), 0.0f);

    ASSERT_TRUE(ComeBack());
    Keep("focus_back_paused");
    EXPECT_TRUE(ActiveObject("pausePanel")) << "the level resumed by itself";
    EXPECT_FALSE(frontEnd->Ads().Covering());
    EXPECT_EQ(ads.Counters().interstitialPresents, interstitials);
    EXPECT_FALSE(frontEnd->MouseCaptured());
}

TEST_F(WindowFocusTest, TheMenusMusicStopsWhileTheWindowIsInTheBackground) {
    runtime->Store().SetInt("tutorial", 1);
    OpenGameScene(scenes::kMainMenuScene);
    ASSERT_TRUE(ComeBack());
    Frames(10);
    ASSERT_FLOAT_EQ(frontEnd->Sound().OutputVolume(), 1.0f);  // the first run turns the sound on
    ASSERT_TRUE(SwitchAway());
    EXPECT_FLOAT_EQ(frontEnd->Sound().OutputVolume(), 0.0f);
    ASSERT_TRUE(ComeBack());
    EXPECT_FLOAT_EQ(frontEnd->Sound().OutputVolume(), 1.0f);
}

}  // namespace
}  // namespace ws::test
