/*
 * Plays out fights between armed soldiers and a player rig, frame by frame, and checks what the
 * soldiers notice, where they take cover, how well they shoot and how they die. Most tests place
 * the rig, some crates and one or more soldiers, step until the AI reaches a state, then read its
 * counters and the player's hit points. The difficulty in the shared rules feeds hit chance,
 * noticing time and how many may aim at once, so tests that depend on it set it first. The replay
 * test builds its own runtimes, so nothing from the fixture can affect its result.
 */
#include "MissionFixture.h"
#include "engine/Time.h"
#include "kit/Explosion.h"

namespace ws::kit::testing {
namespace {

using SoldierTest = MissionTest;

// Casts a ray no longer than the gap between the two points and asks whether what it hits is this
// very cover object. A clear line gives false, and so does a hit on something else. The points
// must differ, since a zero offset cannot be normalized.
bool Blocked(Runtime& runtime, const Vec3& from, const Vec3& to, const GameObject& cover) {
    RaycastHit hit;
    const Vec3 offset = to - from;
    if (!runtime.Physics().Raycast(Ray{from, glm::normalize(offset)}, hit, glm::length(offset))) return false;
    return &hit.collider->gameObject() == &cover;
}

TEST_F(SoldierTest, HeTakesCoverBehindACrateAwayFromThePlayerAndShootsBack) {
    MissionRig rig = MakeRig();
    GameObject& crate = MakeCrate(Vec3(0.0f, 0.0f, 20.0f));
    Poacher poacher = MakePoacher(Vec3(4.0f, 0.0f, 24.0f));
    ASSERT_TRUE(StepUntil(150, [&] { return poacher.ai->IsAlerted(); }));
    EXPECT_EQ(poacher.ai->Cover(), &crate);
    // The crate's centre is at z = 20 and the player is near z = 0, so a spot beyond 20.6 lies on
    // the side turned away from him.
    EXPECT_GT(poacher.ai->CoverSpot().z, 20.6f);

    // Both conditions are needed: the sight check further down holds for a crouched man, and being
    // in cover does not by itself say that he is crouching.
    ASSERT_TRUE(StepUntil(
        60 * 10, [&] { return poacher.ai->State() == SoldierState::InCover && poacher.ai->IsCrouched(); }));
    const Vec3 at = poacher.root->transform.Position();
    EXPECT_NEAR(at.x, 0.0f, 0.4f);
    EXPECT_GT(at.z, 20.6f);
    // Crouched, the crate stands between his head and the player's eye.
    const Vec3 eye = rig.eye->transform.Position();
    EXPECT_TRUE(Blocked(runtime, eye, poacher.head->GetComponent<Collider>()->BoundsCenter(), crate));

    // Half a minute is allowed because hits are a matter of chance and he may miss for some time.
    ASSERT_TRUE(StepUntil(60 * 30, [&] { return rig.body->hitPoints < 100.0f; }));
    EXPECT_GT(poacher.ai->shotsFired, 0);
    EXPECT_GT(poacher.ai->hitsDealt, 0);
    EXPECT_EQ(rig.body->lastAttacker.TryGet(), poacher.root);
}

TEST_F(SoldierTest, APlayerWhoDucksBehindCoverMidBurstIsNotHitAgain) {
    MissionRig rig = MakeRig();
    // Close in front of the player and low enough to be shot over while he stands, but it covers
    // him once he crouches.
    MakeCrate(Vec3(0.0f, 0.0f, 1.2f));
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 15.0f));
    poacher.ai->hitChanceNear = 1.0f;
    // The chance falls linearly to zero at this range, so at 15 m it is about 1 - 15 / 1000000.
    // With the crouch factor below also at 1, the crate alone can stop a shot from landing.
    poacher.ai->shotRange = 1.0e6f;  // every shot he can land, lands
    poacher.ai->burstShots = 4;
    poacher.ai->crouchedTargetFactor = 1.0f;
    // Stops on the frame of the first shot, leaving three of the burst's four to be fired after
    // the player has ducked.
    ASSERT_TRUE(StepUntil(60 * 5, [&] { return poacher.ai->shotsFired == 1; }));
    EXPECT_EQ(poacher.ai->hitsDealt, 1);
    rig.player->SetCrouched(true);
    ASSERT_TRUE(StepUntil(60 * 2, [&] { return poacher.ai->shotsFired == 4; }));
    EXPECT_EQ(poacher.ai->hitsDealt, 1);
    // Exactly one shot's damage is missing, so the later three neither counted as hits nor hurt
    // him.
    EXPECT_FLOAT_EQ(rig.body->hitPoints, 100.0f - poacher.ai->shotDamage);
}

TEST_F(SoldierTest, BehindCoverTooTallToShootOverHeFiresFromItsEdge) {
    MissionRig rig = MakeRig();
    // 3.2 m wide and 2.2 m high: the half width is the 1.6 m he must step out past at the end, and
    // the height keeps him from firing over the top.
    GameObject& tent = MakeCrate(Vec3(0.0f, 0.0f, 20.0f), Vec3(3.2f, 2.2f, 3.6f));
    Poacher poacher = MakePoacher(Vec3(0.5f, 0.0f, 27.0f));
    Step();
    // The tent hides the player from him, so a shot has to alert him by its sound. It is aimed off
    // to the side so that it cannot hit him.
    AimAt(rig, Vec3(30.0f, 1.7f, 0.0f));
    ASSERT_TRUE(rig.player->Shoot());
    ASSERT_TRUE(StepUntil(60, [&] { return poacher.ai->IsAlerted(); }));
    EXPECT_EQ(poacher.ai->Cover(), &tent);
    ASSERT_TRUE(StepUntil(60 * 30, [&] { return poacher.ai->shotsFired > 0; }));
    // He shoots from beside the tent, not from behind it where the canvas hides the player.
    EXPECT_GT(std::abs(poacher.root->transform.Position().x), 1.6f);
    // The tent reaches from z = 18.2 to 21.8, so he must fire from alongside or behind it, not
    // after walking round towards the player.
    EXPECT_GT(poacher.root->transform.Position().z, 18.0f);
}

TEST_F(SoldierTest, HeNoticesByHearingAShotOrBeingHurtAndNotOtherwise) {
    struct Case {
        const char* name;
        float yaw;  // 0 faces away from the player
        int how;    // 0 nothing, 1 the player fires, 2 he is hit
        bool alerted;
    };
    const Case cases[] = {
        {"back turned, quiet", 0.0f, 0, false},
        {"back turned, hears a shot", 0.0f, 1, true},
        {"back turned, hurt", 0.0f, 2, true},
        {"facing the player", 180.0f, 0, true},
    };
    float x = -30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionRig rig = MakeRig(Vec3(x, 0.0f, 0.0f));
        Poacher poacher = MakePoacher(Vec3(x, 0.0f, 30.0f), c.yaw);
        // Each case gets a lane 20 m further along. The shot below therefore aims at a point 60 m
        // to the side of its own player.
        x += 20.0f;
        // With the 90 frames below this makes two seconds. At difficulty 1 a face at 30 m takes
        // 1.2 + 1.2 * 30 / 70 = 1.71 seconds to notice, so the last case has just enough time.
        Step(30);
        AimAt(rig, Vec3(x + 40.0f, 1.7f, 0.0f));  // away from everyone
        if (c.how == 1) {
            ASSERT_TRUE(rig.player->Shoot());
        }
        // No attacker is named, so the pain alone has to alert him.
        if (c.how == 2) poacher.receiver->ApplyDamage(5.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
        // Past the time a shot takes to place and a face at 30 m to register.
        Step(90);
        EXPECT_EQ(poacher.ai->IsAlerted(), c.alerted);
        runtime.Destroy(*rig.root);
        runtime.Destroy(*poacher.root);
        Step();
    }
}

TEST_F(SoldierTest, HitChanceFallsWithDistanceAgainstACrouchingOrMovingPlayerAndGrowsOverTheCampaign) {
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 10.0f));
    // The chance is the near value times (1 - distance / 150), times 0.5 against a crouching
    // player and 0.6 against a moving one. At difficulty 30 and 75 m with both: 0.4 * 0.5 * 0.5 *
    // 0.6 = 0.06. Difficulty 99 gives the same 0.4 as 30, so the growth has an upper limit.
    const struct {
        int difficulty;
        float distance;
        bool crouched, moving;
        float chance;
    } cases[] = {
        {1, 0.0f, false, false, 0.3f},  {1, 75.0f, false, false, 0.15f}, {1, 75.0f, true, false, 0.075f},
        {1, 75.0f, false, true, 0.09f}, {1, 150.0f, false, false, 0.0f}, {1, 400.0f, false, false, 0.0f},
        {30, 0.0f, false, false, 0.4f}, {30, 75.0f, true, true, 0.06f},  {99, 0.0f, false, false, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << " " << c.distance);
        rules.difficulty = c.difficulty;
        // At 400 m the straight line would give 0.3 * (1 - 400 / 150) = -0.5, so the result has to
        // be held at zero.
        EXPECT_FLOAT_EQ(poacher.ai->HitChance(c.distance, c.crouched, c.moving), c.chance);
    }
}

TEST_F(SoldierTest, HeNoticesAFarPlayerLaterAndAQuickerEyeComesWithTheCampaign) {
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 10.0f));
    // The time doubles over 70 m and halves by difficulty 30: at 35 m and difficulty 1 it is 1.2 *
    // (1 + 35 / 70) = 1.8 seconds.
    const struct {
        int difficulty;
        float distance;
        float seconds;
    } cases[] = {{1, 0.0f, 1.2f}, {1, 70.0f, 2.4f}, {1, 35.0f, 1.8f}, {30, 0.0f, 0.6f}, {30, 70.0f, 1.2f}};
    for (const auto& c : cases) {
        rules.difficulty = c.difficulty;
        EXPECT_FLOAT_EQ(poacher.ai->NoticeSeconds(c.distance), c.seconds)
            << c.difficulty << " " << c.distance;
    }
    // In the scene: a face at 35 m is not noticed at once, and is a moment later.
    MakeRig();
    // The loop above left the difficulty at 30, where he would notice in half the time.
    rules.difficulty = 1;
    Poacher watcher = MakePoacher(Vec3(6.0f, 0.0f, 35.0f));
    // 1.5 seconds, short of the 1.8 he needs at this distance. The 60 frames that follow take it
    // to 2.5.
    Step(90);
    EXPECT_FALSE(watcher.ai->IsAlerted());
    ASSERT_TRUE(StepUntil(60, [&] { return watcher.ai->IsAlerted(); }));
}

// A camp that sees the player all at once still shoots at him one or two at a time.
TEST_F(SoldierTest, OnlyOneAimsAtATimeInTheFirstChapterAndTwoFromTheSecond) {
    for (const int difficulty : {1, 11}) {
        SCOPED_TRACE(difficulty);
        rules.difficulty = difficulty;
        MissionRig rig = MakeRig(Vec3(difficulty * 10.0f, 0.0f, 0.0f));
        // Enough to outlast thirty seconds of fire from five men, so the fight never ends early.
        rig.body->maxHitPoints = rig.body->hitPoints = 1.0e6f;
        std::vector<Poacher> camp;
        for (int i = 0; i < 5; ++i)
            camp.push_back(MakePoacher(Vec3(difficulty * 10.0f - 8.0f + 4.0f * i, 0.0f, 20.0f)));
        int most = 0;
        int shots = 0;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            int aiming = 0;
            for (const Poacher& p : camp)
                aiming += p.ai->State() == SoldierState::Aim || p.ai->State() == SoldierState::Fire ? 1 : 0;
            // Keeps the highest number seen in any frame. Comparing it for equality means the
            // limit must be reached as well as kept.
            most = std::max(most, aiming);
        }
        for (const Poacher& p : camp) shots += p.ai->shotsFired;
        EXPECT_EQ(most, difficulty == 1 ? 1 : 2);
        // Shows that taking turns still lets the camp shoot, since a camp that hardly fired could
        // also keep the limit.
        EXPECT_GT(shots, 10);
        for (const Poacher& p : camp) runtime.Destroy(*p.root);
        runtime.Destroy(*rig.root);
        Step();
    }
}

// Standing inside a crate (a spot his feet reached through it), the crate's walls do
// not stop his own ray, but they hide him from the player: he may not shoot from there.
TEST_F(SoldierTest, HeSeesThePlayerOnlyWhereThePlayerCouldSeeHim) {
    MakeRig();
    MakeCrate(Vec3(0.0f, 0.0f, 20.0f), Vec3(2.0f, 2.5f, 2.0f));
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 20.0f));
    // With no cover to look for he has no reason to walk out of the crate, so the test stays about
    // sight alone.
    poacher.ai->coverSearchRadius = 0.0f;
    Step(60 * 10);
    EXPECT_FALSE(poacher.ai->IsAlerted());
    EXPECT_EQ(poacher.ai->shotsFired, 0);
}

TEST_F(SoldierTest, WithNoCoverHeFightsWhereHeStands) {
    MissionRig rig = MakeRig();
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 15.0f));
    ASSERT_TRUE(StepUntil(120, [&] { return poacher.ai->IsAlerted(); }));
    EXPECT_EQ(poacher.ai->Cover(), nullptr);
    ASSERT_TRUE(StepUntil(60 * 20, [&] { return rig.body->hitPoints < 100.0f; }));
    // He may turn and shoot, but his feet must not move by more than a centimetre.
    EXPECT_LT(glm::length(poacher.root->transform.Position() - Vec3(0.0f, 0.0f, 15.0f)), 0.01f);
}

TEST_F(SoldierTest, HeDiesOnceAndHisCorpseStaysSilent) {
    MissionRig rig = MakeRig();
    Poacher poacher = MakePoacher(Vec3(0.0f, 0.0f, 15.0f));
    Step(30);
    Explode(Vec3(0.0f, 0.5f, 15.0f), 4.0f, 500.0f, nullptr, true);
    EXPECT_TRUE(poacher.receiver->IsDead());
    // More damage from every side changes nothing.
    Explode(Vec3(0.0f, 0.5f, 15.0f), 4.0f, 500.0f, nullptr, true);
    // Aimed at chest height where he stood, so a shot joins the second blast as one more chance to
    // count the kill twice.
    AimAt(rig, Vec3(0.0f, 1.1f, 15.0f));
    Step(70);
    rig.player->Shoot();
    Step();
    EXPECT_EQ(rules.kills, 1);
    EXPECT_EQ(poacher.ai->State(), SoldierState::Dead);
    // Taken after his death, so he may have fired in the first half second, but any later change
    // means the corpse acted.
    const int shots = poacher.ai->shotsFired;
    const Vec3 where = poacher.root->transform.Position();
    Step(60 * 10);
    EXPECT_EQ(poacher.ai->shotsFired, shots);
    // All that the player has lost must be explained by the soldier's own counted hits.
    EXPECT_FLOAT_EQ(rig.body->hitPoints,
                    100.0f - static_cast<float>(poacher.ai->hitsDealt) * poacher.ai->shotDamage);
    ASSERT_NE(runtime.FindIncludingInactive("soldier"), nullptr);
    EXPECT_EQ(poacher.root->transform.Position(), where);
    EXPECT_TRUE(poacher.root->GetComponent<Animator>()->GetBool("Dead"));
    // Nothing of him stands up to stop a shot at whoever is behind him.
    RaycastHit hit;
    // The ray starts where the player stands, so his layer is masked out. It runs 40 m, well past
    // the body at 15 m.
    EXPECT_FALSE(runtime.Physics().Raycast(Ray{Vec3(0.0f, 1.2f, 0.0f), Vec3(0, 0, 1)}, hit, 40.0f,
                                           ~(1u << Weapon::kPlayerLayer)));
}

TEST_F(SoldierTest, TheSameSeedPlaysTheSameFight) {
    // Each call makes a new runtime and seeds its random numbers before anything is built, so no
    // draws carry over from one fight to the next.
    auto fight = [](std::uint32_t seed) {
        Runtime local{RuntimeOptions{}};
        local.Random().Seed(seed);
        auto installed = std::make_shared<MissionRules>();
        installed->stats[1] = Stats(25.0f, 30, 0.1f);
        local.Context().Install<KitRules>(installed);
        PlayerBody* body = nullptr;
        local.Instantiate([&](GameObject& root) {
            root.layer = Weapon::kPlayerLayer;
            root.AddComponent<CapsuleCollider>().center = Vec3(0.0f, 0.9f, 0.0f);
            body = &root.AddComponent<PlayerBody>();
            // Far more than he can lose in twenty seconds, so both fights run their full length.
            body->maxHitPoints = body->hitPoints = 10000.0f;
        });
        SoldierAi* ai = nullptr;
        local.Instantiate([&](GameObject& root) {
            root.transform.SetPosition(Vec3(0.0f, 0.0f, 40.0f));
            root.transform.SetRotation(EulerDegrees(Vec3(0.0f, 180.0f, 0.0f)));
            root.AddComponent<DamageReceiver>();
            ai = &root.AddComponent<SoldierAi>();
        });
        test::StepFrames(local, 60 * 20);
        return std::vector<float>{static_cast<float>(ai->shotsFired), static_cast<float>(ai->hitsDealt),
                                  body->hitPoints};
    };
    const std::vector<float> first = fight(7);
    // Without this, two fights in which nobody fired would compare equal and prove nothing.
    EXPECT_GT(first[0], 5.0f);
    // The floats must match exactly, not nearly, so one random draw more or fewer during the fight
    // can fail this.
    EXPECT_EQ(fight(7), first);
}

}  // namespace
}  // namespace ws::kit::testing
