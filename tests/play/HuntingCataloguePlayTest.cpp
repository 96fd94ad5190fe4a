// The hunting catalogue as data: the built-in rows load and every name in them
// resolves, a broken catalogue is refused with a message naming its file, row and
// field (and leaves the catalogue in play alone), and a level added by data alone is
// listed and played like the others.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/GameplayControl.h"
#include "game/progress/LevelProgress.h"
#include "kit/Autoplay.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/HuntingLevels.h"

namespace ws::play {
namespace {

using game::content::CatalogueError;
using game::content::HuntingCatalogue;

// A resource that cannot be read becomes empty text here, so callers meet the failure when they
// parse it and not by dereferencing an empty optional.
std::string BuiltInText() {
    const std::optional<std::string> text = Resources::LoadText("hunting_levels");
    return text.value_or("");
}

// Two readings are compared: rows parsed afresh from the resource text, and the catalogue in play
// behind HuntingLevelCount, IsHerdLevel and HuntingLevel. They agree only while the built-in rows
// are in play, so a test that swaps the catalogue has to put it back.
TEST(HuntingCatalogue, EveryBuiltInRowLoadsAndItsNamesAndHerdFlagAgreeWithTheGame) {
    const std::vector<scenes::HuntingLevelPlan> plans = scenes::LoadHuntingLevels(BuiltInText());
    ASSERT_EQ(static_cast<int>(plans.size()), game::content::HuntingLevelCount());
    for (const scenes::HuntingLevelPlan& plan : plans) {
        const int level = plan.number;
        EXPECT_EQ(game::GameplayControl::IsHerdLevel(level), plan.herd) << level;
        // A row holds either a herd or waves, so the herd flag and an empty wave list must go
        // together.
        EXPECT_EQ(plan.herd, plan.waves.empty()) << level;
        // The animal a level is named after is one it holds.
        bool named = plan.herd && scenes::AnimalDisplayName(plan.herdPlan.species) == plan.animalName;
        // One matching spawn in any wave is enough. On a herd level this loop has nothing to
        // visit, and the herd's own species has already decided the answer.
        for (const scenes::WavePlan& wave : plan.waves)
            for (const scenes::SpawnPoint& spawn : wave.spawns)
                named = named || scenes::AnimalDisplayName(spawn.species) == plan.animalName;
        EXPECT_TRUE(named) << level << " is named after a " << plan.animalName << " it does not hold";
        EXPECT_EQ(plan.KillTarget(), scenes::HuntingLevel(level).KillTarget()) << level;
    }
    EXPECT_TRUE(plans.front().valleyRun);
}

// A sound catalogue of two levels, a herd and one of waves, for the cases to break.
constexpr const char* kTwoLevels = R"({"levels": [
  {"number": 1, "animal": "deer", "biome": "grassland", "timeLimit": 30, "toughness": 1, "speed": 1,
   "player": {"position": [0, 0, 0], "yaw": 0},
   "herd": {"species": "deer", "runners": 7, "extraRunners": 0, "extraCondition": 0,
            "distance": 26, "scrollSpeed": 0.5, "sway": 1.5}},
  {"number": 2, "animal": "boar", "biome": "wetland", "timeLimit": 40, "toughness": 1.5, "speed": 1.1,
   "player": {"position": [4, 0, 5], "yaw": 10},
   "waves": [[{"species": "boar", "position": [3, 0, 40], "yaw": 170}],
             [{"species": "deer", "position": [-3, 0, 42], "yaw": 20},
              {"species": "alligator", "position": [8, 0, 30], "yaw": -90}]]}
]})";

// Each case is one text edit to kTwoLevels plus the exact message it must cause. The edit hits the
// first occurrence of the piece, so that piece needs enough context to pick its row: "toughness":
// 1.5 exists in row 2 alone, while "species": "deer" needs "runners" after it to be clearly the
// herd's.
struct BrokenCase {
    const char* name;
    const char* from;  // a piece of kTwoLevels
    const char* to;    // what it becomes
    const char* message;
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

// The cases rest on this one: if the unedited text were refused, a case could fail for a reason
// other than its own edit.
TEST(HuntingCatalogue, TheCasesCatalogueIsSound) {
    EXPECT_EQ(scenes::LoadHuntingLevels(kTwoLevels).size(), 2u);
}

TEST_P(BrokenCatalogue, IsRefusedNamingTheFileRowAndField) {
    const BrokenCase& c = GetParam();
    std::string text = kTwoLevels;
    // Editing kTwoLevels can make a piece vanish from it. The assertion below then stops the case
    // and prints the piece, where replace would throw out_of_range for npos.
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    // The lengths may differ, so the same call deletes a field (empty replacement), changes a
    // value, or inserts one by repeating the piece with something added.
    text.replace(at, std::string(c.from).size(), c.to);
    try {
        scenes::LoadHuntingLevels(text);
        // Reached only if the loader did not throw. An exception of a type other than
        // CatalogueError passes the catch below, and GoogleTest reports it as a failure.
        ADD_FAILURE() << "accepted";
    } catch (const CatalogueError& error) {
        // The whole message is compared, so rewording a loader message means changing the expected
        // text in the cases too.
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

// Rows in the messages count from 1, but waves and spawns count from 0: waves[1][1] in row 2 is
// the alligator, the second spawn of the second wave. RowNotAnObject puts [1] in front of the deer
// row, so the array itself becomes row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"NotJson", "\n]}", "", "hunting_levels.json: not readable as JSON"},
        BrokenCase{"NoLevels", "\"levels\"", "\"level\"", "hunting_levels.json: field \"levels\": missing"},
        BrokenCase{"MissingField", "\"toughness\": 1.5, ", "",
                   "hunting_levels.json: row 2: field \"toughness\": missing"},
        BrokenCase{"MissingHerdField", "\"runners\": 7, ", "",
                   "hunting_levels.json: row 1: field \"herd.runners\": missing"},
        BrokenCase{"WrongType", "\"timeLimit\": 40", "\"timeLimit\": \"40\"",
                   "hunting_levels.json: row 2: field \"timeLimit\": should be a whole number"},
        BrokenCase{"FractionalCount", "\"runners\": 7", "\"runners\": 7.5",
                   "hunting_levels.json: row 1: field \"herd.runners\": should be a whole number"},
        BrokenCase{"HerdKillTargetOfNone", "\"runners\": 7", "\"killTarget\": 0, \"runners\": 7",
                   "hunting_levels.json: row 1: field \"herd.killTarget\": should be from 1 to 1000000"},
        BrokenCase{"NegativeRunners", "\"runners\": 7", "\"runners\": -1",
                   "hunting_levels.json: row 1: field \"herd.runners\": should be from 1 to 1000000"},
        BrokenCase{
            "NumberBeyondAFloat", "\"yaw\": 170", "\"yaw\": 1e300",
            "hunting_levels.json: row 2: field \"waves[0][0].yaw\": should be from -1000000 to 1000000"},
        BrokenCase{
            "ShortPosition", "[3, 0, 40]", "[3, 0]",
            "hunting_levels.json: row 2: field \"waves[0][0].position\": should be three numbers [x, y, "
            "z] within 1000000"},
        BrokenCase{"EmptyWave", "[{\"species\": \"boar\", \"position\": [3, 0, 40], \"yaw\": 170}]", "[]",
                   "hunting_levels.json: row 2: field \"waves[0]\": should not be empty"},
        BrokenCase{"UnknownSpawnSpecies", "\"alligator\"", "\"wolf\"",
                   "hunting_levels.json: row 2: field \"waves[1][1].species\": unknown species \"wolf\""},
        BrokenCase{"UnknownHerdSpecies", "\"species\": \"deer\", \"runners\"",
                   "\"species\": \"elk\", \"runners\"",
                   "hunting_levels.json: row 1: field \"herd.species\": unknown species \"elk\""},
        BrokenCase{"UnknownNamedAnimal", "\"animal\": \"boar\"", "\"animal\": \"wolf\"",
                   "hunting_levels.json: row 2: field \"animal\": unknown species \"wolf\""},
        BrokenCase{"UnknownBiome", "\"wetland\"", "\"tundra\"",
                   "hunting_levels.json: row 2: field \"biome\": unknown biome \"tundra\""},
        BrokenCase{
            "NumberDisagreesWithItsRow", "\"number\": 2", "\"number\": 3",
            "hunting_levels.json: row 2: field \"number\": is 3 where level 2 belongs (levels run 1, 2, "
            "3... in order)"},
        BrokenCase{"NeitherHerdNorWaves", "\"waves\"", "\"wave\"",
                   "hunting_levels.json: row 2: field \"herd\": a level has either \"herd\" or \"waves\""},
        BrokenCase{"ValleyRunOnAWaveLevel", "\"speed\": 1.1,", "\"speed\": 1.1, \"valleyRun\": true,",
                   "hunting_levels.json: row 2: field \"valleyRun\": belongs to herd levels only"},
        BrokenCase{"RowNotAnObject", "{\"number\": 1", "[1], {\"number\": 1",
                   "hunting_levels.json: row 1: should be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HuntingCatalogue, ABrokenCatalogueIsNeverPutInPlay) {
    const int before = game::content::HuntingLevelCount();
    // This text is valid JSON whose row has only a number; the next one loses its opening brace
    // and is not JSON at all. Both kinds of refusal must leave the catalogue in play untouched.
    EXPECT_THROW(scenes::UseHuntingLevels(R"({"levels": [{"number": 1}]})"), CatalogueError);
    EXPECT_THROW(scenes::UseHuntingLevels(std::string(kTwoLevels).replace(0, 1, "")), CatalogueError);
    EXPECT_EQ(game::content::HuntingLevelCount(), before);
    // The count alone could match by chance, so the last row is also looked up by its number.
    EXPECT_EQ(scenes::HuntingLevel(before).number, before);
}

TEST(HuntingCatalogue, TheGameTakesAHerdLevelFromItsRow) {
    nlohmann::json catalogue = nlohmann::json::parse(kTwoLevels);
    // Row 2 becomes a copy of the herd row, so its number must be set to 2 afterwards: the loader
    // refuses a number that disagrees with the row's place.
    catalogue["levels"][1] = catalogue["levels"][0];
    catalogue["levels"][1]["number"] = 2;
    catalogue["levels"][1]["herd"]["killTarget"] = 6;
    scenes::UseHuntingLevels(catalogue.dump());
    // The answers are kept in locals because these static queries read whichever catalogue is in
    // play, and that changes again before the checks.
    const bool secondIsHerd = game::GameplayControl::IsHerdLevel(2);
    const int count = game::LastLevel();
    const int firstTarget = game::GameplayControl::HerdKillTarget(1);
    const int secondTarget = game::GameplayControl::HerdKillTarget(2);
    HuntingCatalogue::UseBuiltIn();
    EXPECT_TRUE(secondIsHerd);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(secondTarget, 6) << "the kill target its row gives";
    EXPECT_EQ(firstTarget, 28) << "a herd row without one takes the default";
    // From here the built-in rows answer again: level 60 has its own target, and level 2, a herd a
    // moment ago, is back to waves.
    EXPECT_EQ(game::GameplayControl::HerdKillTarget(60), 40);
    EXPECT_FALSE(game::GameplayControl::IsHerdLevel(2));
}

// The built-in catalogue plus a level 61 written as data, with a test's own roster.
std::string WithLevel61() {
    nlohmann::json catalogue = nlohmann::json::parse(BuiltInText());
    // The loader wants numbers in order, so appending 61 works only while the built-in catalogue
    // ends at 60.
    catalogue["levels"].push_back(nlohmann::json::parse(R"({
        "number": 61, "animal": "zebra", "biome": "savanna", "timeLimit": 90, "toughness": 1.2, "speed": 1.1,
        "player": {"position": [6, 0, -4], "yaw": 25},
        "waves": [[{"species": "zebra", "position": [4, 0, 38], "yaw": 120},
                   {"species": "zebra", "position": [-6, 0, 41], "yaw": -60}],
                  [{"species": "rhino", "position": [2, 0, 45], "yaw": 200}]]})"));
    return catalogue.dump();
}

// The catalogue is swapped for the fixture's lifetime, before a test body can start a level or
// load the menu from it.
class AddedLevel : public HuntingPlay {
  protected:
    AddedLevel() { scenes::UseHuntingLevels(WithLevel61()); }
    // A failed ASSERT only returns from the test body, so this still runs and later tests get the
    // built-in rows without autoplay.
    ~AddedLevel() override {
        kit::SetAutoplay(false);
        HuntingCatalogue::UseBuiltIn();
    }
};

TEST_F(AddedLevel, ALevel61AddedByDataIsCountedBuiltAndClearedByThePlayer) {
    EXPECT_EQ(game::LastLevel(), 61);
    EXPECT_EQ(scenes::HuntingLevel(60).number, 60) << "the levels before it stay put";
    kit::SetAutoplay(true);
    StartLevel(61);
    Run(0.5);
    EXPECT_EQ(control().levelNumber, 61);
    EXPECT_EQ(control().Levels().playerMain.size(), 61u);
    // Two zebras in the first wave and one rhino in the second: the total covers both waves from
    // the start.
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), 3);
    EXPECT_TRUE(runtime.FindIncludingInactive("Spawner_rhino_1") != nullptr);
    // If the wait runs out, the enemy counter's text is printed to show how far the bot got.
    ASSERT_TRUE(RunUntil(120.0, [&] { return Shown("winPanel"); })) << TextNamed("numberEnemies").text;
    EXPECT_EQ(store().GetInt("level61", 0), 1);
    EXPECT_FALSE(Shown("NextButton")) << "61 is the last level now";
    EXPECT_GT(runtime.Clock().time, 5.0) << "cleared by shooting, not skipped";
    EXPECT_FALSE(log.Contains("Exception"));
}

TEST_F(AddedLevel, TheLevelListsHoldLevel61AndNoMore) {
    store().SetInt("level60", 1);
    runtime.LoadSceneNow(scenes::kMainMenuScene);
    runtime.Step(kFrame);
    // The lookup includes inactive objects, so entries count even on menu pages that are not open.
    for (const char* name : {"ClassicLevel61", "TimeLevel61", "ClassicLevelLock61"})
        EXPECT_NE(runtime.FindIncludingInactive(name), nullptr) << name;
    // The upper bound: the lists must stop at the catalogue's last row.
    EXPECT_EQ(runtime.FindIncludingInactive("ClassicLevel62"), nullptr);
    EXPECT_FALSE(log.Contains("Exception"));
}

}  // namespace
}  // namespace ws::play
