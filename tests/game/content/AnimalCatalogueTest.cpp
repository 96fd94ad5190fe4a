// The species catalogue: the built-in rows are what the game was tuned with, an
// animal's hit boxes are made of its row, and a damaged catalogue is refused naming
// the file, the row and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/content/AnimalCatalogue.h"
#include "scenes/animals/AnimalTemplates.h"
#include "support/DamagedCatalogue.h"

namespace ws::game::content {
namespace {

using Json = nlohmann::json;

// Two sound rows for the cases to break.
constexpr const char* kTwoSpecies = R"({"species": [
  {"name": "deer", "displayName": "Deer", "model": "deer", "kind": "grazer",
   "hitPoints": 100, "walkSpeed": 1.3, "runSpeed": 8, "awareness": 30, "attack": {"damage": 0, "reach": 0},
   "body": {"length": 1.3, "width": 0.42, "thickness": 0.55, "legLength": 0.85},
   "head": {"centre": [0, 1.8, 0.9], "radius": 0.2}, "sounds": {"call": "deer_call", "death": "deer_die"},
   "zones": {"head": {"centre": [0, 1.8, 0.9], "halfSize": [0.2, 0.2, 0.2]},
             "heart": {"centre": [0, 0.998, 0.338], "halfSize": [0.168, 0.137, 0.208]},
             "body": {"centre": [0, 1.081, 0], "halfSize": [0.275, 0.275, 0.65]},
             "legs": {"centre": [0, 0.403, 0], "halfSize": [0.21, 0.403, 0.52]}}},
  {"name": "wolf", "displayName": "Grey Wolf", "model": "wolf", "kind": "predator",
   "hitPoints": 90, "walkSpeed": 1.4, "runSpeed": 10, "awareness": 40, "attack": {"damage": 20, "reach": 1.8},
   "body": {"length": 1.2, "width": 0.36, "thickness": 0.5, "legLength": 0.6},
   "head": {"centre": [0, 1.0, 0.8], "radius": 0.17}, "sounds": {"call": "wolf_howl", "death": "wolf_die"},
   "zones": {"head": {"centre": [0, 1.0, 0.8], "halfSize": [0.17, 0.17, 0.17]},
             "heart": {"centre": [0, 0.735, 0.312], "halfSize": [0.144, 0.125, 0.192]},
             "body": {"centre": [0, 0.81, 0], "halfSize": [0.25, 0.25, 0.6]},
             "legs": {"centre": [0, 0.28, 0], "halfSize": [0.18, 0.28, 0.48]}}}
]})";

using Damage = testing::CatalogueDamage;
using testing::Damaged;

// Reads one value of each sort from the two rows: an enumeration, texts, plain numbers and parts
// of nested vectors. Values from both rows are compared, so mixing up the rows would show.
TEST(AnimalCatalogue, ASmallCatalogueLoadsWithItsOwnRows) {
    const AnimalCatalogue catalogue = AnimalCatalogue::Parse(kTwoSpecies);
    ASSERT_EQ(catalogue.Count(), 2);
    const SpeciesRow& wolf = *catalogue.Find("wolf");
    EXPECT_EQ(wolf.kind, SpeciesKind::Predator);
    EXPECT_EQ(wolf.displayName, "Grey Wolf");
    EXPECT_FLOAT_EQ(wolf.body.legLength, 0.6f);
    EXPECT_FLOAT_EQ(wolf.head.centre.z, 0.8f);
    EXPECT_EQ(wolf.sounds.call, "wolf_howl");
    EXPECT_FLOAT_EQ(wolf.zones.heart.centre.y, 0.735f);
    EXPECT_FLOAT_EQ(wolf.zones.legs.halfSize.z, 0.48f);
    EXPECT_FLOAT_EQ(catalogue.Find("deer")->zones.body.halfSize.x, 0.275f);
    // An unknown name gives null, not an exception, so a caller must test the result before using
    // it.
    EXPECT_EQ(catalogue.Find("elk"), nullptr);
}

// Each case breaks one thing in an otherwise sound catalogue, so the message can only come from
// that damage.
TEST(AnimalCatalogue, ADamagedCatalogueIsRefusedNamingRowAndField) {
    // A case holds the JSON path to change, the new value, whether to remove the entry instead,
    // and the exact message. Paths count rows from 0 and messages from 1, so "/species/1" is
    // reported as row 2. The heart cases are about extent: the wolf's heart moved to z 0.5 reaches
    // 0.5 + 0.192 = 0.692, past the body's 0.6, and the deer's widened to 0.3 passes the body's
    // 0.275. An attack reach of 0 is allowed, as the deer has it, while a half size of 0 is
    // refused.
    const Damage cases[] = {
        {"/species/1/name", nullptr, true, "animals.json: row 2: field \"name\": missing"},
        {"/species/1/sounds/death", nullptr, true, "animals.json: row 2: field \"sounds.death\": missing"},
        {"/species/0/head/radius", nullptr, true, "animals.json: row 1: field \"head.radius\": missing"},
        {"/species/1/hitPoints", "90", false, "animals.json: row 2: field \"hitPoints\": should be a number"},
        {"/species/1/body/length", -1, false,
         "animals.json: row 2: field \"body.length\": should be above 0"},
        {"/species/1/attack/reach", -0.5, false,
         "animals.json: row 2: field \"attack.reach\": should be 0 or more"},
        {"/species/0/head/centre", Json::array({0, 1}), false,
         "animals.json: row 1: field \"head.centre\": should be three numbers [x, y, z] within 1000000"},
        {"/species/1/kind", "cat", false,
         "animals.json: row 2: field \"kind\": is \"cat\"; it should be \"grazer\", \"defender\" or "
         "\"predator\""},
        {"/species/1/name", "deer", false,
         "animals.json: row 2: field \"name\": \"deer\" is already an earlier row's"},
        {"/species/1/zones", 5, false, "animals.json: row 2: field \"zones\": should be an object"},
        {"/species/1/zones", nullptr, true, "animals.json: row 2: field \"zones\": missing"},
        {"/species/0/zones/legs", nullptr, true, "animals.json: row 1: field \"zones.legs\": missing"},
        {"/species/1/zones/heart", Json::array({0, 1, 2}), false,
         "animals.json: row 2: field \"zones.heart\": should be an object"},
        {"/species/1/zones/head/centre", nullptr, true,
         "animals.json: row 2: field \"zones.head.centre\": missing"},
        {"/species/1/zones/body/halfSize", "big", false,
         "animals.json: row 2: field \"zones.body.halfSize\": should be three numbers [x, y, z] within "
         "1000000"},
        {"/species/1/zones/heart/halfSize/1", 0, false,
         "animals.json: row 2: field \"zones.heart.halfSize\": should be three numbers above 0"},
        {"/species/0/zones/legs/halfSize/2", -0.5, false,
         "animals.json: row 1: field \"zones.legs.halfSize\": should be three numbers above 0"},
        {"/species/1/zones/heart/centre/2", 0.5, false,
         "animals.json: row 2: field \"zones.heart\": should lie inside \"body\""},
        {"/species/0/zones/heart/halfSize/0", 0.3, false,
         "animals.json: row 1: field \"zones.heart\": should lie inside \"body\""},
        {"/species/1/zones/head/centre/0", "x", false,
         "animals.json: row 2: field \"zones.head.centre\": should be three numbers [x, y, z] within "
         "1000000"},
        {"/species/1", 7, false, "animals.json: row 2: should be an object"},
        {"/species", Json::array(), false, "animals.json: field \"species\": should not be empty"},
    };
    for (const Damage& damage : cases) {
        // Caught by hand, not with EXPECT_THROW, because the message matters too. A failed case is
        // reported and the loop goes on to the next; an exception of another type would leave the
        // loop and fail the test.
        try {
            AnimalCatalogue::Parse(Damaged(kTwoSpecies, damage));
            ADD_FAILURE() << "accepted: " << damage.said;
        } catch (const CatalogueError& error) {
            // The whole message is compared, so rewording one in the loader means changing its
            // case here. The std::string makes this a comparison of text and not of pointers.
            EXPECT_EQ(std::string(error.what()), damage.said);
        }
    }
    // Text that is not even complete JSON must also arrive as a CatalogueError; the JSON library's
    // own exception type would fail here.
    EXPECT_THROW(AnimalCatalogue::Parse("{\"species\": ["), CatalogueError);
}

// Each animal's hit boxes are its row's numbers: the drawn model is built to the same.
TEST(AnimalCatalogue, AnAnimalsHitBoxesAreMadeOfItsRow) {
    // No frame is stepped: the colliders must be complete as soon as BuildAnimal returns.
    Runtime runtime;
    for (const SpeciesRow& row : AnimalCatalogue::Current().Rows()) {
        SCOPED_TRACE(row.name);
        // Every row of the current catalogue must be known to the scene code by the same name. A
        // row without a species ends the test here, with the trace naming it.
        const std::optional<scenes::animals::Species> species = scenes::animals::SpeciesByName(row.name);
        ASSERT_TRUE(species);
        GameObject& animal = runtime.CreateObject(row.name);
        scenes::animals::BuildAnimal(animal, *species);
        const auto* head = animal.FindChild("Head")->GetComponent<SphereCollider>();
        const auto* body = animal.FindChild("Body")->GetComponent<CapsuleCollider>();
        const auto* legs = animal.FindChild("Legs")->GetComponent<BoxCollider>();
        // Exact equality, because these numbers should be handed from the row to the collider
        // unchanged.
        EXPECT_EQ(head->radius, row.head.radius);
        EXPECT_EQ(head->center, row.head.centre);
        EXPECT_EQ(body->height, row.body.length);
        // This one is computed, so it is compared with a tolerance. The body's centre sits 0.42 of
        // its thickness above the top of the legs: for the deer row in kTwoSpecies that is 0.85 +
        // 0.55 * 0.42 = 1.081, the same height as its body zone.
        EXPECT_FLOAT_EQ(body->center.y, row.body.legLength + row.body.thickness * 0.42f);
        EXPECT_EQ(legs->size.x, row.body.width);
    }
}

// Samples a few fields from several species instead of repeating the data file, so a change to a
// field not listed here passes unnoticed by this test.
TEST(AnimalCatalogue, TheBuiltInRowsHoldWhatTheHuntsWereTunedWith) {
    // A golden sample: a change to these moves every level's balance.
    const AnimalCatalogue& catalogue = AnimalCatalogue::Current();
    const SpeciesRow& hippo = *catalogue.Find("hippo");
    // The model's name may differ from the species' name, so neither can be used in place of the
    // other.
    EXPECT_EQ(hippo.model, "hippopotamus");
    EXPECT_EQ(hippo.kind, SpeciesKind::Defender);
    EXPECT_FLOAT_EQ(hippo.hitPoints, 300.0f);
    EXPECT_FLOAT_EQ(hippo.body.length, 2.7f);
    EXPECT_EQ(catalogue.Find("lion")->sounds.call, "lion_roar");
    EXPECT_EQ(catalogue.Find("lion")->sounds.death, "lion_die");
    EXPECT_EQ(catalogue.Find("boar")->displayName, "Wild Boar");
    const SpeciesZoneBounds& zones = hippo.zones;
    // The heart lies 0.26 of the body length forward: 2.7 * 0.26 = 0.702, as 1.3 * 0.26 = 0.338
    // does for the deer in kTwoSpecies. The row stores the result, so a new body length does not
    // move the heart by itself.
    EXPECT_FLOAT_EQ(zones.heart.centre.z, 0.702f);
    EXPECT_FLOAT_EQ(zones.heart.halfSize.x, 0.52f);
    EXPECT_FLOAT_EQ(catalogue.Find("elephant")->zones.legs.halfSize.y, 0.632f);
    EXPECT_FLOAT_EQ(catalogue.Find("alligator")->zones.heart.halfSize.y, 0.08f);
}

// The code names the first species: a catalogue that moves them is refused.
TEST(AnimalCatalogue, TheRowsTheCodeNamesKeepTheirPlaces) {
    Json moved = Json::parse(Resources::LoadText("animals").value_or("{}"));
    // Deer and zebra change places. Both rows stay sound in themselves, so Parse accepts the
    // catalogue and only the check on order can refuse it.
    std::swap(moved["species"][0], moved["species"][1]);
    // Replaces the catalogue that Current returns for the whole process, not just for this test,
    // so it has to be put back below.
    AnimalCatalogue::Use(AnimalCatalogue::Parse(moved.dump()));
    std::string said;
    try {
        scenes::animals::CheckSpecies();
    } catch (const CatalogueError& error) {
        // If nothing is thrown the text stays empty, and the comparison below fails.
        said = error.what();
    }
    // Restored before the expectations, so that later tests in the same process read the built-in
    // rows whatever the outcome here.
    AnimalCatalogue::UseBuiltIn();
    EXPECT_EQ(
        said,
        "animals.json: row 1: field \"name\": is \"zebra\" where \"deer\" belongs (the first rows keep "
        "their order: deer, zebra, boar, lion, alligator, hippo, rhino, elephant; new species come after)");
    // The built-in order passes the same check, which shows that the swap caused the refusal and
    // that the restoring worked.
    EXPECT_NO_THROW(scenes::animals::CheckSpecies());
}

}  // namespace
}  // namespace ws::game::content
