// The hunting level's pause panel as a player uses it: the timed interstitial behind
// the pause, leaving a paused level, and settings that outlive the level they were
// changed in.
#include <functional>
#include <string>

#include "HuntingPlayFixture.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::play {
namespace {

// Plays hunting levels through the pause panel and watches the ad simulator, the clocks and the
// settings store for the result. PlayLevel first brings a level to the point where it is armed and
// an interstitial is waiting; the tests click a pause entry after that. Two kinds of standstill
// are in play: a paused level has time scale 0 while real time runs on, and an advertisement
// pauses the runtime itself, so waits made under one go through WallUntil.
constexpr double kAdSeconds = 4.0;

class PausePanelPlay : public HuntingPlay {
  protected:
    PausePanelPlay() { sim.SetDurations({kAdSeconds, kAdSeconds, kAdSeconds, 1.0}); }

    // Frames as the window runs them, under an advertisement too.
    bool WallUntil(double maxSeconds, const std::function<bool()>& condition) {
        return StepUntil(runtime, Seconds(maxSeconds), condition);
    }
    // Waits in two stages: up to 4 s for the level to be armed with its loading panel gone, then
    // up to 2 s for an interstitial to be ready. A failed assertion leaves only this helper, and
    // the test goes on to its next line.
    void PlayLevel(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(4.0, [&] { return ArmedAndCounting() && !Shown("StartLoadingPanel"); }));
        ASSERT_TRUE(RunUntil(2.0, [&] { return sim.HasInterstitial(); }));
    }
    int Interstitials() const { return sim.Counters().interstitialPresents; }
    // Needs the frozen time scale and the visible panel together. runtime.Paused() is a different
    // state, the one an advertisement brings.
    bool Paused() const { return Time::TimeScale() == 0.0f && Shown("pausePanel"); }
    Toggle& ToggleNamed(const std::string& name) const {
        return *runtime.FindIncludingInactive(name)->GetComponent<Toggle>();
    }
    Slider& SensitivitySlider() const {
        return *runtime.FindIncludingInactive("mouseSlider")->GetComponent<Slider>();
    }
};

// The second pause comes about 20 s after the first advertisement closed, inside the thirty
// seconds; the third comes 11 s later, at about 31 s, and shows the second interstitial.
TEST_F(PausePanelPlay, APauseWithinThirtySecondsOfAClosedInterstitialShowsNone) {
    PlayLevel(2);
    ASSERT_TRUE(Click("OnPause"));
    EXPECT_EQ(Interstitials(), 1);
    ASSERT_TRUE(WallUntil(kAdSeconds + 1.0, [&] { return log.Contains("The interstitial ad closed."); }));
    // Back from the advertisement the player is still on the pause panel.
    runtime.Step(kFrame);
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(Click("OnResume"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Made ready again before each later pause, so a count that stays at 1 points to the cool-down
    // and not to a missing advertisement.
    sim.MakeReady(services::AdKind::Interstitial);
    Run(20.0);
    ASSERT_TRUE(Click("OnPause"));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Interstitials(), 1) << "inside the cool-down";
    ASSERT_TRUE(Click("OnResume"));

    Run(11.0);
    sim.MakeReady(services::AdKind::Interstitial);
    ASSERT_TRUE(Click("OnPause"));
    EXPECT_EQ(Interstitials(), 2) << "the cool-down is over";
    EXPECT_TRUE(Shown("pausePanel"));
}

// PlayLevel has left an interstitial ready, so a count of 0 a frame after the pause means this
// entry did not ask for it.
TEST_F(PausePanelPlay, TheSecondPauseEntryNeverAsksForAnAdvertisement) {
    PlayLevel(2);
    ASSERT_TRUE(Click("OnPauseOut"));
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(control().Hud().targetMarkers->IsEnabled());
    runtime.Step(kFrame);
    EXPECT_EQ(Interstitials(), 0);
    ASSERT_TRUE(Click("OnResume"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// One way out of a paused level: pause and leave are the handler names given to Click, scene is
// the index expected to be active afterwards, and name ends the generated test name.
struct LeaveCase {
    const char* name;
    const char* pause;
    const char* leave;
    int scene;
};

class LeavePaused : public PausePanelPlay, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavePaused, RunsTheSevenRealSecondsFromTheFrozenLevelThenLoads) {
    const LeaveCase& c = GetParam();
    PlayLevel(3);
    ASSERT_TRUE(Click(c.pause));
    ASSERT_TRUE(WallUntil(kAdSeconds + 1.0, [&] { return !runtime.Paused(); }));
    const int shownBefore = Interstitials();
    // A restart loads the same scene index again, so the load count, not the index, tells that a
    // load took place.
    const auto loads = runtime.SceneLoadCount();
    const double pressedAt = runtime.Clock().realtime;
    ASSERT_TRUE(Click(c.leave));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("loadingPanel"));
    ASSERT_TRUE(RunUntil(8.0, [&] { return runtime.SceneLoadCount() > loads; }));
    // Measured in real time from just before the click. Two sixtieths of a second, about 0.033 s,
    // allow for the frames on which the press and the load land.
    EXPECT_NEAR(runtime.Clock().realtime - pressedAt, 7.0, 2.0 / 60.0);
    EXPECT_EQ(runtime.ActiveSceneIndex(), c.scene);
    EXPECT_EQ(Interstitials(), shownBefore) << "the leaving request names placement 0";
}

INSTANTIATE_TEST_SUITE_P(
    PausesAndExits, LeavePaused,
    ::testing::Values(LeaveCase{"MenuAfterPause", "OnPause", "OnMainMenu", scenes::kMainMenuScene},
                      LeaveCase{"MenuAfterPauseOut", "OnPauseOut", "OnMainMenu", scenes::kMainMenuScene},
                      LeaveCase{"RestartAfterPause", "OnPause", "OnRestart", scenes::kHuntingScene}),
    [](const auto& info) { return std::string(info.param.name); });

// Each widget of the pause panel writes its key; the next level starts from it.
struct SettingsCase {
    const char* name;
    int from;  // "Sound", "Music" and "Autofire" before the change
    // Must differ from the 0.4 stored before the level starts, or a slider that writes nothing
    // would go unnoticed.
    float sensitivity;
};

class SettingsCarryOver : public PausePanelPlay, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsCarryOver, TheRestartedLevelPlaysByWhatThePanelStored) {
    const SettingsCase& c = GetParam();
    for (const char* key : {"Sound", "Music", "Autofire"}) store().SetInt(key, c.from);
    store().SetFloat("MouseSensitivity", 0.4f);
    PlayLevel(2);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(WallUntil(kAdSeconds + 1.0, [&] { return !runtime.Paused(); }));
    for (const char* toggle : {"soundToggle", "musicToggle", "autoFireToggle"}) {
        ASSERT_EQ(ToggleNamed(toggle).IsOn(), c.from == 1) << toggle;
        ASSERT_TRUE(ToggleNamed(toggle).Press()) << toggle;
    }
    SensitivitySlider().SetValue(c.sensitivity);
    // Each press flips its toggle, so 1 becomes 0 and 0 becomes 1. The -1 defaults below match
    // neither, so a missing key fails.
    const int to = 1 - c.from;
    EXPECT_EQ(store().GetInt("Sound", -1), to);
    EXPECT_EQ(store().GetInt("Music", -1), to);
    EXPECT_EQ(store().GetInt("Autofire", -1), to);
    EXPECT_FLOAT_EQ(store().GetFloat("MouseSensitivity", 0.0f), c.sensitivity);
    // Sound and music apply at once, still paused.
    EXPECT_EQ(AudioListener::Volume(), 0.0f + static_cast<float>(to));
    EXPECT_EQ(Shown("bgMusic"), to == 1);

    const auto loads = runtime.SceneLoadCount();
    ASSERT_TRUE(Click("OnRestart"));
    // Waits for the new load first, since the old level could still satisfy the armed check below
    // and the lookups would then read its widgets.
    ASSERT_TRUE(RunUntil(8.0, [&] { return runtime.SceneLoadCount() > loads; }));
    ASSERT_TRUE(RunUntil(4.0, [&] { return ArmedAndCounting() && kit::PlayerController::instance; }));
    runtime.Step(kFrame);
    EXPECT_EQ(ToggleNamed("soundToggle").IsOn(), to == 1);
    EXPECT_EQ(AudioListener::Volume(), static_cast<float>(to));
    EXPECT_EQ(ToggleNamed("musicToggle").IsOn(), to == 1);
    EXPECT_EQ(Shown("bgMusic"), to == 1);
    EXPECT_EQ(ToggleNamed("autoFireToggle").IsOn(), to == 1);
    const auto weapons = runtime.FindComponents<kit::Weapon>();
    ASSERT_FALSE(weapons.empty());
    for (const kit::Weapon* weapon : weapons) EXPECT_EQ(weapon->autofire, to == 1);
    EXPECT_FLOAT_EQ(SensitivitySlider().Value(), c.sensitivity);
    const auto looks = runtime.FindComponents<kit::MouseLook>();
    ASSERT_FALSE(looks.empty());
    for (const kit::MouseLook* look : looks) EXPECT_FLOAT_EQ(look->sensitivity, c.sensitivity);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, SettingsCarryOver,
                         ::testing::Values(SettingsCase{"SwitchedOff", 1, 0.9f},
                                           SettingsCase{"SwitchedOn", 0, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::play
