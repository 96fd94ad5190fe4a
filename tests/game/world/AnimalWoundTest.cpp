// A player's shot by the zone it strikes: vital shots kill at once and are named,
// a body shot wounds (the animal runs, bleeds a trail, slows and dies of it or of the
// next hit), a leg shot slows; every kill is counted once.
#include "WorldFixture.h"
#include "engine/Ui.h"
#include "game/presentation/VitalShotNotice.h"
#include "game/world/AnimalWound.h"
#include "game/world/BloodDrop.h"
#include "game/world/Run_LocationDamage.h"
#include "game/world/ShotOutcomeFeed.h"
#include "kit/NpcAi.h"

namespace ws::game::testing {
namespace {

class AnimalWoundTest : public WorldTest {
  protected:
    // A deer side on, 60 m ahead: it faces +X, so its left flank faces the hunter at the origin.
    GameObject& Deer(bool running = false) {
        GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 60), nullptr, running, 90.0f);
        Step();
        return deer;
    }
    // A player's shot from the origin at a point of the deer's own space, delivered to
    // the part the ray meets first, as the weapon would.
    void Shoot(GameObject& animal, const Vec3& local, float damage = 60.0f, const char* part = "Body") {
        const Vec3 point = animal.transform.TransformPoint(local);
        const Vec3 from(0.0f, point.y, 0.0f);
        animal.FindChild(part)->GetComponent<Run_LocationDamage>()->ApplyDamage(
            damage, glm::normalize(point - from), from, nullptr, true, false);
    }
    kit::DamageReceiver& Receiver(GameObject& animal) { return *animal.GetComponent<kit::DamageReceiver>(); }
    AnimalWound& Wound(GameObject& animal) { return *animal.GetComponent<AnimalWound>(); }
    Text& Notice() {
        GameObject& hud = runtime.Instantiate([&](GameObject& root) {
            root.name = "Hud";
            Text& text = runtime.CreateObject("VitalShotNotice", &root).AddComponent<Text>();
            root.AddComponent<VitalShotNotice>().text = Handle<Text>(text);
        });
        return *hud.FindChild("VitalShotNotice")->GetComponent<Text>();
    }
    int Drops() { return static_cast<int>(runtime.FindComponents<BloodDrop>().size()); }
};

const Vec3 kHeart{0.0f, 1.0f, 0.35f};
const Vec3 kHead{0.0f, 1.8f, 0.9f};
const Vec3 kFlank{0.0f, 1.1f, -0.3f};
const Vec3 kLeg{0.0f, 0.4f, 0.44f};

struct ShotCase {
    const char* name;
    Vec3 local;
    const char* part;
    VitalZone zone;
    bool killed;
    bool bleeding;
    float speed;
    const char* notice;
};

TEST_F(AnimalWoundTest, EachZoneDoesItsOwnThingToTheAnimal) {
    Text& notice = Notice();
    for (const ShotCase& c : {
             ShotCase{"heart", kHeart, "Body", VitalZone::Heart, true, false, 1.0f, "HEART SHOT 60 m"},
             ShotCase{"head", kHead, "Head", VitalZone::Head, true, false, 1.0f, "HEAD SHOT 60 m"},
             ShotCase{"body", kFlank, "Body", VitalZone::Body, false, true, 0.75f, ""},
             ShotCase{"legs", kLeg, "Legs", VitalZone::Legs, false, false, 0.6f, ""},
         }) {
        SCOPED_TRACE(c.name);
        runtime.Store().SetInt("EnemyKilled", 0);
        notice.gameObject().SetActive(false);
        GameObject& deer = Deer();
        const float runSpeed = deer.GetComponent<kit::NpcAi>()->runSpeed;
        // A weak rifle: only the zone can make a shot of 10 kill.
        Shoot(deer, c.local, 10.0f, c.part);
        const ShotOutcome& outcome = ShotOutcomeFeed::Of(runtime).Last();
        EXPECT_EQ(outcome.zone, c.zone);
        EXPECT_EQ(outcome.killed, c.killed);
        EXPECT_NEAR(outcome.distance, 59.8f, 0.3f);
        EXPECT_EQ(outcome.species, "deer");
        EXPECT_EQ(Receiver(deer).IsDead(), c.killed);
        EXPECT_EQ(Killed(), c.killed ? 1 : 0);
        EXPECT_EQ(Wound(deer).IsBleeding(), c.bleeding);
        EXPECT_FLOAT_EQ(Wound(deer).SpeedFactor(), c.speed);
        if (!c.killed) {
            EXPECT_FLOAT_EQ(deer.GetComponent<kit::NpcAi>()->runSpeed, runSpeed * c.speed);
        }
        EXPECT_EQ(notice.gameObject().activeSelf(), c.killed);
        if (c.killed) {
            EXPECT_EQ(notice.text, c.notice);
        }
        runtime.Destroy(deer);
        Step();
    }
}

TEST_F(AnimalWoundTest, DamageIsTheWeaponsTimesTheZones) {
    GameObject& deer = Deer();
    kit::DamageReceiver& receiver = Receiver(deer);
    const float start = receiver.hitPoints;
    Shoot(deer, kLeg, 20.0f, "Legs");
    EXPECT_FLOAT_EQ(receiver.hitPoints, start - 12.0f);
    // A shot that meets none of the zones keeps the part's own multiplier.
    deer.FindChild("Head")->GetComponent<Run_LocationDamage>()->ApplyDamage(
        5.0f, Vec3(1, 0, 0), Vec3(-50, 0, 60), nullptr, true, false);
    EXPECT_FLOAT_EQ(receiver.hitPoints, start - 22.0f);
}

TEST_F(AnimalWoundTest, ABodyShotRunsBleedsSlowsAndDiesOfItOnceInTheEnd) {
    GameObject& deer = Deer();
    kit::NpcAi& ai = *deer.GetComponent<kit::NpcAi>();
    Shoot(deer, kFlank);
    ASSERT_TRUE(Receiver(deer).IsAlive());
    EXPECT_EQ(ai.State(), kit::NpcState::Flee);
    const Vec3 shotAt = deer.transform.Position();
    Step(60 * 3);
    EXPECT_GT(glm::length(deer.transform.Position() - shotAt), 10.0f) << "it runs";
    EXPECT_GT(Drops(), 5) << "and leaves a trail";
    EXPECT_LT(Wound(deer).SpeedFactor(), 0.75f) << "slower the longer it bleeds";
    Step(60 * 4);
    EXPECT_LE(Drops(), 14) << "the trail is bounded";
    EXPECT_TRUE(Receiver(deer).IsAlive());
    EXPECT_EQ(Killed(), 0);
    ASSERT_TRUE(StepUntil(60 * 4, [&] { return Receiver(deer).IsDead(); }));
    EXPECT_EQ(Killed(), 1);
    // A shot into the corpse changes nothing.
    Shoot(deer, kHeart);
    Step(60 * 2);
    EXPECT_EQ(Killed(), 1);
    EXPECT_FALSE(Wound(deer).IsBleeding());
    // The trail dries up in the end.
    Step(60 * 20);
    EXPECT_EQ(Drops(), 0);
}

TEST_F(AnimalWoundTest, AWoundedAnimalDiesOfTheNextHitWhereverItStrikes) {
    GameObject& deer = Deer();
    Shoot(deer, kFlank);
    Step(30);
    ASSERT_TRUE(Receiver(deer).IsAlive());
    // A graze of the legs with next to no damage finishes it.
    Shoot(deer, kLeg, 1.0f, "Legs");
    EXPECT_TRUE(Receiver(deer).IsDead());
    EXPECT_EQ(Killed(), 1);
    EXPECT_EQ(ShotOutcomeFeed::Of(runtime).Published(), 2);
    EXPECT_TRUE(ShotOutcomeFeed::Of(runtime).Last().killed);
    Step(60 * 12);
    EXPECT_EQ(Killed(), 1) << "the bleeding ended with it";
}

// A herd's animal cannot run off: wounded, it drops back through its herd.
TEST_F(AnimalWoundTest, AWoundedHerdAnimalDropsBackAndBleedsOut) {
    GameObject& herd = Group("Herd", Vec3(0, 0, 60));
    GameObject& deer = Animal(Species::Deer, Vec3(0, 0, 60), &herd, true, 180.0f);
    Step();
    const Vec3 local = deer.transform.localPosition;
    // Head on, high in the body, over the heart.
    const Vec3 point = deer.transform.TransformPoint(Vec3(0.0f, 1.25f, 0.0f));
    deer.FindChild("Body")->GetComponent<Run_LocationDamage>()->ApplyDamage(
        10.0f, glm::normalize(point - Vec3(0, point.y, 0)), Vec3(0, point.y, 0), nullptr, true, false);
    ASSERT_TRUE(Wound(deer).IsBleeding());
    Step(60 * 2);
    EXPECT_GT(deer.transform.localPosition.z, local.z + 1.0f) << "away from the hunter";
    EXPECT_GT(Drops(), 0);
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return Receiver(deer).IsDead(); }));
    EXPECT_EQ(Killed(), 1);
}

// Each listener hears every judged shot while the object it belongs to lives.
TEST_F(AnimalWoundTest, ListenersHearEveryJudgedShotWhileTheirOwnerLives) {
    std::vector<ShotOutcome> heard;
    int gone = 0;
    GameObject& stats = Group("Stats");
    GameObject& level = Group("OldLevel");
    ShotOutcomeFeed::Of(runtime).Listen(stats, [&](const ShotOutcome& outcome) { heard.push_back(outcome); });
    ShotOutcomeFeed::Of(runtime).Listen(level, [&](const ShotOutcome&) { ++gone; });
    runtime.Destroy(level);
    Step();
    GameObject& deer = Deer();
    Shoot(deer, kLeg, 1.0f, "Legs");
    Shoot(deer, kHead, 1.0f, "Head");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].zone, VitalZone::Legs);
    EXPECT_FALSE(heard[0].killed);
    EXPECT_EQ(heard[1].zone, VitalZone::Head);
    EXPECT_TRUE(heard[1].killed);
    EXPECT_EQ(gone, 0);
}

}  // namespace
}  // namespace ws::game::testing
