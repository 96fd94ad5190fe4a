// The trophy board's record per species: taken, the longest killing shot and its zone.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "game/hunting/Trophies.h"

namespace ws::game {
namespace {

// Each test has its own store, kept in memory. Kills go in through RecordKill and come back
// through Read, while some tests touch the raw keys, a prefix followed by the species name, to pin
// down the stored form or to plant bad values.
class TrophiesTest : public ::testing::Test {
  protected:
    ProgressStore store{std::make_unique<MemoryStoreBackend>()};
};

TEST_F(TrophiesTest, OnlyALongerKillingShotReplacesTheBest) {
    Trophies::RecordKill(store, "deer", 120.0f, ShotZone::Body);
    // The shorter shot raises the count to 2 but leaves both the distance and its zone; zone and
    // distance belong to the same shot, so Head must not appear beside 120.
    Trophies::RecordKill(store, "deer", 80.0f, ShotZone::Head);
    Trophy deer = Trophies::Read(store, "deer");
    EXPECT_EQ(deer.taken, 2);
    EXPECT_FLOAT_EQ(deer.bestShotMetres, 120.0f);
    EXPECT_EQ(deer.bestShotZone, ShotZone::Body);

    Trophies::RecordKill(store, "deer", 182.5f, ShotZone::Heart);
    // A kill without a distance still counts as taken and leaves the best shot as it was.
    Trophies::RecordKill(store, "deer", std::nullopt, ShotZone::Unknown);  // not by a shot
    deer = Trophies::Read(store, "deer");
    EXPECT_EQ(deer.taken, 4);
    EXPECT_FLOAT_EQ(deer.bestShotMetres, 182.5f);
    EXPECT_EQ(deer.bestShotZone, ShotZone::Heart);
    EXPECT_EQ(store.GetInt("TrophyTakendeer", 0), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("TrophyBestShotdeer", 0.0f), 182.5f);
    // The zone is stored as its number, so renumbering ShotZone would change the meaning of stores
    // already written.
    EXPECT_EQ(store.GetInt("TrophyBestZonedeer", 0), 3);
    EXPECT_EQ(Trophies::Read(store, "lion").taken, 0);
}

TEST_F(TrophiesTest, ASpeciesNameThatIsNoPlainWordKeepsNothing) {
    LogCapture log;
    // The names fail in different ways: empty, a capital, punctuation, a space and great length.
    // Each is refused with one log line, and no key is written.
    for (const char* name : {"", "Deer", "deer!", "big deer", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
        Trophies::RecordKill(store, name, 50.0f, ShotZone::Body);
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(log.Count("Trophy not kept"), 5);
}

TEST_F(TrophiesTest, StoredValuesOutOfRangeReadAsNone) {
    store.SetInt("TrophyTakenlion", -4);
    store.SetFloat("TrophyBestShotlion", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("TrophyBestZonelion", 4);
    store.SetInt("TrophyTakenrhino", 2);
    store.SetFloat("TrophyBestShotrhino", 90000.0f);
    // Zebra has a believable distance beside a zone that does not exist, so the zone needs a check
    // of its own.
    store.SetFloat("TrophyBestShotzebra", 75.0f);
    store.SetInt("TrophyBestZonezebra", 17);
    const Trophy lion = Trophies::Read(store, "lion");
    EXPECT_EQ(lion.taken, 0);
    EXPECT_EQ(lion.bestShotMetres, 0.0f);
    EXPECT_EQ(lion.bestShotZone, ShotZone::Unknown);
    EXPECT_EQ(Trophies::Read(store, "rhino").bestShotMetres, 0.0f);
    EXPECT_EQ(Trophies::Read(store, "zebra").bestShotZone, ShotZone::Unknown);
    // The next kill writes over the damage.
    Trophies::RecordKill(store, "lion", 60.0f, ShotZone::Head);
    // The damaged -4 counts as 0 before the kill is added, which gives 1 and not -3.
    EXPECT_EQ(Trophies::Read(store, "lion").taken, 1);
    EXPECT_FLOAT_EQ(Trophies::Read(store, "lion").bestShotMetres, 60.0f);
}

TEST(TrophyZonesTest, APartsNameGivesItsZone) {
    struct Case {
        const char* part;
        ShotZone zone;
        bool vital;
    };
    // Names containing heart or lungs share one zone. A part without a zone, such as the tail, is
    // Unknown and therefore not vital.
    const Case cases[] = {
        {"Head", ShotZone::Head, true},        {"Heart", ShotZone::Heart, true},
        {"HeartLungs", ShotZone::Heart, true}, {"Lungs", ShotZone::Heart, true},
        {"Body", ShotZone::Body, false},       {"Legs", ShotZone::Legs, false},
        {"FrontLeg", ShotZone::Legs, false},   {"Tail", ShotZone::Unknown, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trophies::ZoneOfPart(c.part), c.zone) << c.part;
        EXPECT_EQ(Trophies::IsVital(Trophies::ZoneOfPart(c.part)), c.vital) << c.part;
    }
    EXPECT_EQ(Trophies::ZoneName(ShotZone::Heart), "HEART");
    EXPECT_EQ(Trophies::ZoneName(ShotZone::Unknown), "");
}

}  // namespace
}  // namespace ws::game
