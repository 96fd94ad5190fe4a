// What the hunting level tells the player while he hunts: hits, kills, the reload,
// wounds and what killed him.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

// Helpers for tests that fight in the level: arming it, finding an animal, standing it still and
// taking aim at it.
class HuntingFeedback : public HuntingPlay {
  protected:
    // A failed ASSERT in here ends this helper and not the test that called it, so the test body
    // goes on after a level that did not arm.
    void ArmLevel(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    }
    // Gives null while no animal of that temper has spawned, so the callers poll it inside
    // RunUntil.
    kit::NpcAi* FirstNpc(kit::NpcTemper temper) const {
        for (kit::NpcAi* ai : runtime.FindComponents<kit::NpcAi>())
            if (ai->temper == temper) return ai;
        return nullptr;
    }
    kit::Weapon& Weapon() const { return *runtime.FindComponents<kit::Weapon>().front(); }
    // Stands the animal still in front of the player and points the sights at its body.
    void AimAt(kit::NpcAi& animal, float distance) {
        const Transform& player = kit::PlayerBody::instance->transform();
        animal.transform().SetPosition(player.Position() + player.Forward() * distance);
        // Only the AI component is switched off: the animal stops walking out of the sights, while
        // its damage receiver still takes the hit.
        animal.SetEnabled(false);
        // The collider with the largest bounding radius is taken as the body; on a tie the first
        // one found stays.
        const Collider* body = nullptr;
        for (Collider* c : animal.gameObject().GetComponentsInChildren<Collider>())
            if (!body || c->BoundsRadius() > body->BoundsRadius()) body = c;
        ASSERT_NE(body, nullptr);
        kit::MouseLook& look = *kit::PlayerController::instance->look;
        // The angles come after the animal has been moved, because they depend on where its body
        // is now.
        const Vec2 angles = look.AnglesTowards(body->BoundsCenter());
        look.SetAngles(angles.x, angles.y);
    }
};

TEST_F(HuntingFeedback, AHitFlashesTheMarkerAndTheKillShowsTheCountersNewValue) {
    ArmLevel(2);
    kit::NpcAi* deer = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (deer = FirstNpc(kit::NpcTemper::Grazer)) != nullptr; }));
    auto* receiver = deer->GetComponent<kit::DamageReceiver>();
    AimAt(*deer, 15.0f);
    runtime.Step(kFrame);
    ASSERT_TRUE(Weapon().Fire());
    ASSERT_TRUE(Weapon().lastShotHit);
    runtime.Step(kFrame);
    EXPECT_TRUE(Shown("HitMarker"));
    Run(0.4);
    EXPECT_FALSE(Shown("HitMarker"));

    // Fires as often as the weapon allows until the deer is dead. The deer has to survive the
    // first shot: if that one killed it, this loop would end at once and the marker, checked as
    // gone just above, would not be up again below.
    ASSERT_TRUE(RunUntil(2.0, [&] {
        if (receiver->IsAlive() && Weapon().CanFire()) Weapon().Fire();
        return !receiver->IsAlive();
    }));
    runtime.Step(kFrame);
    EXPECT_TRUE(Shown("HitMarker"));
    ASSERT_TRUE(Shown("KillNotice"));
    EXPECT_EQ(TextNamed("KillNotice").text, "KILL  1 / " + std::to_string(control().totalEnemies));
    Run(2.0);
    EXPECT_FALSE(Shown("KillNotice"));
}

TEST_F(HuntingFeedback, TheReloadShowsUntilTheMagazineIsFullAgain) {
    ArmLevel(2);
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("MagazineText").text, "/ 5");
    EXPECT_EQ(TextNamed("ReloadingText").text, "");
    // Nothing here asks for a reload. Emptying the five rounds has to start it, which is why the
    // counter reads 0 while the word is up.
    ASSERT_TRUE(RunUntil(4.0, [&] {
        if (Weapon().CanFire()) Weapon().Fire();
        return Weapon().IsReloading();
    }));
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("ReloadingText").text, "RELOADING");
    EXPECT_EQ(TextNamed("BulletsLeftText").text, "0");
    ASSERT_TRUE(RunUntil(2.0, [&] { return !Weapon().IsReloading(); }));
    runtime.Step(kFrame);
    EXPECT_EQ(TextNamed("ReloadingText").text, "");
    EXPECT_EQ(TextNamed("BulletsLeftText").text, "5");
}

TEST_F(HuntingFeedback, ALionsBitesRedTheEdgeAndItsKillIsNamedUntilAndOnTheLosePanel) {
    // The first savanna level with a predator: lions live there.
    ArmLevel(11);
    kit::NpcAi* lion = nullptr;
    ASSERT_TRUE(RunUntil(3.0, [&] { return (lion = FirstNpc(kit::NpcTemper::Predator)) != nullptr; }));
    ASSERT_EQ(lion->GetComponent<kit::DamageReceiver>()->npcType, "lion");
    const Transform& player = kit::PlayerBody::instance->transform();
    // Twelve units ahead is near enough for the lion to attack a player who stands still.
    lion->transform().SetPosition(player.Position() + player.Forward() * 12.0f);
    // The first bite has to redden the edge without killing, so the two checks below see a wounded
    // player and no cause of death yet.
    ASSERT_TRUE(RunUntil(10.0, [&] { return Shown("DamageEdge"); }));
    EXPECT_FALSE(kit::PlayerBody::instance->IsDead());
    EXPECT_FALSE(Shown("DeathNotice"));

    // "PlayerKill" turning 1 is the mark of the player's death; the notice is looked for one frame
    // later.
    ASSERT_TRUE(RunUntil(30.0, [&] { return store().GetInt("PlayerKill", 0) == 1; }));
    runtime.Step(kFrame);
    // Instead of a dark screen, the cause at once, then on the lose panel.
    ASSERT_TRUE(Shown("DeathNotice"));
    EXPECT_EQ(TextNamed("DeathCauseText").text, "Killed by a lion");
    ASSERT_TRUE(RunUntil(6.0, [&] { return Shown("losePanel"); }));
    EXPECT_FALSE(Shown("DeathNotice"));
    EXPECT_EQ(TextNamed("LoseCauseText").text, "Killed by a lion");
    // Skipping plays an advertisement, and the button says so before it is pressed.
    const auto labels = runtime.Find("SkipLevelButton")->GetComponentsInChildren<Text>();
    // Exactly one label is required, since the text is read from the first entry.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "SKIP LEVEL (AD)");
}

TEST_F(HuntingFeedback, ALevelLostToTheClockSaysSo) {
    StartLevel(2, 1);
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    // The failure is called directly instead of letting the clock run out. No frame is stepped
    // afterwards, so the cause must be written during the call itself.
    control().LevelFailed();
    EXPECT_EQ(TextNamed("LoseCauseText").text, "Out of time");
}

}  // namespace
}  // namespace ws::play
