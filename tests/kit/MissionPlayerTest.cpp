/*
 * Steps a mission's player frame by frame and checks how it answers its buttons, its direct calls
 * and the autoplay bot. A test either raises a flag in the buttons and steps, so that the player
 * picks it up, or calls the player's methods outright. Results are read from the rig's components
 * and from the shared `rules`, which record kills, head shots and health told. Settings taken from
 * `rules`, such as the carried guns, are put in place before the rig is made. Frames count as 1/60
 * s, so the step counts below are also times.
 */
#include <string>

#include "MissionFixture.h"
#include "engine/Time.h"
#include "kit/Autoplay.h"
#include "kit/AutoplayBot.h"
#include "kit/Explosion.h"
#include "kit/Grenade.h"
#include "kit/HeadShotNotice.h"

namespace ws::kit::testing {
namespace {

using MissionPlayerTest = MissionTest;

// Joins all the flags into one answer, so that the button test also notices a flag raised besides
// the one it pressed. A flag missing from this list would escape that check.
bool AnyFlagRaised(const CombatButtons& flags) {
    return flags.gernade || flags.fire || flags.reload || flags.crouch || flags.next || flags.view ||
           flags.gunView || flags.healthInc;
}

// The cases share one rig and run in order, each starting from what the last one left: the second
// crouch stands the player up, and the weapon view is entered from the scope. Moving a case
// changes what the later ones should expect.
TEST_F(MissionPlayerTest, EachButtonFlagActsOnceAndIsLowered) {
    TestButtons& buttons = MakeButtons();
    MissionRig rig = MakeRig();
    Step();
    struct Case {
        const char* name;
        // A pointer to member, so that one loop can raise whichever flag the case names.
        bool CombatButtons::*flag;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"crouch", &CombatButtons::crouch, [] {},
         [&] {
             EXPECT_TRUE(rig.player->IsCrouched());
             EXPECT_FLOAT_EQ(rig.eye->transform.localPosition.y, rig.player->crouchedEyeHeight);
             EXPECT_FLOAT_EQ(rig.capsule->height, rig.player->crouchedHeight);
         }},
        {"crouch again stands", &CombatButtons::crouch, [] {},
         [&] {
             EXPECT_FALSE(rig.player->IsCrouched());
             EXPECT_FLOAT_EQ(rig.eye->transform.localPosition.y, rig.player->standingEyeHeight);
         }},
        {"next", &CombatButtons::next, [] {},
         [&] {
             // Slots count from zero, so slot 1 is the second gun, here number 6 with its 90
             // damage.
             EXPECT_EQ(rig.player->CarriedSlot(), 1);
             EXPECT_EQ(rig.player->CarriedNumber(), 6);
             EXPECT_FLOAT_EQ(rig.weapon->stats.damage, 90.0f);
         }},
        {"view", &CombatButtons::view, [] {}, [&] { EXPECT_TRUE(rig.controller->IsScoped()); }},
        {"gunView", &CombatButtons::gunView, [] {},
         [&] {
             // The scope is still up from the case before, so this press must both enter the
             // weapon view and drop the scope.
             EXPECT_TRUE(rig.player->IsGunView());
             EXPECT_FALSE(rig.controller->IsScoped());
             EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.player->gunViewFieldOfView);
         }},
        {"view from the weapon view", &CombatButtons::view, [] {},
         [&] { EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.controller->scopedFieldOfView); }},
        {"view again, back to the weapon view", &CombatButtons::view, [] {},
         [&] {
             // The weapon view lasts underneath the scope: leaving the scope returns to its field
             // of view, not to the plain one.
             EXPECT_FALSE(rig.controller->IsScoped());
             EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.player->gunViewFieldOfView);
         }},
        {"gernade", &CombatButtons::gernade, [] {},
         [&] {
             EXPECT_EQ(rig.player->grenadesThrown, 1);
             EXPECT_EQ(runtime.FindComponents<Grenade>().size(), 1u);
         }},
        {"healthInc", &CombatButtons::healthInc, [&] { rig.body->hitPoints = 40.0f; },
         [&] { EXPECT_FLOAT_EQ(rig.body->hitPoints, 90.0f); }},
        {"reload", &CombatButtons::reload, [&] { rig.weapon->bulletsLeft = 2; },
         [&] { EXPECT_TRUE(rig.weapon->IsReloading()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prepares the wound or the short magazine before the flag goes up, so that the very next
        // frame finds something to heal or reload.
        c.before();
        buttons.*c.flag = true;
        Step();
        // One frame must be enough to take the flag down, before the case's own result is looked
        // at.
        EXPECT_FALSE(AnyFlagRaised(buttons));
        c.check();
        // Lowered means done: more frames change nothing more.
        const int thrown = rig.player->grenadesThrown;
        // Taken after the first frame. In the health case it is 90, so a second pack in the
        // following frames would show as 100.
        const float health = rig.body->hitPoints;
        Step(3);
        EXPECT_EQ(rig.player->grenadesThrown, thrown);
        EXPECT_FLOAT_EQ(rig.body->hitPoints, health);
    }
}

// A press made during a pause is neither acted on nor lost: the flag stays up through five frames
// at time scale zero and is used in the first frame that runs again.
TEST_F(MissionPlayerTest, FlagsWaitWhileTimeStandsStill) {
    TestButtons& buttons = MakeButtons();
    MissionRig rig = MakeRig();
    Step();
    Time::SetTimeScale(0.0f);
    buttons.crouch = true;
    Step(5);
    EXPECT_TRUE(buttons.crouch);
    EXPECT_FALSE(rig.player->IsCrouched());
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_FALSE(buttons.crouch);
    EXPECT_TRUE(rig.player->IsCrouched());
}

// A single shot lowers the fire flag itself, so holding on gives nothing more, while burst fire
// leaves the flag up and keeps shooting until the button is let go.
TEST_F(MissionPlayerTest, SingleFireShootsOncePerPressBurstWhileHeld) {
    struct Case {
        const char* name;
        int burstWeapon;
        int shotsWhileHeld;  // over half a second at 0.1 s between shots
        bool flagStaysRaised;
    };
    const Case cases[] = {{"single", 0, 1, false}, {"burst", 1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the rig is made, because the player is expected to come up already in this
        // mode.
        rules.burstWeapon = c.burstWeapon;
        TestButtons& buttons = MakeButtons();
        MissionRig rig = MakeRig();
        Step();
        EXPECT_EQ(rig.player->IsBurst(), c.burstWeapon != 0);
        buttons.fire = true;
        Step(30);
        // 30 frames are 0.5 s, which at 0.1 s a shot makes about 5. Burst may be one off,
        // depending on the frames the shots fall in; single fire has a tolerance of 0 and must
        // give exactly 1.
        EXPECT_NEAR(rig.weapon->shotsFired, c.shotsWhileHeld, c.burstWeapon ? 1 : 0);
        EXPECT_EQ(buttons.fire, c.flagStaysRaised);
        buttons.fire = false;
        const int shots = rig.weapon->shotsFired;
        // Besides showing that a lowered flag fires nothing, this half second outlasts the gap
        // between shots, so the next press can fire in its first frame.
        Step(30);
        EXPECT_EQ(rig.weapon->shotsFired, shots);
        // A second press is a second shot.
        buttons.fire = true;
        Step();
        EXPECT_EQ(rig.weapon->shotsFired, shots + 1);
        // Buttons and player go together, so that the next case has one of each, made under its
        // own burst setting.
        runtime.Destroy(buttons.gameObject());
        runtime.Destroy(*rig.root);
        Step();
    }
}

// The magazine is filled in one go at the end of the reload, not bullet by bullet: it still holds
// 3 after half a second and jumps to 30 when the reload is over.
TEST_F(MissionPlayerTest, ReloadRefillsTheMagazineAfterItsTime) {
    MissionRig rig = MakeRig();
    Step();
    rig.weapon->bulletsLeft = 3;
    rig.player->Reload();
    EXPECT_TRUE(rig.weapon->IsReloading());
    // A gun being reloaded refuses to shoot, and says so by returning false.
    EXPECT_FALSE(rig.player->Shoot());
    Step(30);
    EXPECT_EQ(rig.weapon->bulletsLeft, 3);
    ASSERT_TRUE(StepUntil(90, [&] { return !rig.weapon->IsReloading(); }));
    EXPECT_EQ(rig.weapon->bulletsLeft, 30);
}

// Both guns are seen through the same weapon component, so a switch has to put away one magazine
// count and bring back the other. The counts 12 and 2 differ from the full 30 and 5, which tells a
// kept magazine from a refilled one.
TEST_F(MissionPlayerTest, SwitchingKeepsEachGunsMagazineAndNeedsASecondGun) {
    MissionRig rig = MakeRig();
    Step();
    rig.weapon->bulletsLeft = 12;
    ASSERT_TRUE(rig.player->SwitchWeapon());
    // The second gun has not been used yet, so it comes up with a full magazine of 5.
    EXPECT_EQ(rig.weapon->bulletsLeft, 5);
    EXPECT_EQ(rig.weapon->stats.magazineSize, 5);
    rig.weapon->bulletsLeft = 2;
    ASSERT_TRUE(rig.player->SwitchWeapon());
    EXPECT_EQ(rig.player->CarriedNumber(), 1);
    EXPECT_EQ(rig.weapon->bulletsLeft, 12);
    ASSERT_TRUE(rig.player->SwitchWeapon());
    EXPECT_EQ(rig.weapon->bulletsLeft, 2);
    // Mid-reload the gun stays in hand, and the reload fills it, not the other.
    rig.player->Reload();
    EXPECT_FALSE(rig.player->SwitchWeapon());
    ASSERT_TRUE(StepUntil(120, [&] { return !rig.weapon->IsReloading(); }));
    EXPECT_EQ(rig.weapon->bulletsLeft, 5);
    ASSERT_TRUE(rig.player->SwitchWeapon());
    EXPECT_EQ(rig.weapon->bulletsLeft, 12);
}

TEST_F(MissionPlayerTest, CarriedSlotsFollowTheRules) {
    struct Case {
        const char* name;
        // A zero marks an empty slot. With {0, 6} the player starts with gun 6 in hand and has
        // nothing to switch to.
        CarriedWeapons carried;
        int firstNumber;
        bool canSwitch;
        float damage;
    };
    const Case cases[] = {
        {"both", {1, 6}, 1, true, 25.0f},
        {"secondary only", {0, 6}, 6, false, 90.0f},
        {"primary only", {1, 0}, 1, false, 25.0f},
        // Nothing equipped: the plain weapon, in the first slot.
        {"none", {0, 0}, 0, false, WeaponStats{}.damage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules.carried = c.carried;
        MissionRig rig = MakeRig();
        Step();
        EXPECT_EQ(rig.player->CarriedNumber(), c.firstNumber);
        EXPECT_FLOAT_EQ(rig.weapon->stats.damage, c.damage);
        // Asked last, since a switch that succeeds changes the gun whose number and damage were
        // checked above.
        EXPECT_EQ(rig.player->SwitchWeapon(), c.canSwitch);
        runtime.Destroy(*rig.root);
        Step();
    }
}

// A pack is worth 50 points and stops at the maximum: 30 becomes 80, but 80 becomes 100 and not
// 130.
TEST_F(MissionPlayerTest, HealthPackHealsUpToTheMaximumAndTellsTheRules) {
    MissionRig rig = MakeRig();
    Step();
    // The starting health is told without any wound. The assert guards the calls to front(), which
    // need an entry.
    ASSERT_FALSE(rules.health.empty());
    EXPECT_FLOAT_EQ(rules.health.front().current, 100.0f);
    EXPECT_FLOAT_EQ(rules.health.front().max, 100.0f);
    const struct {
        float before;
        float after;
    } cases[] = {{30.0f, 80.0f}, {80.0f, 100.0f}, {100.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        rig.body->hitPoints = c.before;
        rig.player->UseHealthPack();
        EXPECT_FLOAT_EQ(rig.body->hitPoints, c.after);
        EXPECT_FLOAT_EQ(rules.health.back().current, c.after);
    }
    // A wound is told in the frame it happens.
    rig.body->ApplyDamage(15.0f);
    Step();
    EXPECT_FLOAT_EQ(rules.health.back().current, 85.0f);
    // Health is told when it changes, not at every frame: ten quiet frames must add no entry.
    const std::size_t told = rules.health.size();
    Step(10);
    EXPECT_EQ(rules.health.size(), told);
    // The dead are not healed.
    rig.body->ApplyDamage(500.0f);
    rig.player->UseHealthPack();
    // 500 damage against 85 points ends at exactly zero, not below, and the pack leaves it there.
    EXPECT_FLOAT_EQ(rig.body->hitPoints, 0.0f);
}

TEST_F(MissionPlayerTest, GrenadeDamagesEveryReceiverInItsRadiusOnceAndNoneOutside) {
    Poacher near = MakePoacher(Vec3(3.0f, 0.0f, 0.0f));
    Poacher far = MakePoacher(Vec3(8.0f, 0.0f, 0.0f));
    // With their AI off the two stay at 3 m and 8 m, on either side of the 5 m radius.
    near.ai->SetEnabled(false);
    far.ai->SetEnabled(false);
    Grenade::Throw settings;
    settings.from = Vec3(0.0f, 0.1f, 0.0f);
    settings.fuseSeconds = 0.5f;
    settings.radius = 5.0f;
    settings.damage = 40.0f;
    Grenade& grenade = Grenade::Spawn(runtime, settings, nullptr);
    // The handle turns false once the grenade is gone, which the plain reference could not show
    // and must not be used after.
    Handle<Grenade> handle(&grenade);
    // The fuse burns in scaled time: a pause holds it.
    Time::SetTimeScale(0.0f);
    // 120 frames are 2 s, four times the fuse, so a fuse burning in real time would be caught
    // here.
    Step(120);
    EXPECT_FALSE(grenade.HasBurst());
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil(60, [&] { return !handle; }));
    // Both of the near one's parts are inside; he is hurt once.
    EXPECT_EQ(near.receiver->hitsTaken, 1);
    EXPECT_FLOAT_EQ(near.receiver->hitPoints, 60.0f);
    EXPECT_EQ(far.receiver->hitsTaken, 0);
    // Watches for two more seconds that the blast does not linger and hurt him again.
    Step(120);
    EXPECT_EQ(near.receiver->hitsTaken, 1);
}

TEST_F(MissionPlayerTest, AThrownGrenadeLandsAheadAndBurstsAfterItsFuse) {
    MissionRig rig = MakeRig();
    Poacher target = MakePoacher(Vec3(0.0f, 0.0f, 12.0f));
    target.ai->SetEnabled(false);
    Step();
    Grenade* grenade = rig.player->ThrowGrenade();
    ASSERT_NE(grenade, nullptr);
    Handle<Grenade> handle(grenade);
    float lastZ = 0.0f;
    int frames = 0;
    // The limit of 600 frames, 10 s, ends the loop even if the grenade never bursts.
    while (handle && frames < 600) {
        // Read before the step, because that step may remove the grenade. After the loop this is
        // its last known place, at most a frame before the burst.
        lastZ = handle->transform().Position().z;
        Step();
        ++frames;
    }
    EXPECT_FALSE(handle);
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, rig.player->grenadeFuseSeconds, 0.05f);
    EXPECT_GT(lastZ, 6.0f);
    EXPECT_LT(std::abs(lastZ - 12.0f), rig.player->grenadeRadius);
    EXPECT_TRUE(target.receiver->IsDead());
    EXPECT_EQ(rules.kills, 1);
    // A death by blast counts as a kill but never as a head shot.
    EXPECT_TRUE(rules.headShots.empty());
}

// The crate is 1 m deep around z = 5, so its near face is at 4.5. The grenade must pass 3 m to
// show that it got to the wall, and must not reach the face itself.
TEST_F(MissionPlayerTest, AGrenadeBouncesBackOffAWallInItsWay) {
    MissionRig rig = MakeRig();
    MakeCrate(Vec3(0.0f, 0.0f, 5.0f), Vec3(6.0f, 3.0f, 1.0f));
    Step();
    Handle<Grenade> grenade(rig.player->ThrowGrenade());
    float farthest = 0.0f;
    while (grenade) {
        farthest = std::max(farthest, grenade->transform().Position().z);
        Step();
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_LT(farthest, 4.5f);
}

// A head shot counts, and shows the HUD's notice, only when it kills: a head hit the
// poacher lives through left "HEADSHOT" on screen in a mission with no kill.
TEST_F(MissionPlayerTest, HeadShotsCountOnlyHeadShotsThatKill) {
    MissionRig rig = MakeRig();
    HeadShotNotice* notice = nullptr;
    Build([&](GameObject& root) {
        notice = &root.AddComponent<HeadShotNotice>();
        runtime.CreateObject("HeadShotText", &root);
    });
    Step();
    struct Case {
        const char* name;
        // A head hit does 25 x 2.5 = 62.5 damage, so it kills at 50 points and leaves 37.5 of 100.
        float hitPoints;
        bool aimAtHead;
        bool killFirst;
        std::size_t headShots;
        bool killed;
    };
    const Case cases[] = {
        {"head", 100.0f, true, false, 0, false},
        {"body", 100.0f, false, false, 0, false},
        {"head shot that kills", 50.0f, true, false, 1, true},
        {"head of a corpse", 100.0f, true, true, 0, true},
    };
    // Earlier poachers are not removed, so each new one stands 4 m further along, at -6, -2, 2 and
    // 6, clear of the others.
    float x = -6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules.headShots.clear();
        Poacher poacher = MakePoacher(Vec3(x, 0.0f, 12.0f), 180.0f, c.hitPoints);
        x += 4.0f;
        poacher.ai->SetEnabled(false);
        Step();
        if (c.killFirst)
            poacher.receiver->ApplyDamage(500.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
        const Vec3 base = poacher.root->transform.Position();
        AimAt(rig, base + Vec3(0.0f, c.aimAtHead ? 1.62f : 1.1f, 0.0f));
        Step(70);
        // Kills and notices add up over the cases, so they are noted just before the shot and
        // compared as differences. A poacher killed beforehand is already in the count.
        const int kills = rules.kills;
        const int shown = notice->shown;
        ASSERT_TRUE(rig.player->Shoot());
        EXPECT_EQ(rules.headShots.size(), c.headShots);
        EXPECT_EQ(notice->shown - shown, static_cast<int>(c.headShots));
        if (c.headShots == 1) {
            EXPECT_EQ(rules.headShots.front(), poacher.receiver);
        }
        EXPECT_EQ(poacher.receiver->IsDead(), c.killed);
        if (!c.killFirst) {
            EXPECT_EQ(rules.kills, kills + (c.killed ? 1 : 0));
        }
        // The name is a plain character pointer; making one side a string compares the text and
        // not the addresses.
        if (c.name == std::string("head")) {
            EXPECT_FLOAT_EQ(poacher.receiver->hitPoints, 100.0f - 25.0f * 2.5f);
        }
    }
    // A burst at a head part is no shot.
    rules.headShots.clear();
    Poacher poacher = MakePoacher(Vec3(20.0f, 0.0f, 12.0f));
    poacher.ai->SetEnabled(false);
    Step();
    // The last argument marks the damage as a burst; the earlier direct call passes false there.
    poacher.head->GetComponent<BodyPartReceiver>()->ApplyDamage(10.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr,
                                                                true, true);
    EXPECT_TRUE(rules.headShots.empty());
}

TEST_F(MissionPlayerTest, AutoplayUsesAHealthPackWhenLowThroughTheButton) {
    TestButtons& buttons = MakeButtons();
    MissionRig rig = MakeRig();
    Step();
    SetAutoplay(true);
    rig.body->hitPoints = 30.0f;
    // Two frames leave room for the bot to press and the player to answer, whichever of them is
    // updated first.
    Step(2);
    EXPECT_EQ(buttons.healthPresses, 1);
    EXPECT_FLOAT_EQ(rig.body->hitPoints, 80.0f);
    // Not at every frame: a pack, then a pause, even when still low.
    rig.body->hitPoints = 20.0f;
    Step(60);
    EXPECT_EQ(buttons.healthPresses, 1);
    // The second press may come no sooner than a second after the first, yet must come within
    // three seconds more.
    ASSERT_TRUE(StepUntil(180, [&] { return buttons.healthPresses == 2; }));
    SetAutoplay(false);
}

// The bot's eye is the player's camera: what lies outside the camera's view or in the
// fog it can neither pick nor hit, however plainly a ray from the eye reaches it.
TEST_F(MissionPlayerTest, AutoplaySeesOnlyInsideTheCameraViewAndThroughTheFog) {
    MissionRig rig = MakeRig();
    auto& bot = rig.root->AddComponent<AutoplayBot>();
    bot.weapon = Handle<Weapon>(rig.weapon);
    bot.look = Handle<MouseLook>(rig.look);
    Step();
    // The cases below mean something only while the bot is bound to the camera's view, so stop
    // here if that is off.
    ASSERT_TRUE(bot.viewOnly);
    struct Case {
        const char* name;
        Vec3 at;
        // The same spot serves both ways: 8 m aside at 20 m ahead is about 22 degrees, inside the
        // open view but outside the narrower scoped one.
        bool scoped;
        bool fog;
        bool seen;
    };
    // Fog from 10 m to 30 m hides what is past 26 m.
    const Case cases[] = {
        {"ahead in the open", {2.0f, 0.0f, 20.0f}, false, false, true},
        {"behind", {0.0f, 0.0f, -20.0f}, false, false, false},
        {"beside, past the view's edge", {20.0f, 0.0f, 2.0f}, false, false, false},
        {"22 degrees off while scoped", {8.0f, 0.0f, 20.0f}, true, false, false},
        {"22 degrees off with both eyes", {8.0f, 0.0f, 20.0f}, false, false, true},
        {"ahead within the fog's reach", {-2.0f, 0.0f, 24.0f}, false, true, true},
        {"ahead past the fog's reach", {-2.0f, 0.0f, 28.0f}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettingsState& render = runtime.RenderSettings();
        render.fog = c.fog;
        render.fogMode = FogMode::Linear;
        render.fogStartDistance = 10.0f;
        // The cut at 26 m is 80% of the way from 10 to 30. At 24 m the fog is at 70% and he is
        // seen; at 28 m it is at 90% and he is not.
        render.fogEndDistance = 30.0f;
        Poacher poacher = MakePoacher(c.at);
        poacher.ai->SetEnabled(false);
        AimAt(rig, Vec3(0.0f, 1.7f, 20.0f));
        rig.controller->SetScoped(c.scoped);
        Step();
        Vec3 aim;
        EXPECT_EQ(bot.PickTarget(aim), c.seen ? poacher.receiver : nullptr);
        if (!c.seen && c.fog) {
            // Fog all round: however long it looks round, it never fires at him.
            SetAutoplay(true);
            Step(60 * 6);
            SetAutoplay(false);
            EXPECT_EQ(bot.shotsFired, 0);
            EXPECT_FLOAT_EQ(poacher.receiver->hitPoints, 100.0f);
        }
        // A poacher left standing could be picked as the target in the next case.
        runtime.Destroy(*poacher.root);
        Step();
    }
}

// A grenade goes through the button, as a player throws it: at a pair standing within
// the blast of each other and within a throw's reach, and where one just went behind
// cover; not at one alone in the open nor at a pair too far off to reach.
TEST_F(MissionPlayerTest, AutoplayThrowsAGrenadeThroughTheButtonAtAGroupOrIntoCoverWithinReach) {
    // Presses and throws are counted apart and must agree, which shows that the grenade went
    // through the button and was not thrown behind its back.
    TestButtons& buttons = MakeButtons();
    MissionRig rig = MakeRig();
    auto& bot = rig.root->AddComponent<AutoplayBot>();
    Step();
    struct Case {
        const char* name;
        std::vector<Vec3> poachers;
        bool coverAfterSeen;
        int presses;
    };
    const Case cases[] = {
        {"one alone 11 m off", {{0.0f, 0.0f, 11.0f}}, false, 0},
        {"a pair 30 m off", {{-1.0f, 0.0f, 30.0f}, {1.0f, 0.0f, 30.0f}}, false, 0},
        {"one 11 m off gone behind cover", {{0.0f, 0.0f, 11.0f}}, true, 1},
        {"a pair 11 m off", {{-1.0f, 0.0f, 11.0f}, {1.0f, 0.0f, 11.0f}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Poacher> camp;
        for (const Vec3& at : c.poachers) {
            camp.push_back(MakePoacher(at));
            camp.back().ai->SetEnabled(false);
        }
        // Turns the view ahead again, since the bot may have moved it during the case before.
        AimAt(rig, Vec3(0.0f, 1.7f, 20.0f));
        const int presses = buttons.grenadePresses;
        const int thrown = rig.player->grenadesThrown;
        SetAutoplay(true);
        GameObject* cover = nullptr;
        if (c.coverAfterSeen) {
            // Seen, and out of sight before the reaction's shot.
            Step(6);
            // After 0.1 s the bot must already hold him as its target; otherwise the crate would
            // hide someone it had never seen.
            ASSERT_EQ(bot.target.TryGet(), camp.front().receiver);
            cover = &MakeCrate(Vec3(0.0f, 0.0f, 9.0f), Vec3(4.0f, 3.0f, 0.5f));
        }
        Step(60);
        EXPECT_EQ(buttons.grenadePresses - presses, c.presses);
        EXPECT_EQ(rig.player->grenadesThrown - thrown, c.presses);
        // Removed before the long wait, during which autoplay is still on, so that the bot has
        // nobody left to throw at.
        for (const Poacher& poacher : camp) runtime.Destroy(*poacher.root);
        if (cover) runtime.Destroy(*cover);
        // The wait for the next press runs out.
        Step(60 * 5);
        SetAutoplay(false);
    }
}

}  // namespace
}  // namespace ws::kit::testing
