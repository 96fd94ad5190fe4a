// The hunting level controller's operations of the pause panel, the settings
// widgets, the walk/drive switch and the loading screens, in the real scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/hunting/GameplayControl.h"
#include "kit/FPSMain.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/HuntingLevels.h"
#include "services/vehicle/VehicleController.h"

namespace ws::game {
namespace {

using play::kFrame;

class GameplayControlTest : public play::HuntingPlay {
  protected:
    // Starts the level and runs it for up to a second until it is armed and counting. A failed
    // ASSERT returns from this helper only, so the failure is recorded but the calling test goes
    // on.
    void ArmLevel(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    }
    // Inactive objects are searched too, because the settings widgets may be hidden. The name must
    // belong to an object with a Toggle, as both results are dereferenced unchecked.
    Toggle& ToggleNamed(const std::string& name) {
        return *runtime.FindIncludingInactive(name)->GetComponent<Toggle>();
    }
};

// The first two fields are the stored settings; the others are the state expected after they have
// been applied.
struct SoundCase {
    int sound, music;
    float volume;
    bool soundOn, musicShown, musicOn;
};

class AdjustSound : public GameplayControlTest, public ::testing::WithParamInterface<SoundCase> {};

// 1 switches on, 0 switches off, and another number changes nothing. In the third case 2 and 7 are
// stored, so the volume stays at 0.5 and both toggles stay on.
TEST_P(AdjustSound, AppliesOnlyTheValuesOneAndZero) {
    const SoundCase& c = GetParam();
    ArmLevel(2);
    // A known state that the values other than 0 and 1 must leave alone.
    AudioListener::SetVolume(0.5f);
    // Set without notifying, since a normal change runs the widget's own handler, which stores the
    // setting and would disturb the prepared state.
    ToggleNamed("soundToggle").SetIsOnWithoutNotify(true);
    ToggleNamed("musicToggle").SetIsOnWithoutNotify(true);
    runtime.FindIncludingInactive("bgMusic")->SetActive(true);
    // Written after the level has started, so it is the direct call below that applies them and
    // not the level start.
    store().SetInt("Sound", c.sound);
    store().SetInt("Music", c.music);
    control().AdjustSound();
    EXPECT_EQ(AudioListener::Volume(), c.volume);
    EXPECT_EQ(ToggleNamed("soundToggle").IsOn(), c.soundOn);
    EXPECT_EQ(Shown("bgMusic"), c.musicShown);
    EXPECT_EQ(ToggleNamed("musicToggle").IsOn(), c.musicOn);
}

// The third volume, 0.5, is one that neither 0 nor 1 would produce, so an untouched volume can be
// told from an applied one.
INSTANTIATE_TEST_SUITE_P(Values, AdjustSound,
                         ::testing::Values(SoundCase{1, 1, 1.0f, true, true, true},
                                           SoundCase{0, 0, 0.0f, false, false, false},
                                           SoundCase{2, 7, 0.5f, true, true, true}));

TEST_F(GameplayControlTest, TheSettingsWidgetsStoreTheirValues) {
    // Both values must be in the store before the level starts, because that is when the widgets
    // take them up.
    store().SetInt("Autofire", 1);
    store().SetFloat("MouseSensitivity", 0.85f);
    ArmLevel(2);
    // The level start shows what is stored.
    EXPECT_TRUE(ToggleNamed("autoFireToggle").IsOn());
    Slider& slider = *runtime.FindIncludingInactive("mouseSlider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 0.85f);

    ASSERT_TRUE(Click("OnPause"));
    // Auto-fire was stored as 1 and shown as on, so one press turns it off. The default of -1 in
    // the reads below keeps a key that was never written apart from a stored 0.
    ASSERT_TRUE(ToggleNamed("autoFireToggle").Press());
    EXPECT_EQ(store().GetInt("Autofire", -1), 0);
    ASSERT_TRUE(ToggleNamed("soundToggle").Press());
    // The press both stores the setting and takes effect at once, as the full volume on the next
    // line shows.
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    ASSERT_TRUE(ToggleNamed("musicToggle").Press());
    EXPECT_EQ(store().GetInt("Music", -1), 1);
    EXPECT_TRUE(Shown("bgMusic"));
    // SetValue does notify, so the new sensitivity reaches the store without a further step.
    slider.SetValue(0.75f);
    EXPECT_FLOAT_EQ(store().GetFloat("MouseSensitivity", 0.0f), 0.75f);
}

// The slider shows what the look turns by, also before the player ever moved it.
struct SensitivityCase {
    const char* name;
    float stored;  // below 0: never stored
    float shown;
};

class PauseSlider : public GameplayControlTest, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(PauseSlider, ShowsTheSensitivityTheLookUses) {
    const SensitivityCase& c = GetParam();
    // A negative value means the key is left out altogether. Writing a default here would hide the
    // very case of a player who never moved the slider.
    if (c.stored >= 0.0f) store().SetFloat("MouseSensitivity", c.stored);
    ArmLevel(2);
    ASSERT_TRUE(Click("OnPause"));
    runtime.Step(kFrame);  // the player's look has read its sensitivity
    const Slider& slider = *runtime.FindIncludingInactive("mouseSlider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), c.shown);
    const auto looks = runtime.FindComponents<kit::MouseLook>();
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(looks.empty());
    for (const kit::MouseLook* look : looks) EXPECT_FLOAT_EQ(look->sensitivity, c.shown);
}

// A fresh store must give 0.4 in both places. The stored 0.05 shows that a very low value is used
// as it is and not raised to some minimum.
INSTANTIATE_TEST_SUITE_P(FreshAndStored, PauseSlider,
                         ::testing::Values(SensitivityCase{"FreshStore", -1.0f, 0.4f},
                                           SensitivityCase{"Stored", 0.85f, 0.85f},
                                           SensitivityCase{"StoredLow", 0.05f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayControlTest, SwitchingControlsTwiceBringsThePlayerBackOnFootFacingAhead) {
    ArmLevel(2);
    Run(3.5);  // the camera wait has found the player camera
    ASSERT_TRUE(control().mainCamera);
    kit::FPSMain& rig = *kit::FPSMain::instance;
    StandAtTheCar();
    ASSERT_TRUE(Click("SwitchControls"));
    EXPECT_EQ(control().Controls, 2);
    // While driving, the player's rig is a child of the car and so is carried along with it.
    EXPECT_EQ(rig.gameObject().Parent(), control().Vehicle().Car.TryGet());
    EXPECT_FALSE(rig.ALL_FPSObject->activeSelf());
    EXPECT_FALSE(Shown("FPS_Essentials_Controls"));
    // The button shows what the next click will do, not the present state: the exit picture while
    // driving, the enter picture on foot.
    EXPECT_EQ(control().Hud().SwitchControlsButton->sprite, "ExitCar");
    EXPECT_TRUE(control().Vehicle().vehicleController->IsEnabled());
    // Physics moves the car only while its body is not kinematic. On foot it is kinematic again,
    // so forces cannot push the parked car.
    EXPECT_FALSE(control().Vehicle().carRigidbody->isKinematic);
    // The line logs the mode being left, not the new one: 1 here although Controls is already 2.
    EXPECT_TRUE(log.Contains("CONTROLS ==  1"));

    // Turned by 75 degrees on purpose, so that the zero angles after leaving the car prove a reset
    // and not a rig that never turned.
    rig.transform().SetEulerAngles(Vec3(0.0f, 75.0f, 0.0f));
    ASSERT_TRUE(Click("SwitchControls"));
    EXPECT_EQ(control().Controls, 1);
    EXPECT_EQ(rig.gameObject().Parent(), nullptr);
    EXPECT_TRUE(rig.ALL_FPSObject->activeSelf());
    EXPECT_NEAR(glm::length(rig.transform().EulerAngles()), 0.0f, 1e-3f);
    EXPECT_EQ(control().Hud().SwitchControlsButton->sprite, "EnterCar");
    EXPECT_FALSE(control().Vehicle().vehicleController->IsEnabled());
    EXPECT_TRUE(control().Vehicle().carRigidbody->isKinematic);
    EXPECT_TRUE(log.Contains("CONTROLS ==  2"));
    // One line for each of the two clicks, so a click handled twice would show here.
    EXPECT_EQ(log.Count("SwitchControls Called"), 2);
}

TEST_F(GameplayControlTest, ADebugLevelOverwritesTheLevelNumberWhenCreated) {
    store().SetInt("LevelCount", 3);
    // The callback sets the debug fields while the object is being built. The overwritten 3 shows
    // that they are read only after it has run.
    runtime.Instantiate([](GameObject& root) {
        auto& control = root.AddComponent<GameplayControl>();
        control.isDebugLevel = true;
        control.debugLevelNumber = 9;
    });
    EXPECT_EQ(store().GetInt("LevelCount", 0), 9);
    EXPECT_TRUE(GameplayControl::instance);
}

TEST_F(GameplayControlTest, PrintDataListsTheNpcTypesOfEveryWaveManager) {
    ArmLevel(7);
    control().PrintData();
    EXPECT_EQ(control().counter, 60);
    std::string names;
    // The expected names are built from the level's own data, in wave and spawn order, so the test
    // follows a change to level 7.
    for (const auto& wave : scenes::HuntingLevel(7).waves)
        for (const auto& spawn : wave.spawns) names += scenes::animals::Info(spawn.species).name + " ";
    // With no names the expected text would hold only blank lists, and the test would prove
    // little.
    ASSERT_FALSE(names.empty());
    // Each name is followed by a space, the last one too, so the line for 7 ends in a space. Its
    // neighbours 6 and 8 list nothing.
    const std::string expected = "6 : \n7 : " + names + "\n8 : \n";
    EXPECT_TRUE(log.Contains(expected)) << expected;
}

TEST_F(GameplayControlTest, RateMoreGamesAndRemoveAds) {
    ArmLevel(2);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(Click("OnRateUS_Button"));
    ASSERT_TRUE(Click("OnMoreGames"));
    const auto& opened = Application::State().openedAddresses;
    // Asserted before the two entries are read. The order is that of the clicks: the rating page,
    // then the developer's.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], links::OwnDetailsPage(Application::Identifier()));
    EXPECT_EQ(opened[1], links::DeveloperPage);
    EXPECT_NE(opened[0].find("?id="), std::string::npos);
    EXPECT_NE(opened[1].find("?id="), std::string::npos);
    ASSERT_TRUE(Click("removeAd"));
    EXPECT_EQ(store().GetInt("ADSUNLOCK", 0), 1);
}

TEST_F(GameplayControlTest, RestartHidesThePlayerAtOnceAndReloadsTheLevelSevenSecondsLater) {
    ArmLevel(4);
    ASSERT_TRUE(Click("OnPause"));
    ASSERT_TRUE(Click("OnRestart"));
    EXPECT_FALSE(kit::PlayerController::instance->gameObject().activeSelf());
    EXPECT_FALSE(kit::PlayerController::instance->weaponObject->activeSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("loadingPanel"));
    // Loads are counted because restarting loads the same scene again, which the scene index alone
    // could not show.
    const auto loads = runtime.SceneLoadCount();
    // Nothing may load in the first 6.9 seconds and the load must come within the next 0.3, which
    // brackets the seven seconds.
    Run(6.9);
    EXPECT_EQ(runtime.SceneLoadCount(), loads);
    ASSERT_TRUE(RunUntil(0.3, [&] { return runtime.SceneLoadCount() > loads; }));
    EXPECT_EQ(runtime.ActiveSceneIndex(), scenes::kHuntingScene);
    // The level number outlives the reload, so the same level starts again.
    EXPECT_EQ(store().GetInt("LevelCount", 0), 4);
}

TEST_F(GameplayControlTest, TheFirstEntryRunsTheLoadingBarThenShowsTheLevelInterface) {
    // The level is started without waiting for it to be armed, since the loading screens would be
    // partly over by then.
    StartLevel(2);
    EXPECT_TRUE(Shown("OtherCanvas"));
    EXPECT_FALSE(control().Hud().GameplayCanvas->IsEnabled());
    runtime.Step(kFrame);
    const Image& bar = *runtime.FindIncludingInactive("fillbar")->GetComponent<Image>();
    // The bar does not start from empty: after a single frame it is already at least 0.7 full.
    EXPECT_GE(bar.fillAmount, 0.7f);
    EXPECT_TRUE(Shown("StartLoadingPanel"));
    ASSERT_TRUE(RunUntil(2.2, [&] { return !Shown("OtherCanvas"); }));
    EXPECT_TRUE(control().Hud().GameplayCanvas->IsEnabled());
    // The bar is emptied once loading ends, so its next use does not begin full.
    EXPECT_EQ(bar.fillAmount, 0.0f);
}

TEST_F(GameplayControlTest, TheStartPanelGoesAfterThreeAndAHalfRealSecondsEvenWhilePaused) {
    StartLevel(2);
    runtime.Step(kFrame);
    ASSERT_TRUE(Click("OnPauseOut"));
    // With the time scale at 0 a wait in game time would never end, so the panel can only go if
    // its wait runs on real time.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Run(3.3);
    EXPECT_TRUE(Shown("StartLoadingPanel"));
    ASSERT_TRUE(RunUntil(0.4, [&] { return !Shown("StartLoadingPanel"); }));
}

class IntermediateLoading : public play::HuntingPlay, public ::testing::WithParamInterface<int> {};

TEST_P(IntermediateLoading, WaitsAsksForAnInterstitialFromLevelTwoAndLoadsTheLevel) {
    const int level = GetParam();
    // The scene finds its level number in the store, so it is written before the scene loads.
    store().SetInt("LevelCount", level);
    runtime.LoadSceneNow(scenes::kIntermediateLoadingScene);
    sim.MakeReady(services::AdKind::Interstitial);
    Run(1.1);
    // The interstitial was made ready, so level 1 shows none because of its number and not for
    // want of an ad.
    EXPECT_EQ(sim.Counters().interstitialPresents, level >= 2 ? 1 : 0);
    ASSERT_TRUE(RunUntil(6.5, [&] { return runtime.ActiveSceneIndex() == scenes::kHuntingScene; }));
    // The whole wait is seven seconds, give or take two frames at 60 a second, about 0.033
    // seconds.
    EXPECT_NEAR(runtime.Clock().time, 7.0, 2.0 / 60.0);
}

// The two levels on either side of the rule: 1 asks for no interstitial, 2 is the first that does.
INSTANTIATE_TEST_SUITE_P(LevelOneAndTwo, IntermediateLoading, ::testing::Values(1, 2));

}  // namespace
}  // namespace ws::game
