/*
 * Checks the two ways a running animal dies: the T key, which plays the death without touching its
 * damage receiver, and a killing shot, which goes through the receiver's death event and raises
 * the kill counter. Both mark the animal dead and detach it from its herd. The remaining tests
 * cover a collision, which leaves the animal running, and the method that fills in its component
 * references.
 */
#include "WorldFixture.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "game/world/RunAnimal.h"

namespace ws::game::testing {
namespace {

using RunAnimalTest = WorldTest;

TEST_F(RunAnimalTest, TKillsThePresentationOfEveryRunningAnimalWithoutCounting) {
    GameObject& herd = Group("Level1Animals", Vec3(0, 0, 40));
    std::vector<GameObject*> animals;
    // The three deer stand at x = -4, 0 and 4, turned by 180 degrees, so their own -Z is the
    // world's +Z.
    for (int i = 0; i < 3; ++i)
        animals.push_back(&Animal(Species::Deer, Vec3(-4.0f + 4.0f * i, 0, 40), &herd, true, 180.0f));
    Step();
    // The count is not used; the call empties the sound queue so that the three death sounds
    // counted below come after the key press.
    SoundsNamed("");
    runtime.Input().FeedKeyDown("T");
    Step();
    for (GameObject* animal : animals) {
        auto* run = animal->GetComponent<RunAnimal>();
        EXPECT_TRUE(run->isDead);
        EXPECT_EQ(animal->Parent(), nullptr);
        EXPECT_TRUE(animal->GetComponent<Animator>()->GetBool("Dead"));
        // The receiver still reports the animal alive although isDead is set: the key bypasses
        // damage, which is why the kill counter stays at 0.
        EXPECT_TRUE(animal->GetComponent<kit::DamageReceiver>()->IsAlive());
    }
    EXPECT_EQ(SoundsNamed("deer_die"), 3);
    EXPECT_EQ(Killed(), 0);

    // Detached: the herd moves on without them, and they slide back along their own -Z (here +Z).
    const Vec3 before = animals[0]->transform.Position();
    herd.transform.SetPosition(Vec3(0, 0, 10));
    Step(30);
    const Vec3 after = animals[0]->transform.Position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    // 20 units a second for 30 frames at 60 a second is 10 units. Had the deer stayed a child, the
    // herd's move from z = 40 to z = 10 would have carried it 30 units the other way.
    EXPECT_NEAR(after.z - before.z, 20.0f * 30.0f / 60.0f, 0.05f);
    EXPECT_EQ(Killed(), 0);
}

TEST_F(RunAnimalTest, KillingShotRunsDieThroughTheDeathEventAndCountsOnce) {
    GameObject& herd = Group("Herd", Vec3(0, 0, 30));
    GameObject& zebra = Animal(Species::Zebra, Vec3(0, 0, 30), &herd, true);
    Step();
    auto* receiver = zebra.GetComponent<kit::DamageReceiver>();
    receiver->ApplyDamage(1e4f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    // The repeated hit lands on an animal that is already dead; the counter and the death sound
    // must both stay at one.
    receiver->ApplyDamage(1e4f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    EXPECT_EQ(Killed(), 1);
    EXPECT_TRUE(zebra.GetComponent<RunAnimal>()->isDead);
    EXPECT_EQ(zebra.Parent(), nullptr);
    EXPECT_EQ(SoundsNamed("zebra_die"), 1);
}

TEST_F(RunAnimalTest, CollisionIsOnlyLogged) {
    GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 10), nullptr, true);
    GameObject& rock = Group("Rock");
    LogCapture log;
    Collision contact;
    contact.gameObject = &rock;
    // The handler is called directly with a contact that has just its gameObject set, so the test
    // needs no physics step.
    deer.GetComponent<RunAnimal>()->OnCollisionEnter(contact);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "Run Animal Collided with: Rock"));
    EXPECT_FALSE(deer.GetComponent<RunAnimal>()->isDead);
}

TEST_F(RunAnimalTest, AssignAnimatorTakesTheOwnComponentsAndSpeed) {
    GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 10), nullptr, true);
    auto* run = deer.GetComponent<RunAnimal>();
    // The references and the speed are cleared first, so the values checked afterwards must have
    // come from AssignAnimator.
    run->RunAnimalAnimator.Reset();
    run->audioSource.Reset();
    run->backSpeed = 0.0f;
    run->AssignAnimator();
    EXPECT_EQ(run->RunAnimalAnimator.TryGet(), deer.GetComponent<Animator>());
    EXPECT_EQ(run->audioSource.TryGet(), deer.GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(run->backSpeed, 20.0f);
}

}  // namespace
}  // namespace ws::game::testing
