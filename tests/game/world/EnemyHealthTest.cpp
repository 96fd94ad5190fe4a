// A practice target's health, its clips, and shots that reach it by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/world/EnemyHealth.h"
#include "game/world/HealthSystem1.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class EnemyHealthTest : public ::testing::Test {
  protected:
    // Builds a target with a two-second Idle and a one-second Death clip. Health is set while the
    // object is being built, before its first frame.
    GameObject& Target(float health) {
        return runtime.Instantiate([&](GameObject& root) {
            root.name = "Target";
            auto& animation = root.AddComponent<Animation>();
            animation.clips = {{"Idle", 2.0f}, {"Death", 1.0f}};
            animation.loop = true;
            root.AddComponent<EnemyHealth>().Health = health;
        });
    }
    Runtime runtime;
};

// Health left is plain subtraction, and the clip is the one expected a frame after the hit.
struct DamageCase {
    const char* name;
    float health;
    int damage;
    float left;
    const char* clip;
};

class DamageTaken : public EnemyHealthTest, public ::testing::WithParamInterface<DamageCase> {};

// The damage is applied at once, inside the message, while the clip is chosen in the frame update.
// That is why health is checked before the step and the new clip after it.
TEST_P(DamageTaken, TheMessageByNameLowersHealthAndPicksTheClipNextFrame) {
    const DamageCase& c = GetParam();
    GameObject& target = Target(c.health);
    test::StepFrames(runtime, 2);
    auto& animation = *target.GetComponent<Animation>();
    ASSERT_EQ(animation.playing, "Idle");
    EXPECT_TRUE(target.SendMessage("GetDamage", OpArg(c.damage)));
    EXPECT_FLOAT_EQ(target.GetComponent<EnemyHealth>()->Health, c.left);
    EXPECT_EQ(animation.playing, "Idle");  // the clip changes on the next frame
    test::StepFrames(runtime, 1);
    EXPECT_EQ(animation.playing, c.clip);
}

// Zero already counts as dead: 5 - 5 = 0 plays Death, as does 5 - 8 = -3. Negative damage adds
// health: 1 - (-2) = 3 keeps Idle.
INSTANTIATE_TEST_SUITE_P(Cases, DamageTaken,
                         ::testing::Values(DamageCase{"AllOfIt", 5.0f, 5, 0.0f, "Death"},
                                           DamageCase{"Some", 5.0f, 3, 2.0f, "Idle"},
                                           DamageCase{"MoreThanLeft", 5.0f, 8, -3.0f, "Death"},
                                           DamageCase{"NegativeHeals", 1.0f, -2, 3.0f, "Idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHealthTest, HitsAddUpWithoutClampingAndThePlayingClipIsNotRewound) {
    GameObject& target = Target(5.0f);
    auto& animation = *target.GetComponent<Animation>();
    test::StepFrames(runtime, 2);
    // The clip time is sampled and compared half a second later. Choosing the same clip again each
    // frame must not restart it, and both clips are long enough not to wrap within those thirty
    // frames.
    const float idleAt = animation.clipTime;
    test::StepFrames(runtime, 30);
    EXPECT_NEAR(animation.clipTime - idleAt, 30.0f / 60.0f, 1e-4f);
    target.SendMessage("GetDamage", OpArg(3));
    target.SendMessage("GetDamage", OpArg(3));
    target.SendMessage("GetDamage", OpArg(3));
    // 5 - 3 - 3 - 3 = -4: the third hit still counts although the second had already taken health
    // to -1.
    EXPECT_FLOAT_EQ(target.GetComponent<EnemyHealth>()->Health, -4.0f);
    test::StepFrames(runtime, 1);
    ASSERT_EQ(animation.playing, "Death");
    const float deathAt = animation.clipTime;
    test::StepFrames(runtime, 30);
    EXPECT_EQ(animation.playing, "Death");
    EXPECT_NEAR(animation.clipTime - deathAt, 30.0f / 60.0f, 1e-4f);
}

// Damage does not depend on the animation: health drops from 2 to 0 and the object keeps running.
// The message is logged once over twenty frames, before and after the target's health runs out.
TEST_F(EnemyHealthTest, WithoutAnAnimationItSaysSoOnce) {
    LogCapture log;
    GameObject& target = runtime.Instantiate([&](GameObject& root) {
        root.name = "Bare";
        root.AddComponent<EnemyHealth>().Health = 2.0f;
    });
    test::StepFrames(runtime, 10);
    target.SendMessage("GetDamage", OpArg(2));
    test::StepFrames(runtime, 10);
    EXPECT_EQ(log.Count("EnemyHealth on Bare has no animation to play"), 1);
    EXPECT_FLOAT_EQ(target.GetComponent<EnemyHealth>()->Health, 0.0f);
}

TEST_F(EnemyHealthTest, HealthSystemIsFullOnItsFirstFrameWhateverTheDataSaid) {
    HealthSystem1* health = nullptr;
    // The inner parentheses store the new component's address for the checks below and set its
    // health to 3 in the same expression.
    runtime.Instantiate(
        [&](GameObject& root) { (health = &root.AddComponent<HealthSystem1>())->health = 3; });
    EXPECT_EQ(health->health, 3);
    test::StepFrames(runtime, 1);
    // The first frame overwrites the 3 with 20, so a value set while building the object does not
    // last.
    EXPECT_EQ(health->health, 20);
}

}  // namespace
}  // namespace ws::game
