/*
 * Hits an animal's body parts directly and checks what reaches its main damage receiver. A part
 * scales player damage, passes other damage on unchanged, plays a head shot sound under narrow
 * conditions, and drops the hit with a log line when its receiver reference is empty. The last
 * test checks that touching a dead animal's part makes physics ignore that pair of colliders,
 * while a living animal's part still collides.
 */
#include "WorldFixture.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "game/world/Run_LocationDamage.h"
#include "kit/NpcAi.h"

namespace ws::game::testing {
namespace {

using Run_LocationDamageTest = WorldTest;

// Both lookups are dereferenced unchecked, so the name must be that of a child which carries the
// component.
Run_LocationDamage& Part(GameObject& animal, const char* name) {
    return *animal.FindChild(name)->GetComponent<Run_LocationDamage>();
}

TEST_F(Run_LocationDamageTest, HeadShotSoundOnlyForACloseKillingNonExplosiveHit) {
    struct Case {
        const char* name;
        float distance;
        bool explosion;
        float damage;
        bool plays;
    };
    // The first case meets every condition and each other case breaks one of them. 14.9 against
    // 15.0 shows that the distance limit is exclusive.
    for (const Case& c :
         {Case{"14.9 units", 14.9f, false, 1e4f, true}, Case{"15 units", 15.0f, false, 1e4f, false},
          Case{"explosion", 14.9f, true, 1e4f, false}, Case{"not killing", 14.9f, false, 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 0), nullptr, true);
        Step();
        // Empties the sound queue, so sounds from spawning or from the previous case are not
        // counted.
        SoundsNamed("");
        Run_LocationDamage& head = Part(deer, "Head");
        // The deer stands at the origin, so the z of the third argument is the distance under
        // test.
        head.ApplyDamage(c.damage, Vec3(0, 0, -1), Vec3(0, 0, c.distance), nullptr, true, c.explosion);
        EXPECT_EQ(SoundsNamed("headshot"), c.plays ? 1 : 0);
        EXPECT_EQ(head.HeadShotPlayed(), c.plays);
        // The old deer is removed and a frame is run before the next case spawns another at the
        // same place.
        runtime.Destroy(deer);
        Step();
    }
}

TEST_F(Run_LocationDamageTest, PlayerHitsAreScaledAndOthersAreNot) {
    GameObject& lion = Animal(Species::Lion, Vec3(0, 0, 30), nullptr, true);
    Step();
    auto* receiver = lion.GetComponent<kit::DamageReceiver>();
    const float start = receiver->hitPoints;
    Part(lion, "Head").ApplyDamage(10.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(receiver->hitPoints, start - 20.0f);  // a head hit counts twice
    // The fifth argument is false here, so the 10 points arrive unscaled: 20 from the head and 10
    // from the legs make 30 in all.
    Part(lion, "Legs").ApplyDamage(10.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, false, false);
    EXPECT_FLOAT_EQ(receiver->hitPoints, start - 30.0f);
}

TEST_F(Run_LocationDamageTest, PartWithoutReceiverLogsAndIgnoresTheHit) {
    GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 10), nullptr, true);
    Run_LocationDamage& body = Part(deer, "Body");
    // The damage would kill if it arrived, so a living animal and a counter of 0 prove that the
    // hit stopped at the part.
    body.CharacterDamageComponent.Reset();
    LogCapture log;
    body.ApplyDamage(1e4f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(
        log.Count("<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI "
                  "script component, please set reference in inspector."),
        1);
    EXPECT_EQ(Killed(), 0);
    EXPECT_TRUE(deer.GetComponent<kit::DamageReceiver>()->IsAlive());
}

TEST_F(Run_LocationDamageTest, ContactWithADeadAnimalsPartIsIgnoredFromThenOn) {
    GameObject& alive = Animal(Species::Deer, Vec3(0, 0, 10), nullptr, true);
    GameObject& dead = Animal(Species::Zebra, Vec3(0, 0, 11), nullptr, true);
    GameObject& living = Animal(Species::Boar, Vec3(0, 0, 12), nullptr, true);
    Step();
    // The zebra must be dead before the contact is reported, because the part decides by the other
    // animal's state at that moment.
    dead.GetComponent<kit::DamageReceiver>()->ApplyDamage(1e4f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true,
                                                          false);
    Run_LocationDamage& part = Part(alive, "Body");
    Collider& own = *alive.FindChild("Body")->GetComponent<Collider>();
    Collider& corpse = *dead.FindChild("Body")->GetComponent<Collider>();
    Collider& other = *living.FindChild("Body")->GetComponent<Collider>();
    Collision withCorpse;
    withCorpse.collider = &corpse;
    // Both contacts go to the same part, so the difference in the results below comes from the
    // animal touched.
    part.OnCollisionEnter(withCorpse);
    Collision withLiving;
    withLiving.collider = &other;
    part.OnCollisionEnter(withLiving);
    EXPECT_TRUE(runtime.Physics().IsIgnored(own, corpse));
    EXPECT_FALSE(runtime.Physics().IsIgnored(own, other));
}

}  // namespace
}  // namespace ws::game::testing
