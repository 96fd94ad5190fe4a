/*
 * Checks how damage becomes a kill: points are subtracted, a killing hit is counted once, and the
 * shutdown steps run in a fixed order around the death event. Further hits on a corpse change
 * nothing, whether they come directly, through a body part or from a blast. The other tests cover
 * the toughness added on activation and the scaling done by body parts before the receiver sees
 * the damage.
 */
#include "KitFixture.h"
#include "engine/Time.h"
#include "kit/Explosion.h"

namespace ws::kit::testing {
namespace {

using DamageReceiverTest = KitTest;

TEST_F(DamageReceiverTest, KillingHitCountsOnceAndRunsTheDeathInOrder) {
    Npc npc = MakeNpc(100.0f, Vec3(0, 0, 10));
    npc.voice->clip = "call";
    npc.voice->Play();
    int deaths = 0;
    bool countedBeforeDeathEvent = false;
    npc.receiver->onDeath.AddListener([&] {
        ++deaths;
        // Evaluated inside the listener, because afterwards the order could no longer be told: the
        // kill must be counted, the body part untagged and the time scale back at 1 before the
        // event fires.
        countedBeforeDeathEvent =
            Killed() == 1 && npc.partObject->tag == kUntaggedTag && Time::TimeScale() == 1.0f;
    });
    // Starts in extreme slow motion, so a time scale of 1 in the listener proves that the death
    // restored it.
    Time::SetTimeScale(0.0001f);

    // 100 - 60 = 40, so the first hit must not count as a kill.
    PlayerHit(*npc.receiver, 60.0f);
    EXPECT_EQ(Killed(), 0);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 40.0f);
    EXPECT_GE(npc.ai->attackTime, 0.0f);

    // 40 - 60 would be -20; the remaining points are expected to stop at 0.
    PlayerHit(*npc.receiver, 60.0f);
    EXPECT_EQ(Killed(), 1);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(countedBeforeDeathEvent);
    EXPECT_FALSE(npc.voice->IsPlaying());
    EXPECT_FALSE(npc.ai->IsEnabled());
    EXPECT_TRUE(npc.root->GetComponent<Animator>()->GetBool("Dead"));

    // A second bullet into the corpse changes nothing.
    PlayerHit(*npc.receiver, 60.0f);
    // The same corpse is hit by way of its body part too, since that route must be closed as well.
    npc.part->ApplyDamage(500.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(Killed(), 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DamageReceiverTest, ExplosionKillingThreeRaisesTheCounterByThreeInOneFrame) {
    MakeNpc(50.0f, Vec3(-2, 0, 10));
    MakeNpc(50.0f, Vec3(0, 0, 10));
    MakeNpc(50.0f, Vec3(2, 0, 10));
    const Npc far = MakeNpc(50.0f, Vec3(0, 0, 60));
    // Starting from 4 makes the result 4 + 3 = 7, which tells adding apart from setting the
    // counter.
    rules.kills = 4;
    Step();
    // The blast centre is level with the colliders, and the outer two are 2 units away, inside the
    // radius of 5. The fourth NPC is 50 units off.
    EXPECT_EQ(Explode(Vec3(0, 1, 10), 5.0f, 100.0f, nullptr, true), 3);
    EXPECT_EQ(Killed(), 7);
    EXPECT_TRUE(far.receiver->IsAlive());
    // The same blast again finds only corpses.
    EXPECT_EQ(Explode(Vec3(0, 1, 10), 5.0f, 100.0f, nullptr, true), 0);
    EXPECT_EQ(Killed(), 7);
}

TEST_F(DamageReceiverTest, EveryActivationAddsTheRulesToughness) {
    // Must be set before the NPC is built, because the bonus is read when the receiver wakes.
    rules.toughness = 40.0f;
    Npc npc = MakeNpc(100.0f, Vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 140.0f);
    npc.root->SetActive(false);
    // The bonus adds to the current points and does not start again from 100: 100 + 40 = 140, then
    // 140 + 40 = 180, and initialHitPoints follows.
    npc.root->SetActive(true);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 180.0f);
    EXPECT_FLOAT_EQ(npc.receiver->initialHitPoints, 180.0f);
}

TEST_F(DamageReceiverTest, BodyPartScalesOnlyPlayerHits) {
    struct Case {
        bool isPlayer;
        float expectedLeft;
    };
    // With a multiplier of 2.5 a player's 20 becomes 50 and leaves 50; anyone else's 20 stays 20
    // and leaves 80.
    for (const Case& c : {Case{true, 100.0f - 2.5f * 20.0f}, Case{false, 80.0f}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "other");
        Npc npc = MakeNpc(100.0f, Vec3(0, 0, 10), NpcTemper::Grazer, 2.5f);
        npc.part->ApplyDamage(20.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, c.isPlayer, false);
        EXPECT_FLOAT_EQ(npc.receiver->hitPoints, c.expectedLeft);
    }
}

TEST_F(DamageReceiverTest, BodyPartWithoutReceiverIgnoresHits) {
    Npc npc = MakeNpc(100.0f, Vec3(0, 0, 10));
    // With the reference gone the part has nowhere to send the damage, so even 1000 points must
    // leave the receiver at 100.
    npc.part->receiver.Reset();
    npc.part->ApplyDamage(1000.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 100.0f);
    EXPECT_EQ(Killed(), 0);
}

}  // namespace
}  // namespace ws::kit::testing
