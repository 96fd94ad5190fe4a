// Shots through the pointer: only a collider tagged "Enemy" hears the shot and is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "game/world/EnemyHealth.h"
#include "game/world/PointerShooter.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

constexpr float kWidth = 1280.0f, kHeight = 720.0f;

// Places an eye with a shooter and box targets in one runtime, then drives the pointer and the
// mouse button frame by frame. The numbers are linked: power 2 against Health 5 means one hit
// leaves 3, and a second would leave 1.
class PointerShooterTest : public ::testing::Test {
  protected:
    // The clicks below are given in window points, so the size must be fixed for a point to stand
    // for a known direction.
    PointerShooterTest() { runtime.RenderSettings().screenSize = Vec2(kWidth, kHeight); }

    // Without the camera the object still carries the "MainCamera" tag, so that variant tests a
    // missing component and not a missing tag. The fields are set inside the callback, before
    // Instantiate returns.
    PointerShooter& Shooter(bool withCamera = true) {
        GameObject& eye = runtime.Instantiate([&](GameObject& root) {
            root.name = "Eye";
            root.tag = "MainCamera";
            if (withCamera) root.AddComponent<Camera>().fieldOfView = 60.0f;
            auto& shooter = root.AddComponent<PointerShooter>();
            shooter.power = 2;
            shooter.audioSource = &root.AddComponent<AudioSource>();
        });
        // The eye is at height 1, the height the tests also give their targets, so a click in the
        // middle of the window shoots level along +Z into a target's centre.
        eye.transform.SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        return *eye.GetComponent<PointerShooter>();
    }
    // The returned reference points into an object the runtime owns. The object's name is "Target"
    // plus the tag, which a later lookup by name relies on.
    EnemyHealth& Target(const std::string& tag, const Vec3& position) {
        GameObject& target = runtime.Instantiate([&](GameObject& root) {
            root.name = "Target" + tag;
            root.tag = tag;
            root.AddComponent<BoxCollider>().size = Vec3(1.0f);
            root.AddComponent<Animation>().clips = {{"Idle", 1.0f}, {"Death", 1.0f}};
            root.AddComponent<EnemyHealth>().Health = 5.0f;
        });
        target.transform.SetPosition(position);
        return *target.GetComponent<EnemyHealth>();
    }
    // A player's click at a window point (y upwards), seen by the next frame.
    void ClickAt(float x, float y) {
        // The pointer is moved before the press is fed, so the frame that sees the press also sees
        // the new position.
        runtime.Input().SetPointer(Vec2(x, y));
        runtime.Input().FeedMouseButton(0, true);
        test::StepFrames(runtime, 1);
    }
    // A frame has to pass with the button up, or the next ClickAt would look like the same press
    // still held.
    void Release() {
        runtime.Input().FeedMouseButton(0, false);
        test::StepFrames(runtime, 1);
    }
    // Taking the events also removes them, so a count covers the time since the previous call. A
    // test can call this and drop the result to forget earlier sounds.
    int Shots() {
        const std::vector<SoundEvent> events = runtime.Audio().TakeEvents();
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [](const SoundEvent& e) { return e.clip == "rifle_shot"; }));
    }

    Runtime runtime;
};

struct TagCase {
    const char* tag;
    bool damaged;
};

// Runs the same centred shot once for each tag. The lower-case "enemy" case pins down that the tag
// comparison is case-sensitive.
class ShotAtTag : public PointerShooterTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ShotAtTag, OnlyAnEnemyIsDamagedWithThePowerAndHearsTheShot) {
    const TagCase& c = GetParam();
    Shooter();
    EnemyHealth& target = Target(c.tag, Vec3(0.0f, 1.0f, 10.0f));
    test::StepFrames(runtime, 1);
    // Drops whatever sounded during setup, so the count after the click belongs to the click
    // alone.
    Shots();
    ClickAt(kWidth * 0.5f, kHeight * 0.5f);
    // 5 - 2 = 3 for a hit that counts; an ignored hit leaves the full 5.
    EXPECT_FLOAT_EQ(target.Health, c.damaged ? 3.0f : 5.0f);
    EXPECT_EQ(Shots(), c.damaged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, ShotAtTag,
                         ::testing::Values(TagCase{"Enemy", true}, TagCase{"Untagged", false},
                                           TagCase{"Flesh", false}, TagCase{"enemy", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(PointerShooterTest, TheRayGoesThroughThePointerNotTheMiddle) {
    Shooter();
    // 60 degrees high at 16:9: at 10 m the view reaches tan(30) x 10 x 16/9 = 10.26 m to the side.
    EnemyHealth& right = Target("Enemy", Vec3(5.13f, 1.0f, 10.0f));
    EnemyHealth& middle = Target("Enemy", Vec3(0.0f, 1.0f, 10.0f));
    test::StepFrames(runtime, 1);
    // Three quarters of the width is halfway from the middle to the right edge, so the ray passes
    // 10.26 / 2 = 5.13 m to the side at a depth of 10 m, the centre of the right box.
    ClickAt(kWidth * 0.75f, kHeight * 0.5f);
    EXPECT_FLOAT_EQ(right.Health, 3.0f);
    EXPECT_FLOAT_EQ(middle.Health, 5.0f);
    Release();
    // At 0.9 of the height the ray is about 4.6 m above eye level by 10 m, well over boxes that
    // reach 0.5 m above it.
    ClickAt(kWidth * 0.1f, kHeight * 0.9f);  // sky
    EXPECT_FLOAT_EQ(right.Health, 3.0f);
    EXPECT_FLOAT_EQ(middle.Health, 5.0f);
}

TEST_F(PointerShooterTest, OneShotPerPressAndNoneThroughACover) {
    Shooter();
    EnemyHealth& target = Target("Enemy", Vec3(0.0f, 1.0f, 10.0f));
    // The cover stands between the eye and the enemy but starts inactive, so the first shot has a
    // free line and the second, after it is switched on, does not.
    Target("Untagged", Vec3(0.0f, 1.0f, 6.0f)).gameObject().SetActive(false);
    test::StepFrames(runtime, 1);
    ClickAt(kWidth * 0.5f, kHeight * 0.5f);
    test::StepFrames(runtime, 20);  // held: no more shots
    EXPECT_FLOAT_EQ(target.Health, 3.0f);
    Release();
    runtime.FindIncludingInactive("TargetUntagged")->SetActive(true);
    ClickAt(kWidth * 0.5f, kHeight * 0.5f);
    EXPECT_FLOAT_EQ(target.Health, 3.0f);  // the nearer crate takes it
}

// The click is still processed, but with no camera there is no ray, so the warning is the visible
// result and the target keeps its 5 points.
TEST_F(PointerShooterTest, WithoutAMainCameraAClickOnlyWarns) {
    LogCapture log;
    Shooter(false);
    EnemyHealth& target = Target("Enemy", Vec3(0.0f, 1.0f, 10.0f));
    test::StepFrames(runtime, 1);
    ClickAt(kWidth * 0.5f, kHeight * 0.5f);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "PointerShooter: no main camera to shoot through"));
    EXPECT_FLOAT_EQ(target.Health, 5.0f);
}

}  // namespace
}  // namespace ws::game
