// The small ambient components on objects of their own: which clock each runs on,
// where each wraps, stops or switches, and what it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/presentation/AudioActive.h"
#include "game/presentation/CarRegion.h"
#include "game/presentation/DisableMe.h"
#include "game/presentation/GameSound.h"
#include "game/presentation/GlossTimeScript.h"
#include "game/presentation/LeftRightScale.h"
#include "game/presentation/LightFlicker.h"
#include "game/presentation/Reload.h"
#include "game/presentation/TextureOffset.h"
#include "game/presentation/TimedIncrease.h"
#include "game/presentation/UITrigger.h"
#include "game/presentation/rotation.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

using test::kTestFrame;

// Shared base of the tests here. Each test gets a fresh runtime, builds one small object tree in
// it and steps it by hand, so that the frame counts translate directly into seconds.
class Ambient : public ::testing::Test {
  protected:
    // The builder receives the new root and sets the component's fields before the first step.
    // Tests keep plain pointers to what they add inside it, which serve while the object lives in
    // the runtime.
    template <class Build>
    GameObject& Make(Build&& build) {
        return runtime.Instantiate([&](GameObject& root) { build(root); });
    }
    // A step is a sixtieth of a second, so 60 frames make one second and 30 make half.
    void Step(int frames = 1) { test::StepFrames(runtime, frames); }

    // Declared before the runtime, so it is constructed first and destroyed last, and is there for
    // whatever the runtime logs in between.
    LogCapture log;
    Runtime runtime;
};

struct GlossCase {
    const char* name;
    float start;
    double realFrame;
    float sent;  // what the material receives
    float next;  // where the next frame starts from
};

class GlossWrap : public Ambient, public ::testing::WithParamInterface<GlossCase> {};

// The order inside a frame matters: the value is advanced, sent to the material and then wrapped.
// From 2.49, a one-second frame sends 2.51 and leaves 0.95 for the next; wrapping before sending
// would hide the 2.51.
TEST_P(GlossWrap, TheMaterialSeesTheValuePastTheWrapForOneFrame) {
    const GlossCase& c = GetParam();
    auto material = std::make_shared<Material>();
    GlossTimeScript* gloss = nullptr;
    Make([&](GameObject& root) {
        gloss = &root.AddComponent<GlossTimeScript>();
        gloss->glossMaterial = material;
        gloss->glossTime = c.start;
    });
    // Steps the runtime directly because the case chooses its own frame length, which the
    // fixture's fixed frames cannot give.
    runtime.Step(c.realFrame);
    EXPECT_NEAR(material->GetFloat("_GlossTime"), c.sent, 1e-5f);
    EXPECT_NEAR(gloss->glossTime, c.next, 1e-5f);
}

// The gloss gains 0.02 per real second and wraps strictly above 2.5. So 2.48 plus one second lands
// on 2.5 and stays, while the sixtieth of a second shows that the gain scales with the frame.
INSTANTIATE_TEST_SUITE_P(Frames, GlossWrap,
                         ::testing::Values(GlossCase{"PastTheWrap", 2.49f, 1.0, 2.51f, 0.95f},
                                           GlossCase{"ExactlyAtTheWrapStays", 2.48f, 1.0, 2.5f, 2.5f},
                                           GlossCase{"ASixtiethOfASecond", 1.0f, 1.0 / 60.0,
                                                     1.0f + 0.02f / 60.0f, 1.0f + 0.02f / 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ambient, UnderAPauseTheWaterStopsWhileTheGlossAndTheSpinGoOn) {
    auto gloss = std::make_shared<Material>();
    MeshRenderer* water = nullptr;
    GameObject* wheel = nullptr;
    Make([&](GameObject& root) {
        water = &root.AddComponent<MeshRenderer>();
        root.AddComponent<TextureOffset>();
        root.AddComponent<GlossTimeScript>().glossMaterial = gloss;
        wheel = &runtime.CreateObject("Wheel", &root);
        // The flag picks the axis and the speed is in degrees per second.
        auto& spin = wheel->AddComponent<rotation>();
        spin.y = true;
        spin.speed = 90.0f;
    });
    Step(30);
    const Vec2 offset = water->material->GetTextureOffset("_WaterNormal");
    EXPECT_GT(offset.x, 0.0f);
    // Both water textures must carry the same offset, or they would slide against each other.
    EXPECT_EQ(water->material->GetTextureOffset("_Foam"), offset);
    EXPECT_EQ(water->material->GetTextureOffset("_MainTex"), Vec2(0.0f)) << "the water's textures only";
    const float glossBefore = gloss->GetFloat("_GlossTime");
    const Vec3 facingBefore = wheel->transform.Forward();

    // Stops scaled time while real time runs on. The 60 frames that follow are one real second,
    // which is where the 0.02 of gloss and the quarter turn come from.
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(water->material->GetTextureOffset("_WaterNormal"), offset);
    EXPECT_NEAR(gloss->GetFloat("_GlossTime") - glossBefore, 0.02f, 1e-4f);
    // 90 degrees a second of real time: a quarter turn about its own up axis.
    EXPECT_NEAR(glm::dot(wheel->transform.Forward(), facingBefore), 0.0f, 1e-3f);
}

TEST_F(Ambient, ANewScrollSpeedMovesTheOffsetAtOnceToTimeTimesSpeed) {
    MeshRenderer* water = nullptr;
    TextureOffset* scroll = nullptr;
    Make([&](GameObject& root) {
        water = &root.AddComponent<MeshRenderer>();
        scroll = &root.AddComponent<TextureOffset>();
    });
    Step(60);
    scroll->scrollSpeedX = 0.0f;
    scroll->scrollSpeedY = 2.0f;
    Step(1);
    const float time = Time::TimeSinceStart();
    // Compared exactly, so the component has to multiply the same clock value that is read here
    // after the step.
    EXPECT_EQ(water->material->GetTextureOffset("_WaterNormal"), Vec2(0.0f, time * 2.0f));
    EXPECT_EQ(TextureOffset::instance.TryGet(), scroll);
}

// The scale is start + delta * sin(speed * t). With a speed of half pi, one second gives 2 + 1.5 *
// 1 = 3.5 and two seconds give sin(pi) = 0, so the start scale again.
TEST_F(Ambient, ThePulseFollowsASineOfTheFixedClockAroundTheStartScale) {
    GameObject& bush = Make([&](GameObject& root) {
        root.transform.localScale = Vec3(2.0f);
        auto& pulse = root.AddComponent<LeftRightScale>();
        pulse.delta = 1.5f;
        pulse.Xspeed = std::numbers::pi_v<float> / 2.0f;
    });
    Step(60);  // t = 1 s
    EXPECT_NEAR(bush.transform.localScale.x, 3.5f, 1e-3f);
    EXPECT_NEAR(bush.transform.localScale.y, 2.0f, 1e-6f) << "an axis of speed 0 stays";
    Step(60);  // t = 2 s
    // The stricter check of the two: here the sine is steep, and a clock one 0.02 s step off would
    // miss by about 0.047, whereas at the peak it would hardly show.
    EXPECT_NEAR(bush.transform.localScale.x, 2.0f, 1e-3f);
}

// The value falls from 1 by 0.1 per second. When the ten seconds are over, the component disables
// itself without writing the final zero, so the material keeps the last small positive value.
TEST_F(Ambient, TheDissolveRunsTenSecondsNeverWritesZeroAndSwitchesItselfOff) {
    MeshRenderer* body = nullptr;
    TimedIncrease* dissolve = nullptr;
    Make([&](GameObject& root) {
        body = &root.AddComponent<MeshRenderer>();
        dissolve = &root.AddComponent<TimedIncrease>();
    });
    Step(1);
    // The -1 is the fallback for a value that was not written, so a missing write cannot pass for
    // a real one.
    EXPECT_NEAR(body->material->GetFloat("_TimeOffs", -1.0f), 1.0f - 0.1f / 60.0f, 1e-5f);
    Step(60 * 5);
    EXPECT_NEAR(body->material->GetFloat("_TimeOffs", -1.0f), 0.5f, 0.01f);
    EXPECT_TRUE(dissolve->IsEnabled());
    // Brings the total to 611 frames, about 10.18 s, just past the end of the run.
    Step(60 * 5 + 10);
    EXPECT_FALSE(dissolve->IsEnabled());
    EXPECT_EQ(dissolve->m_fTime, 0.0f);
    const float last = body->material->GetFloat("_TimeOffs", -1.0f);
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 0.01f);
    // Half a second more proves that the disabled component no longer touches the material.
    Step(30);
    EXPECT_EQ(body->material->GetFloat("_TimeOffs", -1.0f), last);
}

TEST_F(Ambient, TheDissolveHoldsWhileTheGameIsPaused) {
    MeshRenderer* body = nullptr;
    Make([&](GameObject& root) {
        body = &root.AddComponent<MeshRenderer>();
        root.AddComponent<TimedIncrease>();
    });
    Step(60);
    const float held = body->material->GetFloat("_TimeOffs");
    // The two seconds stepped under the pause would lower the value by 0.2 if the dissolve ran on
    // real time.
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_EQ(body->material->GetFloat("_TimeOffs"), held);
}

struct FlickerCase {
    const char* name;
    float startIntensity;
    bool targetDrawnAtOnce;  // the first step already counts as arrived at the target of 1
};

// Tells arrival from approach by the direction of the next move: a light that has arrived draws a
// new target from the low bounds and dims, and one still on its way to 1 brightens.
class FlickerTolerance : public Ambient, public ::testing::WithParamInterface<FlickerCase> {};

TEST_P(FlickerTolerance, ATargetCountsAsReachedOnlyWithinTheTolerance) {
    const FlickerCase& c = GetParam();
    Light* light = nullptr;
    Make([&](GameObject& root) {
        light = &root.AddComponent<Light>();
        light->intensity = c.startIntensity;
        auto& flicker = root.AddComponent<LightFlicker>();
        // Bounds below the start, so that a new target pulls the light down at once.
        flicker.MinLightIntensity = 0.3f;
        flicker.MaxLightIntensity = 0.5f;
    });
    Step(1);  // 1/60 s: no physics step yet, only the one the start runs at once
    const float afterStart = light->intensity;
    // Two frames add up to 0.033 s, which passes the first 0.02 s physics step but not the second,
    // so the change seen is that of a single step.
    Step(1);  // the first physics step
    if (c.targetDrawnAtOnce) {
        EXPECT_LT(light->intensity, afterStart) << "heading for a new target below";
    } else {
        EXPECT_GT(light->intensity, afterStart) << "still heading for 1";
    }
}

// The cases bracket the tolerance: 0.0001 short of the target counts as arrived, 0.0003 short does
// not. A change of the tolerance beyond that gap fails one of them.
INSTANTIATE_TEST_SUITE_P(Starts, FlickerTolerance,
                         ::testing::Values(FlickerCase{"AtTheTarget", 1.0f, true},
                                           FlickerCase{"WithinTheTolerance", 0.9999f, true},
                                           FlickerCase{"JustOutsideIt", 0.9997f, false},
                                           FlickerCase{"FarBelow", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 50 physics steps a second, 0.15 s is 7.5 steps, so an approach takes 8 whole ones, or 0.16 s.
// Three seconds therefore hold about 18 approaches.
TEST_F(Ambient, AFlickeringLightStaysWithinItsBoundsAndEachApproachTakesEightSteps) {
    Light* light = nullptr;
    Make([&](GameObject& root) {
        light = &root.AddComponent<Light>();
        root.AddComponent<LightFlicker>();
    });
    std::vector<float> intensities;
    for (int i = 0; i < 60 * 3; ++i) {
        Step(1);
        intensities.push_back(light->intensity);
        // The small slack absorbs float rounding at the bounds 0.6 and 1.0.
        EXPECT_GE(light->intensity, 0.6f - 1e-4f);
        EXPECT_LE(light->intensity, 1.0f + 1e-4f);
    }
    // Over three seconds of 150 steps the light keeps moving: 0.15 s approaches, ~18 of them.
    int changes = 0;
    // Equal neighbours are expected, since 180 frames share 150 physics steps and some frames run
    // none. Hence a floor of 60 changes among the 179 pairs, not a change in every frame.
    for (std::size_t i = 1; i < intensities.size(); ++i)
        changes += intensities[i] != intensities[i - 1] ? 1 : 0;
    EXPECT_GT(changes, 60);
}

struct AudioCase {
    const char* name;
    int level;  // 0: "LevelCount" never stored
    int sound;  // 1 to 3, or 0 for none
};

class AmbientSoundByLevel : public Ambient, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AmbientSoundByLevel, TwoSecondsInOnlyTheLevelsSoundIsSwitchedOn) {
    const AudioCase& c = GetParam();
    // Level 0 leaves the key out of the store, so that case tests what the component does without
    // a stored level.
    if (c.level != 0) runtime.Store().SetInt("LevelCount", c.level);
    std::vector<GameObject*> sounds;
    Make([&](GameObject& root) {
        auto& active = root.AddComponent<AudioActive>();
        // All five slots are filled although the cases expect sounds 1 to 3 at most, so a wrongly
        // switched fourth or fifth would be noticed.
        Handle<GameObject>* slots[] = {&active.sound1, &active.sound2, &active.sound3, &active.sound4,
                                       &active.sound5};
        for (Handle<GameObject>* slot : slots) {
            GameObject& sound = runtime.CreateObject("Sound" + std::to_string(sounds.size() + 1), &root);
            // Switched off first, because the component's work is to switch one on and the check
            // before two seconds expects silence.
            sound.SetActive(false);
            *slot = &sound;
            sounds.push_back(&sound);
        }
    });
    // 119 frames are 1.98 s and two more make 2.02 s, so the switch is caught on both sides of the
    // two seconds without resting on the exact frame.
    Step(119);
    for (GameObject* sound : sounds) EXPECT_FALSE(sound->activeSelf()) << sound->name << " before 2 s";
    Step(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sounds[static_cast<std::size_t>(i)]->activeSelf(), i + 1 == c.sound) << "Sound" << i + 1;
}

// Levels 31 and -4 and the missing key lie outside the table and leave every sound off, with no
// fallback to a default.
INSTANTIATE_TEST_SUITE_P(Levels, AmbientSoundByLevel,
                         ::testing::Values(AudioCase{"Level1", 1, 1}, AudioCase{"Level26", 26, 1},
                                           AudioCase{"Level2", 2, 2}, AudioCase{"Level30", 30, 2},
                                           AudioCase{"Level3", 3, 3}, AudioCase{"Level29", 29, 3},
                                           AudioCase{"Level31", 31, 0}, AudioCase{"Missing", 0, 0},
                                           AudioCase{"Negative", -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks for holes in the table, not for the right choice: which sound a level gets is checked
// above for six sample levels.
TEST(AudioActiveTable, EveryLevelFromOneToThirtyHasExactlyOneSound) {
    for (int level = 1; level <= 30; ++level) EXPECT_NE(AudioActive::SoundForLevel(level), 0) << level;
    EXPECT_EQ(AudioActive::SoundForLevel(0), 0);
}

struct SoundSettingCase {
    const char* name;
    int sound;  // -1: never stored
    bool musicStays;
};

class MusicSwitch : public Ambient, public ::testing::WithParamInterface<SoundSettingCase> {};

// A missing setting acts like 0, so a fresh store starts without music, and a stored 2 keeps it
// just as 1 does.
TEST_P(MusicSwitch, TheMusicGoesOnlyWhenSoundIsOffOrNeverSet) {
    if (GetParam().sound >= 0) runtime.Store().SetInt("Sound", GetParam().sound);
    GameObject* music = nullptr;
    Make([&](GameObject& root) {
        music = &runtime.CreateObject("Music", &root);
        root.AddComponent<GameSound>().music = music;
    });
    // One frame is enough, as the setting is applied when the component starts.
    Step(1);
    EXPECT_EQ(music->activeSelf(), GetParam().musicStays);
}

INSTANTIATE_TEST_SUITE_P(Settings, MusicSwitch,
                         ::testing::Values(SoundSettingCase{"Missing", -1, false},
                                           SoundSettingCase{"Off", 0, false}, SoundSettingCase{"On", 1, true},
                                           SoundSettingCase{"Other", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hiding the panel does not cancel a pending close. The showing at 0 s closes at 2 s and the one
// at 1 s closes at 3 s, each hitting whichever showing is open by then.
TEST_F(Ambient, EveryActivationOfASelfClosingPanelSchedulesOneMoreClose) {
    GameObject* panel = nullptr;
    Make([&](GameObject& root) {
        panel = &runtime.CreateObject("Panel", &root);
        auto& closer = panel->AddComponent<DisableMe>();
        closer.panel = panel;
        closer.time = 2.0f;
    });
    Step(30);  // 0.5 s: closed by hand and opened again at 1 s
    panel->SetActive(false);
    Step(30);
    panel->SetActive(true);
    Step(58);  // just before 2 s: the first activation's call is still to come
    EXPECT_TRUE(panel->activeSelf());
    Step(4);
    EXPECT_FALSE(panel->activeSelf()) << "the first call closes the second showing early";
    panel->SetActive(true);  // a third showing at 2 s
    // Now at about 3.03 s. The third showing's own close would come only at about 4.03 s, so the
    // panel is closed by the second one's call.
    Step(60);                // the second call, at 3 s, closes it too
    EXPECT_FALSE(panel->activeSelf());
    // The component sits on the panel it has just hidden, and the static handle must still resolve
    // to it.
    EXPECT_NE(DisableMe::instance.TryGet(), nullptr);
}

// Here the component and its panel are siblings, which separates the panel field from the
// component's own object; the test above uses one object for both.
TEST_F(Ambient, TheSelfClosingComponentClosesItsPanelNotTheObjectItSitsOn) {
    GameObject* holder = nullptr;
    GameObject* panel = nullptr;
    Make([&](GameObject& root) {
        holder = &runtime.CreateObject("Closer", &root);
        panel = &runtime.CreateObject("Panel", &root);
        auto& closer = holder->AddComponent<DisableMe>();
        closer.panel = panel;
        closer.time = 1.0f;
    });
    Step(62);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
}

// The callbacks are called directly, so no physics overlap is needed. The visitor gets no tag,
// which shows that the trigger does not ask for one.
TEST_F(Ambient, TheUiTriggerShowsItsObjectWhileACollidersInsideAndLogs) {
    GameObject* weapon = nullptr;
    UITrigger* trigger = nullptr;
    BoxCollider2D* other = nullptr;
    Make([&](GameObject& root) {
        weapon = &runtime.CreateObject("Weapon", &root);
        weapon->SetActive(false);
        trigger = &root.AddComponent<UITrigger>();
        trigger->weapon = weapon;
        other = &runtime.CreateObject("Pointer", &root).AddComponent<BoxCollider2D>();
    });
    trigger->OnTriggerEnter2D(*other);
    EXPECT_TRUE(weapon->activeSelf());
    EXPECT_TRUE(log.Contains("called"));
    // Hidden by hand, since otherwise the stay callback would have nothing to prove.
    weapon->SetActive(false);
    trigger->OnTriggerStay2D(*other);
    EXPECT_TRUE(weapon->activeSelf()) << "staying inside shows it again";
    trigger->OnTriggerExit2D(*other);
    EXPECT_FALSE(weapon->activeSelf());
    EXPECT_TRUE(log.Contains("called exit"));
}

struct CarRegionCase {
    const char* name;
    const char* tag;
    bool shown;
};

class CarRegionVisitors : public Ambient, public ::testing::WithParamInterface<CarRegionCase> {};

// The visitor's tag decides about the button, while the log takes its object name, so each case
// logs "Visitor" whatever its tag.
TEST_P(CarRegionVisitors, OnlyThePlayerBringsUpTheCarButtonEveryoneIsLogged) {
    GameObject* button = nullptr;
    CarRegion* region = nullptr;
    Collider* visitor = nullptr;
    Make([&](GameObject& root) {
        button = &runtime.CreateObject("SwitchControlsButton", &root);
        button->SetActive(false);
        region = &root.AddComponent<CarRegion>();
        region->SwitchControlsButton = button;
        GameObject& other = runtime.CreateObject("Visitor", &root);
        other.tag = GetParam().tag;
        visitor = &other.AddComponent<SphereCollider>();
    });
    region->OnTriggerEnter(*visitor);
    EXPECT_EQ(button->activeSelf(), GetParam().shown);
    EXPECT_TRUE(log.Contains("CarRegion TrigggerEnter: Visitor"));
    // Forced on before the exit, so that the animal and the untagged visitor can be seen to leave
    // it alone while the player hides it.
    button->SetActive(true);
    region->OnTriggerExit(*visitor);
    EXPECT_EQ(button->activeSelf(), !GetParam().shown) << "only the player's leaving hides it";
    EXPECT_TRUE(log.Contains("CarRegion TrigggerExit: Visitor"));
    EXPECT_EQ(CarRegion::instance.TryGet(), region);
}

INSTANTIATE_TEST_SUITE_P(Tags, CarRegionVisitors,
                         ::testing::Values(CarRegionCase{"Player", "Player", true},
                                           CarRegionCase{"Animal", "Flesh", false},
                                           CarRegionCase{"Untagged", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's builder counts its own runs: the explicit load makes one, the reload the second. The
// index has to stay 6, so the component must ask for the active scene and not a fixed one.
TEST_F(Ambient, ReloadLoadsTheSceneThatIsLoadedNow) {
    int builds = 0;
    runtime.RegisterScene(6, [&](Runtime& r) {
        ++builds;
        r.CreateObject("ReloadButton").AddComponent<Reload>();
    });
    runtime.LoadSceneNow(6);
    Step(1);
    ASSERT_TRUE(
        runtime.Find("ReloadButton")->GetComponent<Reload>()->GetOperations().Invoke("ReloadLevel", {}));
    // Gives the runtime a frame to carry out the reload before the builds are counted. The button
    // is looked up inside the call above and not kept, as the reload builds a new one.
    Step(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 6);
}

}  // namespace
}  // namespace ws::game
