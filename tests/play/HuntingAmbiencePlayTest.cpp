// A hunting level's presentation as the player meets it: the draw distance on his
// camera, the camp with its lights, the ambient sound of the level, the opening
// hint, the car's zone and the corpses that dissolve.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Rendering.h"
#include "game/presentation/CameraCulling.h"
#include "game/presentation/CorpseDissolve.h"
#include "game/presentation/ImprovisedOcclusionCulling.h"
#include "game/presentation/LightFlicker.h"
#include "game/presentation/LightOptimize.h"
#include "game/presentation/TimedIncrease.h"
#include "kit/DamageReceiver.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class HuntingAmbiencePlay : public HuntingPlay {};

TEST_F(HuntingAmbiencePlay, AWaveLevelDrawsNearAndFarAsTheViewNeedsAndShowsItsCamp) {
    StartLevel(2);
    Run(4.0);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<game::ImprovisedOcclusionCulling>(), nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<game::CameraCulling>(), nullptr);
    EXPECT_EQ(camera->layerCullDistances[26], 30.0f);
    // The open field: the plane sits at the culling's maximum, not the rig's 1000.
    EXPECT_EQ(camera->farClipPlane, 200.0f);
    EXPECT_TRUE(Shown("HunterCamp"));

    // The camp's lights flicker while the player stands among them.
    int lit = 0;
    for (Light* light : runtime.FindComponents<Light>(true)) {
        if (light->type != LightType::Point) continue;
        const float before = light->intensity;
        Run(0.5);
        EXPECT_NE(light->intensity, before) << light->gameObject().name;
        EXPECT_TRUE(light->IsEnabled());
        ++lit;
    }
    EXPECT_EQ(lit, 3);
}

// The pause and the resume set the far plane too (1 behind the panel, 500 after it);
// the sampling goes on from whatever it finds at the end of its pass.
TEST_F(HuntingAmbiencePlay, AfterAPauseOrAResumeTheSamplingTakesTheFarPlaneBackWithinTwoPasses) {
    StartLevel(2);
    Run(4.0);
    Camera& camera = *Camera::Main();
    ASSERT_TRUE(Click("OnPause"));
    EXPECT_EQ(camera.farClipPlane, 1.0f);
    ASSERT_TRUE(RunUntil(46.0 / 60.0, [&] { return camera.farClipPlane == 200.0f; }));
    ASSERT_TRUE(Click("OnResume"));
    EXPECT_EQ(camera.farClipPlane, 500.0f);
    // Nothing out there comes near 500: it recedes a step a pass.
    ASSERT_TRUE(RunUntil(23.0 / 60.0 + 0.01, [&] { return camera.farClipPlane == 484.0f; }));
    Run(23.0 / 60.0);
    EXPECT_EQ(camera.farClipPlane, 468.0f);
}

struct AmbienceCase {
    const char* name;
    int level;
    const char* sound;  // "" for none
};

class LevelAmbience : public HuntingAmbiencePlay, public ::testing::WithParamInterface<AmbienceCase> {};

TEST_P(LevelAmbience, TheLevelsAmbientSoundStartsTwoSecondsIn) {
    store().SetInt("Sound", 1);
    StartLevel(GetParam().level);
    Run(1.5);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Shown("AmbientSound" + std::to_string(i)));
    Run(1.0);
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "AmbientSound" + std::to_string(i);
        EXPECT_EQ(Shown(name), name == GetParam().sound) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAmbience,
                         ::testing::Values(AmbienceCase{"Birds", 8, "AmbientSound1"},
                                           AmbienceCase{"Wind", 2, "AmbientSound2"},
                                           AmbienceCase{"Insects", 3, "AmbientSound3"},
                                           AmbienceCase{"NoneAfterThirty", 33, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HuntingAmbiencePlay, WithSoundOffTheAmbienceStaysSilent) {
    store().SetInt("Sound", 0);
    StartLevel(2);
    Run(3.0);
    EXPECT_FALSE(Shown("AmbientSound2"));
    EXPECT_FALSE(Shown("Ambience"));
}

TEST_F(HuntingAmbiencePlay, AHerdLevelPutsTheCampAway) {
    StartLevel(5);
    Run(1.0);
    EXPECT_FALSE(Shown("HunterCamp"));
}

TEST_F(HuntingAmbiencePlay, TheOpeningHintClosesItself) {
    StartLevel(2);
    Run(4.0);
    EXPECT_TRUE(Shown("HintPanel"));
    Run(13.5);
    EXPECT_TRUE(Shown("HintPanel"));
    Run(1.0);
    EXPECT_FALSE(Shown("HintPanel"));
}

TEST_F(HuntingAmbiencePlay, AnAnimalThatDiesLiesForFourSecondsThenDissolvesOverTen) {
    StartLevel(2);
    kit::DamageReceiver* animal = nullptr;
    ASSERT_TRUE(RunUntil(10.0, [&] {
        for (auto* receiver : runtime.FindComponents<kit::DamageReceiver>())
            if (receiver->GetComponent<game::CorpseDissolve>()) animal = receiver;
        return animal != nullptr;
    }));
    animal->ApplyDamage(10000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    Run(3.9);
    EXPECT_EQ(animal->GetComponent<game::TimedIncrease>(), nullptr) << "the corpse lies a while first";
    Run(5.2);
    auto* dissolve = animal->GetComponent<game::TimedIncrease>();
    ASSERT_NE(dissolve, nullptr);
    const float halfway = animal->GetComponent<MeshRenderer>()->material->GetFloat("_TimeOffs", -1.0f);
    EXPECT_GT(halfway, 0.4f);
    EXPECT_LT(halfway, 0.6f);
    Run(6.0);
    EXPECT_FALSE(dissolve->IsEnabled());
}

}  // namespace
}  // namespace ws::play
