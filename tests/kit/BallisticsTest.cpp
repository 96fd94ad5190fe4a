// A bullet's flight when the rules ask for one: the tables a marksman learns (drop,
// time to arrive, wind drift), and the weapon that fires through them; without a
// wind every shot is instant and straight.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kit/Ballistics.h"

namespace ws::kit::testing {
namespace {

TEST(BallisticsTableTest, TheBulletDropsOnlyPastTheZeroRange) {
    const Ballistics path(800.0f, Vec3(0.0f));
    struct Case {
        float distance, drop;
    };
    const Case cases[] = {
        {0.0f, 0.0f},         {50.0f, 0.0f},        {100.0f, 0.0f},
        {200.0f, 0.1532813f}, {300.0f, 0.4598438f}, {500.0f, 1.5328125f},
    };
    for (const Case& c : cases) EXPECT_NEAR(path.Drop(c.distance), c.drop, 1e-5f) << c.distance;
    // A slower bullet falls further.
    EXPECT_NEAR(Ballistics(400.0f, Vec3(0.0f)).Drop(300.0f), 1.839375f, 1e-5f);
}

TEST(BallisticsTableTest, TheBulletTakesTimeToArrivePastTheZeroRange) {
    struct Case {
        float speed, distance, seconds;
    };
    const Case cases[] = {
        {800.0f, 80.0f, 0.0f},  {800.0f, 100.0f, 0.0f}, {800.0f, 300.0f, 0.25f}, {800.0f, 500.0f, 0.5f},
        {600.0f, 400.0f, 0.5f}, {5.0f, 200.0f, 1.0f},  // held to the slowest speed, 100 m/s
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ballistics(c.speed, Vec3(0.0f)).Arrival(c.distance), c.seconds, 1e-6f)
            << c.speed << " " << c.distance;
}

TEST(BallisticsTableTest, OnlyTheCrosswindPushesTheBullet) {
    const Vec3 ahead(0.0f, 0.0f, 1.0f);
    struct Case {
        const char* what;
        Vec3 wind;
        float distance;
        Vec3 drift;
    };
    const Case cases[] = {
        {"4 m/s from the left at 300 m", Vec3(4, 0, 0), 300.0f, Vec3(0.2f, 0, 0)},
        {"the same at 500 m", Vec3(4, 0, 0), 500.0f, Vec3(0.4f, 0, 0)},
        {"within the zero range", Vec3(4, 0, 0), 90.0f, Vec3(0.0f)},
        {"a headwind", Vec3(0, 0, -5), 300.0f, Vec3(0.0f)},
        {"a quartering wind: its part across", Vec3(-3, 0, 3), 300.0f, Vec3(-0.15f, 0, 0)},
        {"the wind's height is ignored", Vec3(0, 9, 0), 300.0f, Vec3(0.0f)},
    };
    for (const Case& c : cases) {
        const Vec3 drift = Ballistics(800.0f, c.wind).Drift(c.distance, ahead);
        EXPECT_NEAR(drift.x, c.drift.x, 1e-5f) << c.what;
        EXPECT_NEAR(drift.y, c.drift.y, 1e-5f) << c.what;
        EXPECT_NEAR(drift.z, c.drift.z, 1e-5f) << c.what;
    }
}

class MarksmanShotTest : public KitTest {
  protected:
    // A deer-sized body 300 m down the range, at the eye's height.
    MarksmanShotTest() : npc(MakeNpc(1e6f, Vec3(0, 0, 300))) {}
    Player Ready() {
        Player player = MakePlayer();
        Step();
        player.weapon->stats.range = 400.0f;
        player.weapon->stats.muzzleSpeed = 800.0f;
        return player;
    }
    int FramesUntilLanded(int most) {
        int frames = 0;
        while (rules.landed.empty() && frames < most) {
            Step();
            ++frames;
        }
        return frames;
    }
    Npc npc;
};

TEST_F(MarksmanShotTest, WithoutAWindTheShotStrikesAtOnceWhereTheReticlePoints) {
    Player player = Ready();
    ASSERT_TRUE(player.weapon->Fire());
    ASSERT_EQ(rules.landed.size(), 1u);
    EXPECT_EQ(rules.landed[0].target, npc.receiver);
    EXPECT_NEAR(rules.landed[0].point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(rules.landed[0].point.z, 299.4f, 0.01f);
    EXPECT_EQ(player.weapon->BulletsInFlight(), 0);
}

TEST_F(MarksmanShotTest, AtThreeHundredMetresTheBulletArrivesAQuarterSecondLaterAndLow) {
    rules.wind = Vec3(0.0f);
    Player player = Ready();
    player.weapon->stats.damage = 60.0f;
    ASSERT_TRUE(player.weapon->Fire());
    // Another gun brought to hand meanwhile: the bullet strikes as the one that fired it.
    player.weapon->stats.damage = 500.0f;
    EXPECT_TRUE(rules.landed.empty());
    EXPECT_EQ(player.weapon->BulletsInFlight(), 1);
    // 200 m past the zero at 800 m/s, 13.3 m a frame: the fifteenth frame reaches the body.
    EXPECT_EQ(FramesUntilLanded(60), 15);
    ASSERT_EQ(rules.landed.size(), 1u);
    EXPECT_EQ(rules.landed[0].target, npc.receiver);
    // The body's front at 46 cm below the line of sight.
    EXPECT_NEAR(rules.landed[0].point.y, 1.0f - 0.457f, 0.01f);
    EXPECT_EQ(player.weapon->fleshHits, 1);
    EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 1e6f - 60.0f);
    EXPECT_EQ(player.weapon->BulletsInFlight(), 0);
}

TEST_F(MarksmanShotTest, TheWindCarriesTheBulletAsideAndAStrongOneOffTheBody) {
    rules.wind = Vec3(4.0f, 0.0f, 0.0f);
    Player player = Ready();
    player.weapon->Fire();
    FramesUntilLanded(60);
    ASSERT_EQ(rules.landed.size(), 1u);
    EXPECT_NEAR(rules.landed[0].point.x, 0.2f, 0.01f);

    rules.landed.clear();
    rules.wind = Vec3(20.0f, 0.0f, 0.0f);  // a metre aside at 300 m
    Step(60);
    player.weapon->Fire();
    Step(60);
    EXPECT_TRUE(rules.landed.empty());
    EXPECT_EQ(player.weapon->fleshHits, 1);
    EXPECT_EQ(player.weapon->BulletsInFlight(), 0) << "spent at the weapon's reach";
}

TEST_F(MarksmanShotTest, WithinTheZeroRangeTheShotStaysInstantAndAPausedGameHoldsTheBullet) {
    rules.wind = Vec3(20.0f, 0.0f, 0.0f);
    Npc near = MakeNpc(1e6f, Vec3(3, 0, 60));
    Player player = Ready();
    player.look->SetAngles(glm::degrees(std::atan2(3.0f, 60.0f)), 0.0f);
    Step();
    player.weapon->Fire();
    ASSERT_EQ(rules.landed.size(), 1u);
    EXPECT_EQ(rules.landed[0].target, near.receiver);

    rules.landed.clear();
    rules.wind = Vec3(0.0f);
    player.look->SetAngles(0.0f, 0.0f);
    Step(60);
    player.weapon->Fire();
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_TRUE(rules.landed.empty());
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntilLanded(60), 15);
}

}  // namespace
}  // namespace ws::kit::testing
