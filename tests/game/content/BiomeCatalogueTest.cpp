// The biome catalogue: a biome holds exactly the species it lists, it is drawn with the
// look its row gives (or an earlier row's, with some fields changed), the built-in rows
// hold the looks the levels were painted with, and a damaged catalogue is refused
// naming the file, the row and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"
#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeCatalogue.h"
#include "scenes/landscape/Biomes.h"
#include "support/DamagedCatalogue.h"

namespace ws::game::content {
namespace {

using Json = nlohmann::json;

// Each call parses the text anew, so a test may change rows in its copy without touching the next
// caller's. When the resource does not load, the text falls back to an empty JSON object, so the
// parse here still succeeds and the missing rows show up in the caller.
Json BuiltIn() {
    return Json::parse(Resources::LoadText("biomes").value_or("{}"));
}

// A full look to break, and a second row that borrows it.
constexpr const char* kBiomes = R"({"biomes": [
  {"name": "grassland", "species": ["deer", "boar"],
   "look": {
     "sky": {"zenith": [78, 128, 200], "horizon": [196, 216, 232], "haze": [200, 216, 228],
             "sunColor": [255, 246, 220], "cloudColor": [250, 250, 252], "sunPitch": 48, "sunYaw": -30,
             "cloudCover": 0.35, "fogDistanceScale": 1.35, "horizonKind": "mountains",
             "horizonColor": [112, 132, 150], "horizonDegrees": 4},
     "light": {"color": [255, 244, 226], "intensity": 1, "ambient": [112, 120, 130]},
     "ground": {"flat": [92, 130, 56], "flatVariant": [118, 142, 62], "slope": [112, 96, 66],
                "high": [120, 122, 112], "shore": [150, 138, 98], "hills": 10, "fieldRoll": 0.6, "ridge": 14,
                "river": true, "pools": 0, "water": [70, 110, 140]},
     "plants": {"trees": [["broadleaf", 0.65], ["conifer", 0.35]], "forestTrees": 80, "fieldTrees": 6,
                "bushes": 60, "rocks": 26, "logs": 10, "grassPatches": 9, "reeds": 12, "termiteMounds": 0,
                "grassModel": "grassPatch", "bushModel": "shrub"},
     "ambience": "ambience_meadow"}},
  {"name": "tundra", "lookLike": "grassland", "species": ["deer"],
   "look": {"ground": {"flat": [200, 204, 196]}, "plants": {"trees": [["conifer", 1]]}}}
]})";

using Damage = testing::CatalogueDamage;
using testing::Damaged;

// Every case breaks one thing in an otherwise good catalogue and compares the whole message, so
// the wording, the row and the field path are all fixed by this table. A change to a message has
// to be made here too.
TEST(BiomeCatalogue, ADamagedCatalogueIsRefusedNamingRowAndField) {
    // A case holds the JSON path to break, the value to put there, a flag that is true just where
    // the message says "missing", and the expected message. Paths count rows from 0 but messages
    // count them from 1, while list positions inside a field stay at 0: "/biomes/1/species/0" is
    // reported as row 2, "species[0]". Several values sit just past a limit, such as 2001 rocks
    // against 2000. With the second share set to 0.3 the shares make 0.65 + 0.3 = 0.95, which is
    // not 1. A row naming itself in "lookLike" is refused because only earlier rows count.
    const Damage cases[] = {
        {"/biomes/1/species/0", "wolf", false,
         "biomes.json: row 2: field \"species[0]\": unknown species \"wolf\" (not a row of animals.json)"},
        {"/biomes/0/species/1", "deer", false,
         "biomes.json: row 1: field \"species[1]\": \"deer\" is listed twice"},
        {"/biomes/1/species", "deer", false, "biomes.json: row 2: field \"species\": should be a list"},
        {"/biomes/1/species", Json::array(), false,
         "biomes.json: row 2: field \"species\": should not be empty"},
        {"/biomes/1/species/0", 3, false,
         "biomes.json: row 2: field \"species[0]\": should be a name in quotes"},
        {"/biomes/1/name", "grassland", false,
         "biomes.json: row 2: field \"name\": \"grassland\" is already an earlier row's"},
        {"/biomes/0/look", nullptr, true, "biomes.json: row 1: field \"look\": missing"},
        {"/biomes/0/look", "grassland", false, "biomes.json: row 1: field \"look\": should be an object"},
        {"/biomes/0/look/light", nullptr, true, "biomes.json: row 1: field \"look.light\": missing"},
        {"/biomes/0/look/sky/zenith", nullptr, true,
         "biomes.json: row 1: field \"look.sky.zenith\": missing"},
        {"/biomes/0/look/sky/haze", Json::array({200, 256, 228}), false,
         "biomes.json: row 1: field \"look.sky.haze\": should be [red, green, blue], each a whole number "
         "from 0 to 255"},
        {"/biomes/0/look/ground/flat", Json::array({92, -1, 56}), false,
         "biomes.json: row 1: field \"look.ground.flat\": should be [red, green, blue], each a whole "
         "number from 0 to 255"},
        {"/biomes/0/look/ground/water", Json::array({0.3, 0.4, 0.5}), false,
         "biomes.json: row 1: field \"look.ground.water\": should be [red, green, blue], each a whole "
         "number from 0 to 255"},
        {"/biomes/0/look/light/ambient", Json::array({112, 120}), false,
         "biomes.json: row 1: field \"look.light.ambient\": should be [red, green, blue], each a whole "
         "number from 0 to 255"},
        {"/biomes/0/look/ground/river", "yes", false,
         "biomes.json: row 1: field \"look.ground.river\": should be true or false"},
        {"/biomes/0/look/sky/cloudCover", 1.5, false,
         "biomes.json: row 1: field \"look.sky.cloudCover\": should be from 0 to 1"},
        {"/biomes/0/look/sky/sunPitch", "high", false,
         "biomes.json: row 1: field \"look.sky.sunPitch\": should be a number"},
        {"/biomes/0/look/sky/horizonKind", "dunes", false,
         "biomes.json: row 1: field \"look.sky.horizonKind\": unknown kind \"dunes\" (none, mountains, "
         "treeLine or hills)"},
        {"/biomes/0/look/plants/rocks", 2001, false,
         "biomes.json: row 1: field \"look.plants.rocks\": should be from 0 to 2000"},
        {"/biomes/0/look/plants/bushes", 1.5, false,
         "biomes.json: row 1: field \"look.plants.bushes\": should be a whole number"},
        {"/biomes/0/look/plants/trees/1", Json::array({"conifer"}), false,
         "biomes.json: row 1: field \"look.plants.trees[1]\": should be [model, share] with a share above "
         "0 and at most 1"},
        {"/biomes/0/look/plants/trees/1/1", 0.3, false,
         "biomes.json: row 1: field \"look.plants.trees\": shares should add up to 1"},
        {"/biomes/0/look/plants/grassModel", "", false,
         "biomes.json: row 1: field \"look.plants.grassModel\": should not be empty"},
        {"/biomes/0/look/ambience", nullptr, true, "biomes.json: row 1: field \"look.ambience\": missing"},
        {"/biomes/1/lookLike", "steppe", false,
         "biomes.json: row 2: field \"lookLike\": unknown biome \"steppe\" (the name of an earlier row)"},
        {"/biomes/1/lookLike", "tundra", false,
         "biomes.json: row 2: field \"lookLike\": unknown biome \"tundra\" (the name of an earlier row)"},
        {"/biomes/1/look/ground/flat", Json::array({200, 204, 300}), false,
         "biomes.json: row 2: field \"look.ground.flat\": should be [red, green, blue], each a whole "
         "number from 0 to 255"},
        {"/biomes/1/look/sky", 3, false, "biomes.json: row 2: field \"look.sky\": should be an object"},
    };
    // Only CatalogueError is caught, so an exception of another type would end the test and leave
    // the remaining cases untried.
    for (const Damage& damage : cases) {
        try {
            BiomeCatalogue::Parse(Damaged(kBiomes, damage), AnimalCatalogue::Current());
            // Reached only when the parse did not throw. ADD_FAILURE does not leave the test, so
            // the later cases still run, and the expected message tells which damage got through.
            ADD_FAILURE() << "accepted: " << damage.said;
        } catch (const CatalogueError& error) {
            EXPECT_EQ(std::string(error.what()), damage.said);
        }
    }
}

// A row like another wears its look with only the fields it gives changed.
TEST(BiomeCatalogue, ALookLikeAnEarlierRowChangesOnlyTheFieldsItGives) {
    // Both rows take their species from the current animal catalogue, so "deer" and "boar" must be
    // known there or this parse throws before anything is compared.
    const BiomeCatalogue catalogue = BiomeCatalogue::Parse(kBiomes, AnimalCatalogue::Current());
    const BiomeLook& tundra = catalogue.Find("tundra")->look;
    // Colour channels are divided by 255 and alpha is 1, so 200 becomes about 0.784. The expected
    // value is written as the same division, which lets an exact comparison hold without a
    // tolerance.
    EXPECT_EQ(tundra.flat, (Color{200.0f / 255.0f, 204.0f / 255.0f, 196.0f / 255.0f, 1.0f}));
    // A list is replaced as a whole, not merged entry by entry: the grassland's two trees give way
    // to the single conifer. The size is asserted because the next lines index into the list.
    ASSERT_EQ(tundra.trees.size(), 1u);
    EXPECT_EQ(tundra.trees[0].model, "conifer");
    // The row writes the share as the whole number 1, which is accepted and read as a float. On
    // its own it also meets the rule that the shares add up to 1.
    EXPECT_FLOAT_EQ(tundra.trees[0].share, 1.0f);
    // The rest is the grassland's.
    EXPECT_EQ(tundra.flatVariant, (Color{118.0f / 255.0f, 142.0f / 255.0f, 62.0f / 255.0f, 1.0f}));
    // The tundra row gives no sky at all, so the whole group comes from the grassland. In the
    // ground group it gives only "flat", and the fields beside it are kept, so the merge works
    // field by field and not group by group.
    EXPECT_EQ(tundra.zenith, (Color{78.0f / 255.0f, 128.0f / 255.0f, 200.0f / 255.0f, 1.0f}));
    EXPECT_EQ(tundra.horizonKind, HorizonKind::Mountains);
    // The row does give a plants group, but with trees only, so the tree count beside it stays at
    // the grassland's 80.
    EXPECT_EQ(tundra.forestTrees, 80);
    EXPECT_EQ(tundra.ambience, "ambience_meadow");
    // The lender is checked after the borrower was built: if the changes had been written into the
    // shared look instead of a copy, the grassland would now have one tree and the tundra's pale
    // ground.
    const BiomeLook& grassland = catalogue.Find("grassland")->look;
    EXPECT_EQ(grassland.trees.size(), 2u) << "the row lent its look, unchanged";
    EXPECT_EQ(grassland.flat, (Color{92.0f / 255.0f, 130.0f / 255.0f, 56.0f / 255.0f, 1.0f}));
}

// A golden sample of the built-in looks: every landscape was painted with these.
TEST(BiomeCatalogue, TheBuiltInLooksAreThoseTheLevelsWerePaintedWith) {
    using scenes::landscape::Biome;
    using scenes::landscape::Look;
    // Look reads whichever catalogue is in use, so these values hold only while that is the
    // built-in one. This is why the tests that swap the catalogue must put it back.
    EXPECT_EQ(Look(Biome::Grassland).zenith, (Color{78.0f / 255.0f, 128.0f / 255.0f, 200.0f / 255.0f, 1.0f}));
    EXPECT_EQ(Look(Biome::Grassland).sunYaw, -30.0f);
    EXPECT_EQ(Look(Biome::Grassland).grassModel, "grassPatch");
    // 1.4 has no exact binary form. The exact comparison holds because the loaded number is
    // expected to end up as the same float as the literal, so a value altered by later arithmetic
    // would fail here.
    EXPECT_EQ(Look(Biome::Savanna).fogDistanceScale, 1.4f);
    EXPECT_EQ(Look(Biome::Savanna).horizonKind, HorizonKind::Hills);
    EXPECT_FALSE(Look(Biome::Savanna).river);
    EXPECT_EQ(Look(Biome::Savanna).termiteMounds, 14);
    EXPECT_EQ(Look(Biome::Wetland).horizonKind, HorizonKind::TreeLine);
    EXPECT_EQ(Look(Biome::Wetland).pools, 6);
    EXPECT_EQ(Look(Biome::Wetland).bushModel, "shrub");
    EXPECT_EQ(Look(Biome::Wetland).ambience, "ambience_marsh");
    EXPECT_EQ(Look(Biome::Autumn).cloudCover, 0.45f);
    EXPECT_EQ(Look(Biome::Autumn).lightIntensity, 0.95f);
    EXPECT_EQ(Look(Biome::Autumn).water, (Color{84.0f / 255.0f, 86.0f / 255.0f, 110.0f / 255.0f, 1.0f}));
    // Asserted and not just expected, since entries 1 and 2 are read below and a shorter list
    // would be read past its end.
    ASSERT_EQ(Look(Biome::Autumn).trees.size(), 3u);
    EXPECT_EQ(Look(Biome::Autumn).trees[2].model, "golden_tree");
    EXPECT_EQ(Look(Biome::Autumn).trees[1].share, 0.25f);
    // The row's name is longer than the enumerator's. It is this text that "lookLike" and the
    // look-up by name have to use.
    EXPECT_EQ(Look(Biome::Autumn).name, "autumn evening");
}

// A biome holds the species its row lists and no other: a new tundra takes no alligators.
TEST(BiomeCatalogue, ABiomeHoldsExactlyTheSpeciesItLists) {
    using scenes::animals::Species;
    // The new row goes at the end: the first four must keep their places, and "lookLike" can only
    // name a row that comes before it.
    Json catalogue = BuiltIn();
    catalogue["biomes"].push_back(Json::parse(R"({"name": "tundra", "lookLike": "autumn evening",
                                                  "species": ["deer", "boar"]})"));
    // This replaces the catalogue that the landscape functions read, for the whole process.
    // Everything wanted from it has to be gathered before the built-in one returns.
    BiomeCatalogue::Use(BiomeCatalogue::Parse(catalogue.dump(), AnimalCatalogue::Current()));
    // The result is empty when no row has the name. Each line below tests it before dereferencing,
    // so a failed look-up gives plain false or empty values and the restoring line is still
    // reached.
    const std::optional<scenes::landscape::Biome> tundra = scenes::landscape::BiomeByName("tundra");
    const bool deer = tundra && scenes::landscape::Fits(Species::Deer, *tundra);
    const bool alligator = tundra && scenes::landscape::Fits(Species::Alligator, *tundra);
    // The ambience is copied into a string of its own, so it can be compared after the catalogue
    // it came from has been replaced.
    const std::string look = tundra ? scenes::landscape::Look(*tundra).ambience : "";
    const int count = scenes::landscape::BiomeCount();
    // Restored before the first assertion, because ASSERT_TRUE returns from the test on failure
    // and would leave the tundra catalogue in use for the tests that follow.
    BiomeCatalogue::UseBuiltIn();
    ASSERT_TRUE(tundra);
    EXPECT_TRUE(deer);
    EXPECT_FALSE(alligator);
    EXPECT_EQ(look, "ambience_evening") << "it wears the autumn evening's look";
    // The four built-in biomes and the added one.
    EXPECT_EQ(count, 5);
    // With the built-in catalogue back, the name no longer resolves, which shows that the swap
    // left nothing behind.
    EXPECT_FALSE(scenes::landscape::BiomeByName("tundra"));
    // The built-in lists, as the levels were made with them.
    const scenes::landscape::Biome savanna = scenes::landscape::Biome::Savanna;
    // The same species is refused here and accepted by the wetland below, so the answer depends on
    // the biome's own list and not on the species alone.
    EXPECT_FALSE(scenes::landscape::Fits(Species::Alligator, savanna));
    EXPECT_TRUE(scenes::landscape::Fits(Species::Lion, savanna));
    EXPECT_TRUE(scenes::landscape::Fits(Species::Alligator, scenes::landscape::Biome::Wetland));
}

// The code names the first four biomes: a catalogue that moves them is refused.
TEST(BiomeCatalogue, TheRowsTheCodeNamesKeepTheirPlaces) {
    Json moved = BuiltIn();
    // Indexes 1 and 2 are the savanna and the wetland, so the file's second row now holds the
    // wetland.
    std::swap(moved["biomes"][1], moved["biomes"][2]);
    // Parsing accepts the new order, since each row is still sound by itself. The places are
    // checked only by CheckBiomes, and this line stands outside the try so that a refusal here is
    // not mistaken for the expected one.
    BiomeCatalogue::Use(BiomeCatalogue::Parse(moved.dump(), AnimalCatalogue::Current()));
    // Stays empty if nothing is thrown, so the comparison below then fails without a separate
    // check.
    std::string said;
    try {
        scenes::landscape::CheckBiomes();
    } catch (const CatalogueError& error) {
        said = error.what();
    }
    // Put back before the comparison, so later tests find the usual order however this one ends.
    BiomeCatalogue::UseBuiltIn();
    // Two rows are out of place, but the message names the first one met, row 2.
    EXPECT_EQ(said,
              "biomes.json: row 2: field \"name\": is \"wetland\" where \"savanna\" belongs (the first rows "
              "keep their order: grassland, savanna, wetland, autumn evening; new biomes come after)");
    EXPECT_NO_THROW(scenes::landscape::CheckBiomes());
}

}  // namespace
}  // namespace ws::game::content
