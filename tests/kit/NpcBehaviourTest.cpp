/*
 * Puts animals near a player and checks what sets each temper off: closeness for a predator, a
 * shot nearby for a grazer, a wound for a defender. The tests give that cause, step the frames and
 * watch the animal's state, its place and the deaths told to `rules`. The last test leaves the
 * tempers aside and follows a WaveManager from its inactive level through the spawners of two
 * waves.
 */
#include "KitFixture.h"
#include "engine/Resources.h"
#include "kit/NpcSpawner.h"
#include "kit/WaveManager.h"

namespace ws::kit::testing {
namespace {

using NpcBehaviourTest = KitTest;

TEST_F(NpcBehaviourTest, PredatorChargesAndKillsThePlayerOnce) {
    Player player = MakePlayer();
    Npc lion = MakeNpc(150.0f, Vec3(0, 0, 20), NpcTemper::Predator);
    lion.ai->attackDamage = 30.0f;
    ASSERT_TRUE(StepUntil(60 * 20, [&] { return rules.playerDeaths == 1; }));
    EXPECT_TRUE(player.playerBody->IsDead());
    EXPECT_LT(glm::length(lion.root->transform.Position() - player.body->transform.Position()),
              lion.ai->attackReach + 0.5f);
    // The death is told once, however long the lion stays.
    const int attacks = lion.ai->attacksDealt;
    Step(180);
    EXPECT_EQ(rules.playerDeaths, 1);
    EXPECT_EQ(lion.ai->attacksDealt, attacks);
    EXPECT_FLOAT_EQ(lion.root->transform.Position().y, 0.0f);
}

// From 120 m the lion is too far off to charge at first. It gets up to four minutes to come
// closer, and when the charge starts it must be within its awareness, give or take a frame's
// movement.
TEST_F(NpcBehaviourTest, PredatorOutOfReachStalksCloserBeforeItCharges) {
    Player player = MakePlayer();
    Npc lion = MakeNpc(150.0f, Vec3(0, 0, 120), NpcTemper::Predator);
    Step(120);
    EXPECT_NE(lion.ai->State(), NpcState::Charge);
    EXPECT_EQ(rules.playerDeaths, 0);
    ASSERT_TRUE(StepUntil(60 * 240, [&] { return lion.ai->State() == NpcState::Charge; }));
    EXPECT_LE(glm::length(lion.root->transform.Position() - player.body->transform.Position()),
              lion.ai->EffectiveAwareness() + 0.1f);
}

TEST_F(NpcBehaviourTest, GrazerFleesFromAShotNearby) {
    Player player = MakePlayer();
    Npc deer = MakeNpc(100.0f, Vec3(0, 0, 20));
    Step();
    // A static call that names no animal: the deer, 2 m from the shot, has to notice it by itself.
    NpcAi::ShotNear(Vec3(0, 0, 18), Vec3(0.0f));
    const float before = glm::length(deer.root->transform.Position());
    // First it stands, head up, towards the sound; then it runs.
    Step(20);
    EXPECT_EQ(deer.ai->State(), NpcState::HeadsUp);
    EXPECT_NEAR(glm::length(deer.root->transform.Position()), before, 0.05f);
    Step(60);
    EXPECT_EQ(deer.ai->State(), NpcState::Flee);
    // Over 4 m gained in the 60 frames since the last check, so it is truly running and not just
    // in the fleeing state.
    EXPECT_GT(glm::length(deer.root->transform.Position()), before + 4.0f);
    EXPECT_FALSE(player.playerBody->IsDead());
}

// A deer that bolts stops before the fog would hide it, so the hunter can follow it.
TEST_F(NpcBehaviourTest, AFleeingAnimalStopsShortOfTheFog) {
    RenderSettings().fogEndDistance = 100.0f;  // the fog hides beyond 80
    MakePlayer();
    Npc deer = MakeNpc(100.0f, Vec3(0, 0, 40));
    // Far longer than the 20 s allowed below, so running out of time cannot be what ends the
    // flight.
    deer.ai->fleeSeconds = 60.0f;
    Step();
    NpcAi::ShotNear(Vec3(0, 0, 40), Vec3(0.0f));
    ASSERT_TRUE(StepUntil(60 * 2, [&] { return deer.ai->State() == NpcState::Flee; }));
    ASSERT_TRUE(StepUntil(60 * 20, [&] { return deer.ai->State() != NpcState::Flee; }));
    const float stopped = glm::length(deer.root->transform.Position());
    EXPECT_GT(stopped, 55.0f);
    EXPECT_LT(stopped, 62.0f);
    Step(60 * 30);
    EXPECT_LT(glm::length(deer.root->transform.Position()), 75.0f) << "and it wanders no further off";
}

// Standing 15 m away does not provoke it. The wound does so at once: the state is checked with no
// frame stepped in between.
TEST_F(NpcBehaviourTest, DefenderChargesOnlyOnceHurt) {
    MakePlayer();
    Npc rhino = MakeNpc(300.0f, Vec3(0, 0, 15), NpcTemper::Defender);
    Step(30);
    EXPECT_NE(rhino.ai->State(), NpcState::Charge);
    rhino.receiver->ApplyDamage(10.0f, Vec3(0, 0, 1), Vec3(0, 1, 0), nullptr, true, false);
    EXPECT_EQ(rhino.ai->State(), NpcState::Charge);
}

TEST_F(NpcBehaviourTest, WavesComeOneAfterAnotherAndCountTheirSpawners) {
    runtime.Context().RegisterTemplate("KitTest/npc", [](GameObject& root) {
        auto& receiver = root.AddComponent<DamageReceiver>();
        // Few enough points that the hit of 50 below kills outright.
        receiver.hitPoints = 10.0f;
        root.AddComponent<NpcAi>();
    });
    WaveManager* manager = nullptr;
    GameObject* level = nullptr;
    Build([&](GameObject& root) {
        level = &root;
        manager = &root.AddComponent<WaveManager>();
        manager->waveDelay = 0.5f;
        for (int wave = 0; wave < 2; ++wave) {
            GameObject& group = runtime.CreateObject("Wave" + std::to_string(wave), &root);
            // Two spawners in the first wave and three in the second, which makes the five counted
            // below.
            for (int i = 0; i < 2 + wave; ++i) {
                auto& spawner = runtime.CreateObject("Spawner", &group).AddComponent<NpcSpawner>();
                spawner.templatePath = "KitTest/npc";
                spawner.npcType = wave == 0 ? "deer" : "lion";
            }
            manager->AddWave(group);
        }
        // Kept inactive so that the waves can be counted and named before anything spawns.
        root.SetActive(false);
    });
    EXPECT_EQ(manager->SpawnerCount(), 5);
    EXPECT_EQ(manager->Waves()[1].NpcTypes(), (std::vector<std::string>{"lion", "lion", "lion"}));
    EXPECT_TRUE(runtime.FindComponents<DamageReceiver>().empty());

    level->SetActive(true);
    Step(2);
    ASSERT_EQ(runtime.FindComponents<DamageReceiver>().size(), 2u);
    for (DamageReceiver* receiver : runtime.FindComponents<DamageReceiver>()) PlayerHit(*receiver, 50.0f);
    // 10 frames are 0.17 s, short of the 0.5 s wave delay. The 40 that follow bring it to 0.83 s,
    // by which time the second wave must be out.
    Step(10);
    EXPECT_EQ(manager->CurrentWave(), 0);
    Step(40);
    EXPECT_EQ(manager->CurrentWave(), 1);
    // Counts the living, because the dead of the first wave may still be among the receivers
    // found.
    int alive = 0;
    for (DamageReceiver* receiver : runtime.FindComponents<DamageReceiver>())
        alive += receiver->IsAlive() ? 1 : 0;
    EXPECT_EQ(alive, 3);
    // Spawners already used still count, so the total stays at five.
    EXPECT_EQ(manager->SpawnerCount(), 5);
}

}  // namespace
}  // namespace ws::kit::testing
