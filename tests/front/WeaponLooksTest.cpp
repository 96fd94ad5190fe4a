// The armoury's guns look as their records read: each record's fields give its
// proportions and parts, and no two guns of the built-in inventory come out alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "front/ModelLibrary.h"
#include "front/models/WeaponModels.h"

namespace ws::front {
namespace {

// Checks the guns' looks from two sides. The first test feeds hand-written records straight to
// ProportionsOf and compares each returned field with a table. The second goes through a
// ModelLibrary, finds each gun by prefix and number, and collects a signature of its model in a
// set, where equal guns collapse into one entry.
TEST(WeaponLooksTest, ARecordsFieldsGiveItsProportionsAndParts) {
    struct Case {
        const char* what;
        WeaponRecordLooks record;
        bool shotgun;
        float barrel, bore;
        int rounds, barrels, feed, action, sight;
        bool brake, bipod;
    };
    // The rifle rows fit barrel = 0.3 + 0.0036 x the second number and bore = 0.011 + 0.00004 x
    // the first: 70 gives 0.552 and 90 gives 0.0146. The shotgun rows follow their own line, 0.482
    // + 0.005 x the second number, so 22 gives 0.592. The empty record pins the base values, and
    // its round count is 1, not 0.
    const Case cases[] = {
        {"short bolt rifle",
         {"Bolt Action", 90, 70, 70, 5},
         false,
         0.552f,
         0.0146f,
         5,
         1,
         0,
         0,
         2,
         false,
         false},
        {"lever rifle",
         {"Lever Action", 130, 82, 80, 7},
         false,
         0.5952f,
         0.0162f,
         7,
         1,
         2,
         1,
         3,
         false,
         false},
        {"long bolt rifle",
         {"Bolt Action", 250, 118, 112, 6},
         false,
         0.7248f,
         0.021f,
         6,
         1,
         1,
         0,
         4,
         true,
         true},
        {"double barrel",
         {"Break Action", 90, 22, 48, 2},
         true,
         0.592f,
         0.0195f,
         2,
         2,
         0,
         3,
         0,
         false,
         false},
        {"magnum shotgun",
         {"Semi-Automatic", 170, 30, 58, 6},
         true,
         0.632f,
         0.0235f,
         6,
         1,
         1,
         4,
         1,
         true,
         false},
        {"empty record", {}, false, 0.3f, 0.011f, 1, 1, 0, 0, 2, false, false},
    };
    for (const Case& c : cases) {
        const WeaponProportions p = ProportionsOf(c.record, c.shotgun);
        EXPECT_NEAR(p.barrel, c.barrel, 1e-4f) << c.what;
        EXPECT_NEAR(p.bore, c.bore, 1e-4f) << c.what;
        EXPECT_EQ(p.rounds, c.rounds) << c.what;
        EXPECT_EQ(p.barrels, c.barrels) << c.what;
        EXPECT_EQ(p.feed, c.feed) << c.what;
        EXPECT_EQ(p.action, c.action) << c.what;
        EXPECT_EQ(p.sight, c.sight) << c.what;
        EXPECT_EQ(p.muzzleBrake, c.brake) << c.what;
        EXPECT_EQ(p.bipod, c.bipod) << c.what;
    }
}

TEST(WeaponLooksTest, EveryArmouryGunIsBuiltAndNoTwoAreAlike) {
    const ModelLibrary library;
    // Reach and how many pieces make it: two guns alike in both would look alike.
    std::set<std::tuple<float, std::size_t>> looks;
    const std::tuple<const char*, int> lists[] = {{"armouryRifle", 7}, {"armouryShotgun", 6}};
    for (const auto& [prefix, count] : lists)
        for (int n = 1; n <= count; ++n) {
            // A negative index means the name is unknown; the assertion stops the test before Get
            // is called with it.
            const int found = library.Find(std::string(prefix) + std::to_string(n));
            ASSERT_GE(found, 0) << prefix << n;
            const Model& model = library.Get(found);
            // With exactly one part, the vertex count of parts[0] stands for the whole gun.
            ASSERT_EQ(model.parts.size(), 1u);
            looks.insert({model.radius,
                          library.Meshes()[static_cast<std::size_t>(model.parts[0].mesh)].vertices.size()});
        }
    // 7 rifles and 6 shotguns share one set, so a rifle matching a shotgun also leaves only 12
    // entries.
    EXPECT_EQ(looks.size(), 13u);
}

}  // namespace
}  // namespace ws::front
