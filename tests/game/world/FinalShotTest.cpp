// The final-shot bullet and what sends it, with the real template, a main camera
// and hand-placed targets: when it is made, how it flies, what it strikes, and how
// the world comes back to normal time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/hunting/HuntingRules.h"
#include "game/world/FinalShotAim.h"
#include "game/world/FinalShotMark.h"
#include "game/world/GunFire.h"
#include "game/world/LastBulletFire.h"
#include "game/world/WorldFixture.h"
#include "kit/DamageReceiver.h"
#include "kit/PlayerController.h"
#include "scenes/BulletTemplate.h"

namespace ws::game {
namespace {

int Seconds(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class FinalShot : public testing::WorldTest {
  protected:
    FinalShot() {
        // The template has to be registered before anything asks for "Bullet/Bullet", both in Fire
        // and in the sender.
        scenes::RegisterBulletTemplate(runtime.Context());
        runtime.Instantiate([&](GameObject& root) {
            root.name = "MainCamera";
            root.tag = "MainCamera";
            camera = &root.AddComponent<Camera>();
            sender = &root.AddComponent<LastBulletFire>();
        });
    }
    // The target is static and outlives the runtime. Without the reset, the next test would start
    // with a handle left over from this one.
    ~FinalShot() override { GunFire::bulletTarget.Reset(); }

    // Writes the counts that the sender compares. A negative oneshot leaves the key as it is,
    // which in a fresh store means it is absent.
    void Counts(int total, int killed, int oneshot = 1) {
        ProgressStore& store = runtime.Store();
        store.SetInt("TotalEnemies", total);
        store.SetInt("EnemyKilled", killed);
        if (oneshot >= 0) store.SetInt("oneshot", oneshot);
    }
    int Bullets() { return static_cast<int>(runtime.FindComponents<GunFire>(true).size()); }
    GunFire* Bullet() {
        auto all = runtime.FindComponents<GunFire>(true);
        return all.empty() ? nullptr : all.front();
    }
    // A bullet made by hand at a point, as the sender makes it.
    GunFire& Fire(const Vec3& at) {
        GameObject* made = Resources::Instantiate("Bullet/Bullet", at, Quat(1, 0, 0, 0));
        return *made->GetComponent<GunFire>();
    }
    // A trigger sphere with a tag is all the bullet needs to meet. There is no damage receiver, so
    // tests can tell a strike from a kill.
    GameObject& Target(const Vec3& at, const std::string& tag, float radius = 0.3f) {
        return runtime.Instantiate([&](GameObject& root) {
            root.name = "Target";
            root.tag = tag;
            root.transform.SetPosition(at);
            auto& sphere = root.AddComponent<SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = radius;
        });
    }

    Camera* camera = nullptr;
    LastBulletFire* sender = nullptr;
};

struct SwitchCase {
    const char* name;
    int oneshot;  // -1: never stored
    int bullets;
};

class FinalShotSwitch : public FinalShot, public ::testing::WithParamInterface<SwitchCase> {};

// The counts are equal in all sixty frames, so a sender that forgot its first shot would make many
// bullets. A missing key behaves like 0, and 2 does not count as on.
TEST_P(FinalShotSwitch, OnlyOneshotOneMakesABulletAndOnlyOneWhileTheCountsStayEqual) {
    Counts(10, 10, GetParam().oneshot);
    Step(60);
    EXPECT_EQ(Bullets(), GetParam().bullets);
}

INSTANTIATE_TEST_SUITE_P(Settings, FinalShotSwitch,
                         ::testing::Values(SwitchCase{"Missing", -1, 0}, SwitchCase{"Off", 0, 0},
                                           SwitchCase{"Other", 2, 0}, SwitchCase{"On", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nine of ten makes nothing and ten of ten makes one. Raising the total to eleven breaks the match
// for two frames; meeting it again at eleven of eleven must not arm the sender a second time.
TEST_F(FinalShot, NoBulletBeforeTheCountsMeetAndNoneAgainWhenTheyMeetTwice) {
    Counts(10, 9);
    Step(10);
    EXPECT_EQ(Bullets(), 0);
    Counts(10, 10);
    Step(1);
    ASSERT_EQ(Bullets(), 1);
    // No target is set here, so the bullet is still where it was made after its first frame and
    // can be compared with the camera.
    EXPECT_EQ(Bullet()->transform().Position(), camera->transform().Position());
    EXPECT_EQ(Bullet()->transform().Rotation(), Quat(1, 0, 0, 0));
    Counts(11, 10);
    Step(2);
    Counts(11, 11);
    Step(5);
    EXPECT_EQ(Bullets(), 1) << "one bullet per level load";
}

TEST_F(FinalShot, TheFirstFrameBlanksTheMainCameraSoundsTheShotAndAlmostStopsTheWorld) {
    GunFire& bullet = Fire(Vec3(0.0f));
    SoundsNamed("");  // drop what came before
    Step(1);
    // An empty culling mask makes the main camera draw no layer at all.
    EXPECT_EQ(camera->cullingMask, 0u);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0001f);
    EXPECT_EQ(SoundsNamed("bullet_shot"), 1);
    EXPECT_EQ(bullet.cameraMain.TryGet(), &camera->gameObject());
    // Its own camera is drawn over the main one.
    const auto* own = bullet.gameObject().GetComponentInChildren<Camera>();
    ASSERT_NE(own, nullptr);
    // Cameras with a higher depth are drawn later.
    EXPECT_GT(own->depth, camera->depth);
}

// The bullet moves 0.4 units per frame, whatever the time scale. After two frames 0.2 is left,
// less than a full move, so the third puts it exactly on the target instead of past it.
TEST_F(FinalShot, ABulletOneUnitAwayGetsThereInThreeFramesTheLastBySnapping) {
    GameObject& target = Target(Vec3(0.0f, 0.0f, 1.0f), "Untagged");
    GunFire::bulletTarget = &target;
    GunFire& bullet = Fire(Vec3(0.0f));
    const float expected[] = {0.4f, 0.8f, 1.0f};
    for (float z : expected) {
        Step(1);
        EXPECT_NEAR(bullet.transform().Position().z, z, 1e-5f);
    }
    EXPECT_EQ(bullet.transform().Position(), target.transform.Position()) << "exactly on it";
}

// Starting the shot has to end scoped aiming both on the controller and in the camera's scope
// mask; otherwise the mask would cover the flight.
TEST_F(FinalShot, ThePlayerWhoFiredThroughTheScopeWatchesTheFlightWithoutIt) {
    scenes::PlayerRig rig = Rig();
    Step(2);
    rig.controller->SetScoped(true);
    ASSERT_TRUE(rig.camera->scopeMask);
    Fire(rig.camera->transform().Position());
    Step(1);
    EXPECT_FALSE(rig.controller->IsScoped());
    EXPECT_FALSE(rig.camera->scopeMask);
}

TEST_F(FinalShot, WithoutATargetTheBulletStaysWhereItWasMade) {
    GunFire& bullet = Fire(Vec3(1.0f, 2.0f, 3.0f));
    Step(10);
    EXPECT_EQ(bullet.transform().Position(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(FinalShot, ABulletPassesThroughWhatIsNotFleshAndKeepsFlying) {
    // A corpse's re-tagged hit zone halfway, and flesh behind it.
    Target(Vec3(0.0f, 0.0f, 2.0f), "Untagged", 0.5f);
    GameObject& flesh = Target(Vec3(0.0f, 0.0f, 4.0f), "Flesh");
    GunFire::bulletTarget = &flesh;
    GunFire& bullet = Fire(Vec3(0.0f));
    // Six moves of 0.4 give 2.4, and the untagged sphere spans 1.5 to 2.5.
    Step(6);  // at 2.4: inside the untagged sphere
    EXPECT_TRUE(bullet.bulletModel->activeSelf());
    EXPECT_EQ(SoundsNamed("bullet_flesh_impact"), 0);
    // Five more moves are enough to reach the flesh at 4.0.
    Step(5);
    EXPECT_FALSE(bullet.bulletModel->activeSelf()) << "the flesh behind it is struck";
}

TEST_F(FinalShot, AKillBringsNormalTimeBackAndThreeSecondsLaterTheMainCameraAndNoBullet) {
    GameObject& deer = Animal(testing::Species::Deer, Vec3(0.0f, 0.0f, 6.0f));
    // One frame lets the animal's components start before its hit zones are used.
    Step(1);
    auto* receiver = deer.GetComponent<kit::DamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    GameObject& zone = *receiver->hitZones.front();
    // Aiming at a real hit zone matters: it carries the flesh tag and leads to the receiver that
    // takes the damage.
    GunFire::bulletTarget = &zone;
    Fire(Vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(StepUntil(60, [&] { return receiver->IsDead(); })) << "the 1000 points kill it";
    EXPECT_EQ(Killed(), 1);
    // The kill restores normal time at once, while the main camera stays blank until the clean-up.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(camera->cullingMask, 0u);
    // The clean-up comes three seconds after the strike. The bullet is still there at 2.9 seconds
    // and gone at 3.1, which brackets the moment without depending on a single frame.
    Step(Seconds(2.9));
    EXPECT_EQ(Bullets(), 1);
    Step(Seconds(0.2));
    EXPECT_EQ(Bullets(), 0);
    // With all bits set, the main camera draws every layer again.
    EXPECT_EQ(camera->cullingMask, 0xFFFFFFFFu);
}

// Normal time comes back through the receiver. Without one the strike hides the model and sounds
// the impact, but the scale stays at 0.0001, and the clean-up waits on that same slowed time.
TEST_F(FinalShot, FleshWithoutAReceiverIsStruckButTheWorldStaysAlmostStill) {
    GameObject& flesh = Target(Vec3(0.0f, 0.0f, 0.8f), "Flesh");
    GunFire::bulletTarget = &flesh;
    GunFire& bullet = Fire(Vec3(0.0f));
    SoundsNamed("");
    Step(3);
    EXPECT_FALSE(bullet.bulletModel->activeSelf());
    EXPECT_EQ(SoundsNamed("bullet_flesh_impact"), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0001f);
    // Ten real seconds advance game time by 0.001, far short of the three that the clean-up needs.
    Step(Seconds(10.0));
    EXPECT_EQ(Bullets(), 1) << "three game seconds are 30,000 real ones";
    EXPECT_EQ(camera->cullingMask, 0u);
}

// The first sphere lies on the way to the second, and the bullet enters it on its first move to
// 0.4. That strike has to be the last one that counts, or the impact and the clean-up would run
// twice.
TEST_F(FinalShot, ASecondContactAfterTheHitIsIgnored) {
    GameObject& first = Target(Vec3(0.0f, 0.0f, 0.4f), "Flesh");
    GameObject& second = Target(Vec3(0.0f, 0.0f, 0.8f), "Flesh");
    GunFire::bulletTarget = &second;
    GunFire& bullet = Fire(Vec3(0.0f));
    SoundsNamed("");
    Step(4);
    EXPECT_EQ(SoundsNamed("bullet_flesh_impact"), 1);
    // The previous check emptied the recorded sounds, so the zero below speaks for this direct
    // call alone.
    bullet.OnTriggerEnter(*first.GetComponent<Collider>());
    EXPECT_EQ(SoundsNamed("bullet_flesh_impact"), 0);
    EXPECT_EQ(runtime.RunningSequenceCount(), 1u) << "one clean-up";
}

// The whole final shot on one animal killed by the player: the aim marks its corpse,
// whose hit zones no longer count as flesh, and the strike there brings normal time back.
TEST_F(FinalShot, TheLastKillIsMarkedAndTheBulletFliesIntoItThenTimeAndTheCameraComeBack) {
    // The aim is added before the kill, so it is running when the last animal dies.
    runtime.Instantiate([&](GameObject& root) { root.AddComponent<FinalShotAim>(); });
    GameObject& deer = Animal(testing::Species::Deer, Vec3(2.0f, 0.0f, 12.0f));
    // One animal in all and none killed yet, so the next kill makes the counts equal.
    Counts(1, 0);
    Step(2);
    auto* receiver = deer.GetComponent<kit::DamageReceiver>();
    receiver->ApplyDamage(5000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    ASSERT_EQ(Killed(), 1);
    // A single frame after the kill has to bring both the mark and the bullet that flies to it.
    Step(1);
    ASSERT_EQ(Bullets(), 1);
    GameObject* mark = GunFire::bulletTarget.TryGet();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->tag, "Flesh");
    // On the body: within the deer's biggest hit zone.
    float nearest = 1e9f;
    // Death has re-tagged the zones, which is why the bullet needs a separate mark tagged as
    // flesh. The loop keeps the smallest distance from a zone's centre to the mark, so the mark
    // has to sit on one of them.
    for (const auto& zone : receiver->hitZones) {
        EXPECT_EQ(zone->tag, "Untagged");
        nearest = std::min(nearest, glm::distance(zone->GetComponent<Collider>()->BoundsCenter(),
                                                  mark->transform.Position()));
    }
    EXPECT_LT(nearest, 0.01f);
    // Waiting for slow time first gives the later check its meaning: a scale of 1 after the strike
    // is then a return, not a world that was never slowed.
    ASSERT_TRUE(StepUntil(120, [&] { return Time::TimeScale() < 0.5f; }));
    ASSERT_TRUE(StepUntil(120, [&] { return mark->GetComponent<FinalShotMark>()->struck; }));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Killed(), 1) << "the corpse is not killed twice";
    ASSERT_TRUE(StepUntil(Seconds(3.1), [&] { return Bullets() == 0; }));
    EXPECT_EQ(camera->cullingMask, 0xFFFFFFFFu);
}

TEST_F(FinalShot, NoMarkWithTheFinalShotOffOrBeforeTheLastKill) {
    runtime.Instantiate([&](GameObject& root) { root.AddComponent<FinalShotAim>(); });
    GameObject& deer = Animal(testing::Species::Deer, Vec3(0.0f, 0.0f, 12.0f));
    // The switch is 0 throughout. The kill makes it one of two, and the counts are then set to one
    // of one, so neither an unfinished level nor a finished one may leave a mark.
    Counts(2, 0, 0);
    Step(2);
    deer.GetComponent<kit::DamageReceiver>()->ApplyDamage(5000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true,
                                                          false);
    Step(2);
    EXPECT_EQ(runtime.Find("FinalShotMark"), nullptr);
    Counts(1, 1, 0);
    Step(2);
    EXPECT_EQ(runtime.Find("FinalShotMark"), nullptr);
    EXPECT_EQ(Bullets(), 0);
}

}  // namespace
}  // namespace ws::game
